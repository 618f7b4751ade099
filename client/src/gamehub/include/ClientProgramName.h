#pragma once
// A game client's program name from a server record: one plain file name
// ending in ".exe" (any case). The frame checks it before it reads or
// downloads a client; a room before it takes the game's folder from it.

#include <string_view>

bool IsClientProgramName(std::string_view name);
