/*
 * Keeps the process's application state in file-scope globals: the one application object, the
 * main window and the pre-translation chain. Run starts the application, pumps messages through
 * Dispatch until WM_QUIT and ends with ExitInstance. The modal loop and the waiting-message pump
 * use the same Dispatch, so thread messages and the chain behave alike in every loop. The profile
 * functions read and write HKCU values under the key SectionKey builds, and do nothing while no
 * registry key is set. Three C functions give other modules the rich edit loading, the main
 * window's handle and the shell's open verb.
 */
#include "WinApp.h"
#include "Wnd.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

CWinApp* g_app = nullptr;
CWnd* g_mainWnd = nullptr;
// Newest first: an inner modeless window sees its keys before its owner.
std::vector<CWnd*> g_chain;

}  // namespace

CWinApp::CWinApp(const char* appName) : m_appName(appName != nullptr ? appName : "")
{
    // The newest application object is the one GetApp returns; the destructor clears it only while
    // it is still this one, so an older object's end does not erase a newer one.
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) g_app = nullptr;
}

CWinApp* CWinApp::GetApp()
{
    return g_app;
}

int CWinApp::Run()
{
    // A start that raised the resource exception has failed like any other.
    bool started = false;
    try {
        started = InitInstance();
    } catch (const CResourceException&) {
        started = false;
    }
    // A failed start skips the loop, but ExitInstance still runs and its result is the process's
    // code.
    if (!started) return ExitInstance();
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
    // GetMessageA returns 0 for WM_QUIT, whose wParam is the code given to PostQuitMessage; a
    // failure (-1) also ends the loop.
    m_exitCode = int(msg.wParam);
    return ExitInstance();
}

void CWinApp::Dispatch(MSG& msg)
{
    // The system still dispatches a thread timer's procedure.
    if (msg.hwnd == nullptr && msg.message != WM_TIMER && g_app != nullptr) g_app->OnThreadMessage(msg);
    // Thread messages still go on to the chain, which lets them through because it needs a window,
    // and are then translated and dispatched as usual.
    if (PreTranslate(&msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

bool CWinApp::PreTranslate(MSG* msg)
{
    // A thread message has no window to match, so no member of the chain sees it.
    if (msg->hwnd == nullptr) return false;
    // A copy: a handler may close its window and leave the chain.
    std::vector<CWnd*> chain = g_chain;
    for (CWnd* wnd : chain) {
        // A window that an earlier handler removed during this pass has left the chain and is
        // skipped.
        if (std::find(g_chain.begin(), g_chain.end(), wnd) == g_chain.end()) continue;
        HWND hwnd = wnd->m_hWnd;
        // A member sees messages for its own window or any descendant (IsChild tests descendants),
        // newest member first; the first one that returns true ends the walk.
        if (hwnd == nullptr || (msg->hwnd != hwnd && !::IsChild(hwnd, msg->hwnd))) continue;
        if (wnd->PreTranslateMessage(msg)) return true;
    }
    return false;
}

void CWinApp::AddPreTranslate(CWnd* wnd)
{
    // Joining again changes nothing, so a window never sits twice in the chain; a new member goes
    // to the front.
    if (std::find(g_chain.begin(), g_chain.end(), wnd) == g_chain.end()) g_chain.insert(g_chain.begin(), wnd);
}

void CWinApp::RemovePreTranslate(CWnd* wnd)
{
    g_chain.erase(std::remove(g_chain.begin(), g_chain.end(), wnd), g_chain.end());
    // Leaving also clears the main window when it is this object; Unbind and DropWindow both leave
    // the chain, so an unbound main window stops being returned by GetMainWnd.
    if (g_mainWnd == wnd) g_mainWnd = nullptr;
}

bool CWinApp::RunModalLoop(const std::function<bool()>& done)
{
    MSG msg;
    // done is checked before each wait, so a condition that is already true returns at once
    // without pumping anything.
    while (!done()) {
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // On WM_QUIT (0) or a failure (-1) the quit is posted again with the message's wParam, so
        // the outer loop ends too.
        if (got == 0 || got == -1) {
            ::PostQuitMessage(int(msg.wParam));
            return false;
        }
        Dispatch(msg);
    }
    return true;
}

bool CWinApp::PumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageA has already taken WM_QUIT off the queue, so it is posted again for the
        // caller's loop; nothing queued after it is dispatched here.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            return false;
        }
        Dispatch(msg);
    }
    return true;
}

void CWinApp::SetMainWnd(CWnd* wnd)
{
    g_mainWnd = wnd;
}

CWnd* CWinApp::GetMainWnd()
{
    return g_mainWnd;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_registryKey = key != nullptr ? key : "";
}

std::string CWinApp::SectionKey(const char* section) const
{
    // With key "Vendor", application "App" and section "Settings" this gives
    // Software\Vendor\App\Settings, opened under HKCU.
    return "Software\\" + m_registryKey + "\\" + m_appName + "\\" + section;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    // Without a registry key the profile is off: reads give the default and writes fail.
    if (m_registryKey.empty()) return UINT(defaultValue);
    DWORD value = 0, size = sizeof(value), type = 0;
    HKEY key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return UINT(defaultValue);
    LONG status = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // A value of another type counts as missing and the default comes back; the unsigned result
    // turns a negative default into its DWORD bits, so -1 comes back as 0xFFFFFFFF.
    return status == ERROR_SUCCESS && type == REG_DWORD ? value : UINT(defaultValue);
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value) const
{
    if (m_registryKey.empty()) return false;
    HKEY key;
    // RegCreateKeyExA opens the key, or creates it together with any missing parents.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The int is stored by its bits, so GetProfileInt returns a negative value as a large UINT.
    DWORD data = DWORD(value);
    LONG status = ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) const
{
    std::string fallback = defaultValue != nullptr ? defaultValue : "";
    if (m_registryKey.empty()) return fallback;
    HKEY key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return fallback;
    DWORD type = 0, size = 0;
    std::string value;
    // The first query asks only for the size in bytes, which includes the terminator when one is
    // stored; the second query fills a buffer of that size.
    LONG status = ::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS && type == REG_SZ) {
        value.assign(size, '\0');
        status = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
        // The second call may report fewer bytes, so the string is cut to them, and trailing nulls
        // are removed so that a value stored with or without its terminator reads the same.
        value.resize(std::min<size_t>(size, value.size()));
        while (!value.empty() && value.back() == '\0') value.pop_back();
    }
    ::RegCloseKey(key);
    // A missing value, a type other than REG_SZ or a failed read gives the default.
    return status == ERROR_SUCCESS && type == REG_SZ ? value : fallback;
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) const
{
    if (m_registryKey.empty()) return false;
    HKEY key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS)
        return false;
    // A null value deletes the entry instead; a string is stored with its terminator, hence its
    // length plus one.
    LONG status = value == nullptr
                      ? ::RegDeleteValueA(key, entry)
                      : ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                         DWORD(strlen(value) + 1));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

extern "C" BOOL HubInitRichEdit2()
{
    static HMODULE library = nullptr;
    // The module is loaded once and never freed, so later calls return at once.
    if (library != nullptr) return TRUE;
    char path[MAX_PATH];
    UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    const char name[] = "\\riched20.dll";
    // The full path of the system folder keeps the load from searching other folders; a path that
    // would not fit in MAX_PATH together with the name and its terminator fails.
    if (length == 0 || length + sizeof(name) > MAX_PATH) return FALSE;
    std::memcpy(path + length, name, sizeof(name));
    library = ::LoadLibraryA(path);
    return library != nullptr;
}

extern "C" HWND HubGetMainWindow()
{
    CWnd* main = CWinApp::GetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

extern "C" BOOL HubOpenUrl(const char* url)
{
    if (url == nullptr || *url == '\0') return FALSE;
    auto result = reinterpret_cast<INT_PTR>(::ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA returns a value above 32 on success; 32 or less is an error code.
    return result > 32;
}
