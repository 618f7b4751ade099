/*
 * The lobby starts in a fixed order: one instance and administrator rights first, then the COM and
 * control libraries, the folders, and the start-up check with its hand-over to the updater. After
 * that come the skin, the options, the components, the main frame and the login window. Any step
 * that returns false ends the start, and the start mutex is closed on the way out. Skin colour
 * changes reach the app as thread messages and repaint every top-level window.
 */
#include "GamePlaza.h"

#include "AdministratorToken.h"
#include "ExceptionAttacher.h"
#include "GameFrame.h"
#include "GamehubIds.h"
#include "LogonInterface.h"
#include "Object.h"
#include "ServerDefaults.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "StartupRules.h"
#include "StartupSteps.h"
#include "SynchroDlg.h"
#include "SynchroLog.h"
#include "WindowMessages.h"

#include <commctrl.h>
#include <ole2.h>


namespace {

constexpr const char* kCaption = "澄岚世界";
constexpr const char* kLoginWndClass = "7025LoginWnd";
constexpr const char* kDownloadLatest = "抱歉,请稍后再试或登录[" HUB_PORTAL_DOMAIN "]下载最新版本！";

// The process-wide objects are made in this order: the application first,
// then the global units, the attemper and the options (ShellObjects.cpp).
__attribute__((init_priority(1000))) CGamePlazaApp theApp;

void LogStartFailure(const char* text, DWORD error)
{
    // The Windows error code becomes the log line's number.
    long number = long(error);
    WriteLogLine("APP", text, &number);
}

// A window of the lobby's class in another process: the frame, or, while the
// frame is hidden before logon, that process's login window.
void FrontRunningLobby(HWND lobby)
{
    HWND front = lobby;
    // A hidden frame means logon is still running, so the visible login window of the same process
    // is brought forward instead. If several are found the last one wins; with none, nothing is
    // shown.
    if (!IsWindowVisible(lobby)) {
        DWORD process = 0;
        GetWindowThreadProcessId(lobby, &process);
        front = nullptr;
        for (HWND login = FindWindowExA(nullptr, nullptr, kLoginWndClass, nullptr); login != nullptr;
             login = FindWindowExA(nullptr, login, kLoginWndClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(login, &owner);
            if (owner == process && IsWindowVisible(login)) front = login;
        }
        if (front == nullptr) return;
    }
    ShowWindow(front, SW_RESTORE);
    SetActiveWindow(front);
    BringWindowToTop(front);
    SetForegroundWindow(front);
}

BOOL CALLBACK RedrawTopLevel(HWND window, LPARAM)
{
    // Only visible top-level windows are redrawn, children included; returning TRUE keeps the
    // enumeration going.
    if (IsWindowVisible(window) && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

}  // namespace

CGamePlazaApp::CGamePlazaApp() : CWinApp("gamehub"), m_OptionStore(*this) {}

CGamePlazaApp::~CGamePlazaApp() = default;

void CGamePlazaApp::ShowDownloadLatest(UINT icon, bool skinned)
{
    // The skinned box can be used only once the skin library has started, so earlier failures use
    // the plain one.
    if (skinned) SkinMessageBoxA(nullptr, kDownloadLatest, kCaption, MB_OK | icon, -1);
    else MessageBoxA(nullptr, kDownloadLatest, kCaption, MB_OK | icon);
}

bool CGamePlazaApp::CheckInstance(HANDLE mutex)
{
    // A zero-time wait takes the mutex only if no other lobby's start is holding it.
    bool taken = mutex != nullptr && WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0;
    HWND other = FindWindowA(kLobbyWndClass, nullptr);
    if (other != nullptr) FrontRunningLobby(other);
    // A running lobby's window is brought forward and ends this start even when the mutex was
    // taken.
    return taken && other == nullptr;
}

bool CGamePlazaApp::InitInstance()
{
    if (!CWinApp::InitInstance()) return false;
    // The mutex marks this lobby only while its start runs: it is closed
    // (neither released nor kept) when the start returns, however it ends,
    // and from then on the main window alone marks the running lobby.
    std::unique_ptr<void, decltype(&CloseHandle)> mutex(CreateMutexA(nullptr, FALSE, kLobbyWndClass), &CloseHandle);
    return CheckInstance(mutex.get()) && StartInstance();
}

bool CGamePlazaApp::StartInstance()
{
    // The check runs unless the command line carries the skip flag.
    if (!HasSkipSynchroFlag(GetCommandLineA())) m_bNeedSynchro = 1;
    if (!IsAdministrator()) {
        MessageBoxA(nullptr, "抱歉,请以系统管理员身份登录游戏！", kCaption, MB_OK | MB_ICONERROR);
        return false;
    }

    OleInitialize(nullptr);
    HubInitRichEdit2();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    SetRegistryKey("Taloria");

    // The work folder is known only after the directories are set up, so the pending updater is
    // replaced and the check is run after this call.
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    const std::string programFolder = g_GlobalUnits.GetWorkDirectory();
    ReplacePendingUpdater(programFolder);
    if (m_bNeedSynchro && !RunSynchro(programFolder)) return false;
    return StartLobby(programFolder);
}

bool CGamePlazaApp::RunSynchro(const std::string& programFolder)
{
    CSynchroDlg synchro(g_GlobalUnits.GetResDirectory());
    INT_PTR result = synchro.DoModal();
    // A stale install always ends this start. The updater is started only if there is room on the
    // disk and it exists.
    if (result == SYNCHRO_STALE) {
        if (!HasRoomForUpdate(programFolder)) {
            MessageBoxA(nullptr, "磁盘空间不足，请清理您的磁盘！", kCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        if (GetFileAttributesA(UpdaterPath(programFolder).c_str()) == INVALID_FILE_ATTRIBUTES) {
            ShowDownloadLatest(MB_ICONERROR, false);
            return false;
        }
        EmptyUpdateFolder(programFolder);
        Sleep(100);
        if (!StartUpdater(programFolder)) LogStartFailure("update.exe not started", GetLastError());
        return false;
    }
    if (result == SYNCHRO_FAILED) {
        ShowDownloadLatest(MB_ICONWARNING, false);
        return false;
    }
    // Any other result means the files are current; clearing the flag lets the login window be
    // shown later.
    m_bNeedSynchro = 0;
    return true;
}

bool CGamePlazaApp::StartLobby(const std::string& programFolder)
{
    const std::string resources = g_GlobalUnits.GetResDirectory();
    CSkinAttribute::SetResourceDirectory(resources.c_str());
    // Without the skin library nothing skinned can be drawn, so the plain message box is used.
    if (InitSkinUi(SKINUI_LEVEL) == 0) {
        ShowDownloadLatest(0, false);
        return false;
    }
    g_GlobalOption.Bind(&m_OptionStore, &m_SkinTint, programFolder, &g_GlobalUnits.GetLogonUserData());
    // Creating the chat components reports failure by throwing its message text.
    try {
        g_GlobalOption.m_UserProfile.CreateChatComponents();
    } catch (const char* text) {
        SkinMessageBoxA(nullptr, text, kCaption, MB_OK | MB_ICONERROR, -1);
        return false;
    }
    g_GlobalOption.LoadOption();
    auto* record = static_cast<IUnknownEx*>(m_SkinRecordFile.QueryInterface(IUnknownEx::kId, INTERFACE_VERSION));
    CSkinAttribute::LoadSkinAttribute(record, true);
    // From here on the skin is loaded, so this failure uses the skinned box.
    if (!g_GlobalUnits.CreateComponents()) {
        ShowDownloadLatest(MB_ICONERROR, true);
        return false;
    }

    // The frame's window class must exist before the frame is made; failing to register it throws
    // instead of returning false.
    if (!CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC,
                                static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadCursor(nullptr, IDC_ARROW),
                                LoadIconA(HUB_THIS_MODULE, MAKEINTRESOURCEA(IDI_GAMEHUB)), HUB_THIS_MODULE,
                                DefWindowProcA))
        throw CResourceException();
    m_pGameFrame = std::make_unique<CGameFrame>();
    if (!m_pGameFrame->CreateFrame()) {
        LogStartFailure("main frame not created", GetLastError());
        // The half-made frame is released before returning.
        m_pGameFrame.reset();
        return false;
    }
    SetMainWnd(m_pGameFrame.get());
    RecordInstallPath(programFolder);
    // The login window is shown only while no start-up check is pending.
    if (!m_bNeedSynchro) {
        HideLoginWnd(0);
        ShowLoginWnd();
    }
    return true;
}

void CGamePlazaApp::OnThreadMessage(const MSG& msg)
{
    if (msg.message != WM_SKIN_COLOR_CHANGED) return;
    // The frame is marked before the redraw reaches it.
    if (m_pGameFrame && m_pGameFrame->IsWindow()) m_pGameFrame->MarkBackgroundDirty();
    EnumThreadWindows(GetCurrentThreadId(), RedrawTopLevel, 0);
}

int CGamePlazaApp::ExitInstance()
{
    // The frame is destroyed before the skin library is released.
    m_pGameFrame.reset();
    UninitSkinUi();
    return CWinApp::ExitInstance();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The whole message loop runs under the crash guard.
    return RunWithExceptionAttacher([] { return theApp.Run(); });
}
