/*
 * Returns a client program's file version, after names that fail IsClientProgramName are rejected,
 * reading the file from the program folder.
 */
#include "GameClientFile.h"

#include "ModuleFolders.h"
#include "RoomEntry.h"
#include "WinFileInfo.h"

#include <string>

bool ReadGameClientVersion(const char* program, DWORD& ms, DWORD& ls)
{
    if (program == nullptr || !IsClientProgramName(program)) return false;
    std::string path = ProgramFolder() + "\\" + program;
    CWinFileInfo info;
    return info.OpenWinFile(path.c_str()) && info.GetFileVersion(ms, ls);
}
