#pragma once
// The installed game client named by a server record: a plain ".exe" file in
// the program folder, read for its version resource.

#include "LobbyShell.h"

// False when the name is no plain program name, or the file is missing or
// has no version.
bool ReadGameClientVersion(const char* program, DWORD& ms, DWORD& ls);
