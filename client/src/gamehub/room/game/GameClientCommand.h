#pragma once
// How a room starts its game client: the program the room server names,
// only when it is a plain client program name, by its full path in the
// program folder, which is also the first word of the command line, quoted;
// the rest of the line as the games read it.

#include "PlatformTypes.h"

#include <string>
#include <string_view>

struct tagGameClientCommand {
    std::string strApplication;  // the program's full path
    std::string strCommandLine;  // "\"path\" /RoomToken:%s /ServerType:%d /Attribute:%d"
};

// False, with nothing made, for a name that is no client program name or
// an empty program folder.
bool MakeGameClientCommand(std::string_view programFolder, std::string_view programName, std::string_view shareName,
                           WORD serverType, WORD attribute, tagGameClientCommand& command);
