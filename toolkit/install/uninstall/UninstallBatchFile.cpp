/*
 * Writes the text from UninstallBatchText into a new file in the temporary folder and starts the
 * system's cmd.exe on it with a hidden window, without waiting for it. The batch then runs on
 * alone after this process ends.
 */
#include "UninstallBatchFile.h"

#include "InstallNames.h"
#include "UninstallBatch.h"

#include <windows.h>

namespace {

bool WriteNewFile(const std::string& path, const std::string& text)
{
    // The old file is deleted first because CREATE_NEW fails on an existing file; sharing 0 keeps
    // others out while it is written.
    DeleteFileA(path.c_str());
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool whole = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    return CloseHandle(file) && whole;
}

}  // namespace

bool RunUninstallBatch(const std::string& installFolder)
{
    char temp[MAX_PATH], system[MAX_PATH];
    DWORD tempLength = GetTempPathA(sizeof(temp), temp);
    UINT systemLength = GetSystemDirectoryA(system, sizeof(system));
    // A zero length is a failure, and a length not below the buffer is the size needed, so the
    // path did not fit.
    if (tempLength == 0 || tempLength >= sizeof(temp) || systemLength == 0 || systemLength >= sizeof(system))
        return false;
    std::string batch = std::string(temp) + kUninstallBatchName;
    if (!WriteNewFile(batch, UninstallBatchText(installFolder))) return false;
    // cmd drops the outer pair of quotes after /c and keeps the quoted path.
    std::string commandLine = "cmd.exe /c \"\"" + batch + "\"\"";
    std::string cmd = std::string(system) + "\\cmd.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // The working folder is the temporary folder, so the new process does not hold the install
    // folder as its current folder.
    if (!CreateProcessA(cmd.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, temp,
                        &startup, &process))
        return false;
    // Both handles are closed at once; how the batch ends is never checked.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
