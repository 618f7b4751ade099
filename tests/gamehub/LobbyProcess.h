#pragma once
// A copy of the staged install folder in a temporary folder (with a space in
// its name) and the lobby started from it: the windows of its process, its
// message boxes, its end. The folder's nexusEx.dat names the platform peer.

#include <winsock2.h>

#include "Huffman.h"
#include "LogonIds.h"
#include "ProcessWindow.h"
#include "StagedCopy.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <functional>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lobby {

inline std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string FailureLogPath()
{
    char folder[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\trgame Files\\trgame.log";
}

// nexusEx.dat naming the peer: the UDP endpoint, the version servers' two
// host names (no IPv4 fall-backs) and one login line; "" when written.
inline std::string WriteNexus(const std::string& path, unsigned short udpPort, const std::string& firstHost,
                              const std::string& secondHost, const std::string& loginAddress, const char* lineName)
{
    std::vector<BYTE> bytes(144 + 68, 0);
    bytes[0] = 1;  // one login line
    bytes[2] = BYTE(udpPort), bytes[3] = BYTE(udpPort >> 8);
    DWORD loopback = inet_addr("127.0.0.1"), login = inet_addr(loginAddress.c_str());
    std::memcpy(&bytes[4], &loopback, 4);
    std::memcpy(&bytes[16], firstHost.data(), std::min<std::size_t>(firstHost.size(), 63));
    std::memcpy(&bytes[80], secondHost.data(), std::min<std::size_t>(secondHost.size(), 63));
    std::memcpy(&bytes[144], &login, 4);
    std::memcpy(&bytes[148], lineName, std::min<std::size_t>(std::strlen(lineName), 63));
    std::vector<BYTE> image;
    if (!CHuffman::EncryptImage(bytes.data(), bytes.size(), image)) return "not coded";
    WriteAll(path, std::string(image.begin(), image.end()));
    return "";
}

inline bool IsShown(HWND window)
{
    return IsWindowVisible(window) != FALSE;
}

// A message box has its text in control 0xFFFF.
inline bool IsShownMessageBox(HWND window)
{
    return IsWindowVisible(window) && GetDlgItem(window, 0xFFFF) != nullptr;
}

// A top-level window of that class in the process.
inline HWND ProcessWindow(DWORD process, const char* className, bool visibleOnly = false)
{
    return FindProcessWindow(process, className, visibleOnly ? IsShown : nullptr);
}

// How long the lobby's start, or a room's logon, may take before the lobby
// is taken for hung: on a busy machine running the 32-bit code through QEMU
// a login window took up to 19 s to come.
constexpr DWORD kLobbyStepMs = 200000;

inline bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

// A visible message box of the process: its text, and the box itself.
inline HWND MessageBoxOf(DWORD process, std::string* text = nullptr)
{
    HWND box = FindProcessWindow(process, "#32770", IsShownMessageBox);
    if (box != nullptr && text != nullptr) {
        char buffer[1024] = "";
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof(buffer));
        *text = buffer;
    }
    return box;
}

// The process's shown top-level windows, class and text, one a line: what a
// failed step leaves on the screen.
struct tagShownWindows {
    DWORD process;
    std::string text;
};

inline BOOL CALLBACK DescribeShownWindow(HWND window, LPARAM param)
{
    auto& walk = *reinterpret_cast<tagShownWindows*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != walk.process || !IsWindowVisible(window)) return TRUE;
    char name[64] = "", text[256] = "";
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, text, sizeof(text));
    walk.text += std::string(name) + " \"" + text + "\"";
    if (HWND message = GetDlgItem(window, 0xFFFF)) {
        GetWindowTextA(message, text, sizeof(text));
        walk.text += std::string(": ") + text;
    }
    walk.text += "\n";
    return TRUE;
}

inline std::string ShownWindowsOf(DWORD process)
{
    tagShownWindows walk{process, ""};
    EnumWindows(DescribeShownWindow, reinterpret_cast<LPARAM>(&walk));
    return walk.text;
}

// Types the account and a password into the login window and logs on (focus,
// which cannot cross processes, is told to the edits so that each box's hint
// goes). False when the login window has no boxes.
inline bool TypeLogon(HWND login, const char* account, const char* password = "secret9")
{
    HWND accountEdit = GetDlgItem(GetDlgItem(login, IDC_ACCOUNT_BOX), IDC_COMBO_EDIT);
    HWND passwordEdit = GetDlgItem(GetDlgItem(login, IDC_PASSWORD_BOX), IDC_PASSWORD_EDIT);
    if (accountEdit == nullptr || passwordEdit == nullptr) return false;
    // What the window posted itself on showing (the remembered account into
    // its boxes) is handled first: sent messages overtake posted ones, and a
    // busy lobby would otherwise take the typed text before it and overwrite it.
    DWORD process = 0;
    GetWindowThreadProcessId(login, &process);
    if (HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process)) {
        WaitForInputIdle(handle, 10000);
        CloseHandle(handle);
    }
    SendMessageA(accountEdit, WM_SETFOCUS, 0, 0);
    SendMessageA(accountEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(account));
    SendMessageA(passwordEdit, WM_SETFOCUS, 0, 0);
    SendMessageA(passwordEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    for (const char* key = password; *key != '\0'; ++key) SendMessageA(passwordEdit, WM_CHAR, WPARAM(BYTE(*key)), 1);
    PostMessageA(login, WM_COMMAND, IDC_LOG_IN, 0);
    return true;
}

class CLobbyFolder {
public:
    // Under base when given, else in the temporary folder.
    CLobbyFolder(const std::string& dist, const std::string& name, const std::string& base = "")
        : m_Copy(dist, "hub start " + name, {}, base)
    {
    }
    ~CLobbyFolder() { End(); }
    CLobbyFolder(const CLobbyFolder&) = delete;
    CLobbyFolder& operator=(const CLobbyFolder&) = delete;

    // The folder without a trailing backslash, and a file in it.
    const std::string& Folder() const { return m_Copy.Folder(); }
    std::string File(const std::string& relative) const { return m_Copy.File(relative); }

    bool Start(const std::string& arguments)
    {
        End();
        std::string program = File("gamehub.exe");
        std::string commandLine = "\"" + program + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            Folder().c_str(), &startup, &m_Process))
            return false;
        CloseHandle(m_Process.hThread);
        m_Process.hThread = nullptr;
        return true;
    }
    DWORD Id() const { return m_Process.dwProcessId; }
    HANDLE Handle() const { return m_Process.hProcess; }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD WaitExit(DWORD timeoutMs)
    {
        if (m_Process.hProcess == nullptr) return STILL_ACTIVE;
        WaitForSingleObject(m_Process.hProcess, timeoutMs);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(m_Process.hProcess, &code);
        return code;
    }
    HWND WaitWindow(const char* className, DWORD timeoutMs = 15000)
    {
        HWND found = nullptr;
        WaitFor([&] { return (found = ProcessWindow(Id(), className, true)) != nullptr || WaitExit(0) != STILL_ACTIVE; },
                timeoutMs);
        return found;
    }
    void End()
    {
        if (m_Process.hProcess == nullptr) return;
        if (WaitExit(0) == STILL_ACTIVE) {
            TerminateProcess(m_Process.hProcess, 99);
            WaitForSingleObject(m_Process.hProcess, 5000);
        }
        CloseHandle(m_Process.hProcess);
        m_Process = PROCESS_INFORMATION{};
    }

private:
    CStagedCopy m_Copy;
    PROCESS_INFORMATION m_Process{};
};

}  // namespace lobby
