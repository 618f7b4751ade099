/*
 * Start-up decisions made from plain values with no system calls, and the updater's path and
 * quoted command line built from the program folder.
 */
#include "StartupRules.h"

#include "GbkText.h"

bool HasSkipSynchroFlag(std::string_view commandLine)
{
    // A plain substring search, so "-n" inside any word of the command line also counts.
    return commandLine.find("-n") != std::string_view::npos;
}

bool HasRoomForUpdate(bool freeRead, std::uint64_t freeBytes)
{
    return !freeRead || freeBytes > kUpdateFreeSpaceMin;
}

bool InstallPathNeedsWrite(bool keyCreated, bool storedRead, std::string_view stored, std::string_view programFolder)
{
    return keyCreated || !storedRead || !gbk::EqualNoCase(stored, programFolder);
}

std::string UpdaterPath(std::string_view programFolder)
{
    // Appended without checking for a separator, so a folder ending in a backslash gives a doubled
    // one.
    return std::string(programFolder) + "\\update.exe";
}

std::string UpdaterCommandLine(std::string_view programFolder)
{
    std::string commandLine = "\"";
    commandLine += UpdaterPath(programFolder);
    commandLine += "\" \\update.dat";
    return commandLine;
}
