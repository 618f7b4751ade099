#pragma once
// The lobby's start-up splash and program icon:
//   skinart --lobby <font file> <folder>
// writes Loading_bg.png (480 x 300, rounded, transparent around a soft
// shadow; the build stages it as res\MainWnd\Splash\Loading_bg.png) and
// gamehub.ico (32 and 16 pixels).

// -1 when the arguments are not the lobby's; otherwise the exit code.
int LobbyArtMain(int argc, char** argv);
