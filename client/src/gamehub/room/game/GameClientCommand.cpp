/*
 * Builds the full path and command line that start the game client. Empty folders are refused, as
 * are names IsClientProgramName rejects, and the output is reset first.
 */
#include "GameClientCommand.h"

#include "ClientProgramName.h"

bool MakeGameClientCommand(std::string_view programFolder, std::string_view programName, std::string_view shareName,
                           WORD serverType, WORD attribute, tagGameClientCommand& command)
{
    command = tagGameClientCommand{};
    if (programFolder.empty() || !IsClientProgramName(programName)) return false;
    std::string path(programFolder);
    // A separator is added only when the folder lacks one; the empty case was refused above, so
    // back() is valid.
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    path += programName;
    command.strApplication = path;
    // Example: folder "C:\Games", name "g.exe", share "S", type 1, attribute 0 gives
    // "\"C:\Games\g.exe\" /RoomToken:S /ServerType:1 /Attribute:0".
    command.strCommandLine = "\"" + path + "\" /RoomToken:" + std::string(shareName) +
                             " /ServerType:" + std::to_string(serverType) + " /Attribute:" + std::to_string(attribute);
    return true;
}
