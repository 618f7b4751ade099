#pragma once
// A game client's program name from a server record, and the game's folder
// it names. The frame checks the name before it reads or downloads a
// client; a room before it starts one, and takes the game's folder (its
// table files and level titles) from it.

#include <string>
#include <string_view>

// One of the lobby's own programs, which share the games' folder (gamehub,
// update, uninstall, setupkit, welcome, ".exe", any case), or any program by
// the system's short alias ("NAME~1.EXE"), which may reach one of them.
bool IsLobbyProgramName(std::string_view name);

// One plain file name ending in ".exe" (any case) that is no lobby program.
bool IsClientProgramName(std::string_view name);

// The game's folder: a client program's name up to its first "."; empty
// unless the name is a client program's and the folder is itself a plain,
// non-empty name.
std::string GameFolderOf(std::string_view programName);
