/*
 * Runs update.exe once. It refuses a second instance and raises that instance's window, then
 * starts common controls and GDI+. It reads the update list from the first argument and shows the
 * updater dialog modally, or, when the list does not load, a too-old notice and the portal page.
 * InitInstance always returns false, so the program ends after it.
 */
#include "UpdateApp.h"
#include "ModuleFolders.h"
#include "ServerDefaults.h"
#include "UpdateDlg.h"
#include "UpdateIds.h"
#include "UpdateLog.h"

#include <commctrl.h>
#include <gdiplus.h>
#include <shellapi.h>

namespace {

const char* const kTooOld = "您的版本太低,请登录 " HUB_PORTAL_DOMAIN " 下载最新版本！";

}  // namespace

CupdateApp::CupdateApp() : CWinApp("update") {}

bool CupdateApp::ListArgument(std::string& argument)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    bool given = arguments != nullptr && count >= 2;
    if (given) {
        // Characters without a form in the code page become '?', which no
        // plain name holds.
        char narrow[MAX_PATH * 2];
        // The length counts the terminator, so 1 means an empty argument and 0 a failed
        // conversion; both give "".
        int length = WideCharToMultiByte(CP_ACP, 0, arguments[1], -1, narrow, sizeof(narrow), nullptr, nullptr);
        argument = length > 1 ? narrow : "";
    }
    // The array from CommandLineToArgvW must be freed with LocalFree.
    if (arguments != nullptr) LocalFree(arguments);
    return given;
}

std::string CupdateApp::OwnName()
{
    char module[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof(module));
    std::string name(module, length);
    name = name.substr(name.find_last_of('\\') + 1);
    return name.substr(0, name.rfind('.')) + ".exe";
}

bool CupdateApp::InitInstance()
{
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kInstanceName);
    // With a zero wait, a mutex held elsewhere fails at once.
    bool taken = mutex != nullptr && WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0;
    HWND other = FindWindowA(nullptr, kInstanceName);
    if (other != nullptr) {
        ShowWindow(other, SW_RESTORE);
        SetActiveWindow(other);
        BringWindowToTop(other);
        SetForegroundWindow(other);
    }
    // Also quits when a window titled kInstanceName exists, even if the mutex was taken.
    if (!taken || other != nullptr) return false;  // the mutex ends with the process

    INITCOMMONCONTROLSEX controls{sizeof(controls), 255};
    InitCommonControlsEx(&controls);
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_nGdiplusToken, &input, nullptr);

    std::string folder = ProgramFolder() + "\\";
    std::string argument;
    if (!ListArgument(argument)) {
        std::string text = CUpdateDlg::LoadText(IDS_LOST_ARGUMENT);
        WriteUpdateLog(text);
        MessageBoxA(nullptr, text.c_str(), "澄岚更新 2.0.2.5", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CUpdateDlg dialog(folder, OwnName());
    if (dialog.LoadUpdateListArgument(argument)) {
        dialog.DoModal();
    } else {
        MessageBoxA(nullptr, kTooOld, "澄岚更新 2.0.2.5", MB_OK | MB_ICONINFORMATION);
        HubOpenUrl(CUpdateDlg::PortalPage().c_str());
    }
    return false;
}

int CupdateApp::ExitInstance()
{
    if (m_nGdiplusToken != 0) Gdiplus::GdiplusShutdown(m_nGdiplusToken);
    return CWinApp::ExitInstance();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CupdateApp app;
    return app.Run();
}
