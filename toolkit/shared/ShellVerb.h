#pragma once
// Runs a shell verb on a file hidden and without any message of the shell's
// own (the taskbar's pin verbs, which not every system knows). Windows only.
#include <windows.h>
#include <shellapi.h>

#include <string>

inline bool RunShellVerbQuietly(const char* verb, const std::string& file)
{
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = verb;
    execute.lpFile = file.c_str();
    execute.nShow = SW_HIDE;
    return ShellExecuteExA(&execute) != FALSE;
}
