#pragma once
// The installer's and the welcome tip's pictures, linked into setupkit.exe
// and welcome.exe:
//   skinart --installer <font file> <folder>
// writes into the folder the wizard's page backgrounds (504 x 400, the
// corner pixels magenta), the step strip, the step marker, the buttons
// (four cells each), the check box strip, the folder frame, the progress
// track and fill, three slides, the message dialog's background (400 x 190,
// 2 x 2 corners magenta) and the welcome tip (211 x 74, with alpha), each
// named after its resource number ("130.png" ... "149.png", "300.png").

// -1 when the arguments are not the installer's; otherwise the exit code.
int InstallerArtMain(int argc, char** argv);
