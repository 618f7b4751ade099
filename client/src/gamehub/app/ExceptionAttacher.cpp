/*
 * The entry runs with an unhandled-exception filter installed. The filter takes the local time
 * once and uses it in both the log line and the dump's name. It then writes the log, writes the
 * minidump and starts the reporter; each step gives up quietly on its own failure and the next one
 * still runs.
 */
#include "ExceptionAttacher.h"

#include "ModuleFolders.h"

#include <windows.h>
#include <dbghelp.h>

#include <cstdio>
#include <string>

namespace {

using MiniDumpWriter = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION,
                                     PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);

void WriteErrorLog(const std::string& folder, const EXCEPTION_RECORD& record, const char* stamp)
{
    // Binary append mode keeps the CR LF exactly as written, and each crash adds one line.
    std::FILE* file = std::fopen((folder + "\\ERRORLOG.TXT").c_str(), "ab");
    if (file == nullptr) return;
    std::fprintf(file, "%s exception 0x%08lX at 0x%p\r\n", stamp, static_cast<unsigned long>(record.ExceptionCode),
                 record.ExceptionAddress);
    std::fclose(file);
}

void WriteMiniDump(const std::string& folder, EXCEPTION_POINTERS* pointers, const char* stamp)
{
    char system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, MAX_PATH);
    // dbghelp.dll is loaded by its full path in the system directory; a directory path that does
    // not fit ends the dump.
    if (length == 0 || length >= MAX_PATH) return;
    HMODULE dbghelp = LoadLibraryA((std::string(system) + "\\dbghelp.dll").c_str());
    if (dbghelp == nullptr) return;
    auto write = reinterpret_cast<MiniDumpWriter>(reinterpret_cast<void*>(GetProcAddress(dbghelp, "MiniDumpWriteDump")));
    // CREATE_ALWAYS overwrites a dump left by a crash in the same second.
    HANDLE file = CreateFileA((folder + "\\CRASH-" + stamp + ".DMP").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (write != nullptr && file != INVALID_HANDLE_VALUE) {
        // FALSE tells the writer that the exception pointers belong to this process.
        MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), pointers, FALSE};
        write(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, &exception, nullptr, nullptr);
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

void StartReporter(const std::string& folder)
{
    std::string reporter = folder + "\\incident.exe";
    if (IsDebuggerPresent() || GetFileAttributesA(reporter.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    char program[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    // Only the program's file name follows /f:. With no backslash in the path, npos + 1 wraps to 0
    // and the whole path is passed.
    std::string commandLine = "\"" + reporter + "\" /f:" + std::string(program + std::string(program).rfind('\\') + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (CreateProcessA(reporter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
        // The reporter is not waited for; its handles are closed at once.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers)
{
    const std::string folder = ProgramFolder();
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    WriteErrorLog(folder, *pointers->ExceptionRecord, stamp);
    WriteMiniDump(folder, pointers, stamp);
    StartReporter(folder);
    // EXCEPTION_EXECUTE_HANDLER ends the process once the filter returns.
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int RunWithExceptionAttacher(int (*entry)())
{
    SetUnhandledExceptionFilter(OnUnhandledException);
    return entry();
}
