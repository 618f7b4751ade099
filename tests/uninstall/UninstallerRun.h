#pragma once
// Running a program of the install tools in the sandbox and answering its
// message boxes as a user would: the shell folders and the batch file's
// place, waiting on conditions, the boxes of a process found by caption and
// answered by their buttons. Windows only; narrow (GBK) texts.
#include "InstallNames.h"

#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// The uninstaller's question and its refusal while the lobby runs.
const char kQuestionCaption[] = "澄岚世界卸载";
const char kQuestion[] = "您确定要卸载澄岚世界游戏大厅？";
const char kLobbyRefusal[] = "请关闭澄岚世界游戏大厅，再进行尝试！";

inline std::string ShellFolder(int folder)
{
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

inline std::string TempBatch()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + kUninstallBatchName;
}

inline bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    for (DWORD start = GetTickCount(); !done();) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

struct tagBoxSearch {
    DWORD process;
    std::string caption;
    HWND found;
};

inline BOOL CALLBACK MatchBox(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagBoxSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[32] = {}, caption[128] = {};
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, caption, sizeof(caption));
    // An empty caption matches any box of the process. A box shows once it
    // has set its texts: one still being made is not matched yet.
    if (process != search->process || std::string(name) != "#32770" || !IsWindowVisible(window) ||
        (!search->caption.empty() && caption != search->caption))
        return TRUE;
    search->found = window;
    return FALSE;
}

inline BOOL CALLBACK CollectText(HWND child, LPARAM data)
{
    char name[32] = {}, text[512] = {};
    GetClassNameA(child, name, sizeof(name));
    GetWindowTextA(child, text, sizeof(text));
    if (lstrcmpiA(name, "Static") == 0 && text[0] != '\0') *reinterpret_cast<std::string*>(data) += text;
    return TRUE;
}

// One run of an uninstaller: its process and the boxes it shows.
class CUninstallerRun {
public:
    explicit CUninstallerRun(const std::string& program)
    {
        std::string commandLine = '"' + program + '"';
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        m_started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\",
                                   &startup, &m_process);
    }
    ~CUninstallerRun()
    {
        if (!m_started) return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    bool Started() const { return m_started; }

    // A box of this caption; null when none came.
    HWND WaitForBox(const std::string& caption) const
    {
        tagBoxSearch search{m_process.dwProcessId, caption, nullptr};
        WaitUntil([&] { return !EnumWindows(MatchBox, LPARAM(&search)) && search.found != nullptr; }, 60000);
        return search.found;
    }
    // Waits for a box of this caption, answers it with `button` and gives
    // its text; "" when none came or it did not close.
    std::string Answer(const std::string& caption, int button)
    {
        tagBoxSearch search{m_process.dwProcessId, caption, WaitForBox(caption)};
        if (search.found == nullptr) return "";
        std::string text;
        EnumChildWindows(search.found, CollectText, LPARAM(&text));
        PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     LPARAM(GetDlgItem(search.found, button)));
        // Gone before the next box is looked for, which may have its caption.
        if (!WaitUntil([&] { return !IsWindow(search.found); }, 30000)) return "";
        return text;
    }
    // Waits for any box of the process, answers it with `button` and gives
    // its window text; "" when none came or it did not close.
    std::string AnswerDialog(int button)
    {
        HWND box = WaitForBox("");
        if (box == nullptr) return "";
        char text[512] = {};
        GetWindowTextA(box, text, sizeof(text));
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        if (!WaitUntil([&] { return !IsWindow(box); }, 30000)) return "";
        return text;
    }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    HANDLE Process() const { return m_process.hProcess; }
    bool Ended(DWORD timeoutMs = 60000) const { return WaitForSingleObject(m_process.hProcess, timeoutMs) == 0; }

    DWORD PriorityClass() const { return GetPriorityClass(m_process.hProcess); }
    std::set<std::string> EnabledPrivileges() const { return EnabledPrivilegesOf(m_process.hProcess); }
    // The programs it started that still run.
    std::vector<std::string> RunningChildren() const
    {
        std::vector<std::string> children;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
            if (entry.th32ParentProcessID == m_process.dwProcessId) children.push_back(entry.szExeFile);
        CloseHandle(snapshot);
        return children;
    }

    static std::set<std::string> EnabledPrivilegesOf(HANDLE process)
    {
        std::set<std::string> names;
        HANDLE token = nullptr;
        if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {"<token unreadable>"};
        DWORD size = 0;
        GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
        std::vector<BYTE> buffer(size);
        if (size > 0 && GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
            const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
            for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
                if (!(privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED)) continue;
                char name[128];
                DWORD length = sizeof(name);
                LUID luid = privileges->Privileges[i].Luid;
                if (LookupPrivilegeNameA(nullptr, &luid, name, &length)) names.insert(name);
            }
        }
        CloseHandle(token);
        return names;
    }

private:
    bool m_started = false;
    PROCESS_INFORMATION m_process{};
};
