#pragma once
// The mobile edition: the operator's separate program for the games of the
// mobile-game kind, in a folder of its own below the lobby's program folder.
// The plaza starts it through mobile.dll when it is there and offers its
// download otherwise.

inline constexpr const char* kMobileEditionFolder = "TaloriaMobile";
inline constexpr const char* kMobileEditionProgram = "TaloriaMobile.exe";
inline constexpr const char* kMobileEditionTitle = "澄岚手游版";
