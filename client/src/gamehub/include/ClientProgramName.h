#pragma once
// A game client's program name from a server record, and the game's folder
// it names. The frame checks the name before it reads or downloads a
// client; a room before it starts one, and takes the game's folder (its
// table files and level titles) from it.

#include <string>
#include <string_view>

// One plain file name ending in ".exe" (any case) that names none of the
// lobby's own programs (gamehub, update, uninstall, setupkit, welcome; any
// case), nor any program by the system's short alias ("NAME~1.EXE").
bool IsClientProgramName(std::string_view name);

// The game's folder: a client program's name up to its first "."; empty
// unless the name is a client program's and the folder is itself a plain,
// non-empty name.
std::string GameFolderOf(std::string_view programName);
