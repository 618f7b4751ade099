#pragma once
// The updater's pictures, linked into update.exe:
//   skinart --updater <font file> <folder>
// writes background.png (420 x 194), progress.png (the unfilled bar,
// 290 x 18), close.png (four cells of 65 x 24) and update.ico.

// -1 when the arguments are not the updater's; otherwise the exit code.
int UpdaterArtMain(int argc, char** argv);
