/*
 * Runs the installer as one skinned window with four pages: licence, options, copying and finish.
 * m_nPage decides which controls ShowPage shows, what Draw paints and which commands act. Accept
 * leads to the options page for administrators only; Install checks the chosen folder and starts
 * the m_Resolving worker, whose WM_RESOLVE_PROGRESS and WM_RESOLVE_FINISH messages come back
 * through WindowProc. OnResolveFinish waits for the worker and then makes shortcuts and writes the
 * install steps. OnFinish starts what the finish page's boxes ask for and destroys the window,
 * whose OnDestroy ends the message loop; problems are appended to initial.log beside the program.
 */
#include "InitFrame.h"

#include "AdministratorToken.h"
#include "InstallNames.h"
#include "InstallSteps.h"
#include "ResignDlg.h"
#include "SetupkitIds.h"
#include "SkinnedWindow.h"
#include "WindowMessages.h"
#include "WindowsVersion.h"

#include <shlobj.h>

namespace {

const char kFrameClass[] = "_tr_Init_tool_frame";
constexpr COLORREF kStaticColour = RGB(15, 48, 99);
constexpr COLORREF kCheckColour = RGB(115, 122, 128);
// Width passed for the caption of each check box when its image is loaded.
constexpr int kCheckTextWidth = 260;
// The y at which every paint draws the progress bar, whatever the page.
constexpr int kProgressTop = 306;

HMODULE Program()
{
    return GetModuleHandleA(nullptr);
}

std::string WithTrailingSlash(std::string folder)
{
    // An empty folder becomes "\"; "C:\Game" becomes "C:\Game\", and a folder already ending in a
    // backslash is left alone.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

}  // namespace

CInitFrame::CInitFrame() = default;

CInitFrame::~CInitFrame()
{
    // The worker is stopped first, with no time limit on the wait, so it has finished before the
    // window it posts to is destroyed.
    m_Resolving.Stop(INFINITE);
    if (IsWindow()) DestroyWindow();
    if (m_hControlFont != nullptr) DeleteObject(m_hControlFont);
    if (m_hLicenceFont != nullptr) DeleteObject(m_hLicenceFont);
}

bool CInitFrame::CreateInitFrame()
{
    // The frame is created with zero size; OnCreate sizes and centres it.
    if (!RegisterWndClass(kFrameClass, 64, nullptr, LoadCursorA(nullptr, IDC_ARROW), nullptr, Program())) return false;
    // Popup, clip siblings and children, system menu; shown by the application.
    return CreateEx(0x50000, kFrameClass, "", 0x86080000, 0, 0, 0, 0, GetDesktopWindow(), 0, Program());
}

void CInitFrame::WriteInstallLog(const std::string& text, int place)
{
    // Read first, because the file calls below overwrite the last error that the entry must
    // record.
    DWORD lastError = GetLastError();
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    // A zero length, or one that fills the buffer, means there is no usable path, and nothing is
    // logged.
    if (length == 0 || length >= sizeof(path)) return;
    std::string log(path, length);
    log = log.substr(0, log.find_last_of('\\') + 1) + "initial.log";
    // OPEN_ALWAYS with append-only access creates the log the first time and adds each later entry
    // at its end.
    HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::string entry = InstallLogEntry(text, lastError, place);
    DWORD written = 0;
    WriteFile(file, entry.data(), DWORD(entry.size()), &written, nullptr);
    CloseHandle(file);
}

tagInstallBoxes CInitFrame::Boxes() const
{
    // These values are positional, so this order must match the fields of tagInstallBoxes:
    // desktop, quick launch, start menu, start lobby, visit portal.
    return {m_DesktopCheck.IsTicked(), m_QuickLaunchCheck.IsTicked(), m_StartMenuCheck.IsTicked(),
            m_StartLobbyCheck.IsTicked(), m_VisitPortalCheck.IsTicked()};
}

int CInitFrame::OnCreate(CREATESTRUCTA*)
{
    // The fonts come first because CreateControls hands m_hControlFont to the check boxes and the
    // folder prompt.
    m_hControlFont = CreateSongFont(12, 500);
    m_hLicenceFont = CreateSongFont(12, FW_NORMAL);
    m_hArrow = LoadCursorA(nullptr, IDC_ARROW);
    LoadImages();
    m_Controls.SetWindowHandle(m_hWnd);
    CreateControls();
    // A licence that fails to show is only logged; the wizard still opens.
    if (!m_LicenceView.Create(m_hWnd, RECT{20, 125, 20 + 464, 125 + 218}, m_hLicenceFont) ||
        !m_LicenceView.LoadLicenceText(Program(), IDT_LICENCE))
        WriteInstallLog("许可协议加载失败", 664);
    char programFiles[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, programFiles);
    m_FolderEdit.SetWindowText((std::string(programFiles) + "\\" + kInstallFolderName).c_str());
    ShowPage(kPageLicence);
    SetWindowText(LoadResourceText(Program(), IDS_TITLE).c_str());
    int width = m_Background.IsNull() ? 504 : m_Background.GetWidth();
    int height = m_Background.IsNull() ? 400 : m_Background.GetHeight();
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Centres the window in the work area: a 1024×768 area at the origin and a 504×400 window give
    // (260, 184).
    SetWindowPos(m_hWnd, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CInitFrame::LoadImages()
{
    HMODULE module = Program();
    GUI::LoadPngResource(module, IDP_BACKGROUND_LICENCE, m_LicenceBackground);
    GUI::LoadPngResource(module, IDP_BACKGROUND, m_Background);
    GUI::LoadPngResource(module, IDP_STEPS, m_Steps);
    GUI::LoadPngResource(module, IDP_STEP_MARKER, m_StepMarker);
    GUI::LoadPngResource(module, IDP_FOLDER_FRAME, m_FolderFrame);
    // The three slides use consecutive resource ids starting at IDP_SLIDE_FIRST.
    for (int slide = 0; slide < 3; ++slide) GUI::LoadPngResource(module, IDP_SLIDE_FIRST + slide, m_Slides[slide]);
    m_Progress.Load(module);
}

void CInitFrame::CreateControls()
{
    HMODULE module = Program();
    struct tagButton {
        GUI::CPngButton& button;
        UINT id, png;
    };
    const tagButton buttons[] = {
        {m_CloseButton, IDC_CLOSE, IDP_CLOSE},       {m_CancelButton, IDC_CANCEL, IDP_CANCEL},
        {m_BackButton, IDC_BACK, IDP_BACK},          {m_InstallButton, IDC_INSTALL, IDP_INSTALL},
        {m_FinishButton, IDC_FINISH, IDP_FINISH},    {m_AcceptButton, IDC_ACCEPT, IDP_ACCEPT},
        {m_BrowseButton, IDC_BROWSE, IDP_BROWSE},
    };
    for (const tagButton& b : buttons) {
        // Each button starts with an empty rectangle; OnSize moves it into place.
        b.button.Create(&m_Controls, "", RECT{}, true, b.id);
        b.button.LoadButtonImage(module, b.png);
    }
    struct tagCheck {
        GUI::CSkinCheck& check;
        UINT id, text;
    };
    const tagCheck checks[] = {
        {m_DesktopCheck, IDC_CHECK_DESKTOP, IDS_DESKTOP},
        {m_QuickLaunchCheck, IDC_CHECK_QUICK_LAUNCH, IDS_QUICK_LAUNCH},
        {m_StartMenuCheck, IDC_CHECK_START_MENU, IDS_START_MENU},
        {m_StartLobbyCheck, IDC_CHECK_START_LOBBY, IDS_START_LOBBY},
        {m_VisitPortalCheck, IDC_CHECK_VISIT_PORTAL, IDS_VISIT_PORTAL},
    };
    for (const tagCheck& c : checks) {
        c.check.Create(&m_Controls, false, m_hControlFont, kCheckColour, c.id);
        c.check.LoadCheckImage(module, IDP_CHECK, c.text, kCheckTextWidth);
    }
    m_FolderPrompt.Create(&m_Controls, false, m_hControlFont, kStaticColour);
    m_FolderPrompt.LoadText(module, IDS_FOLDER_PROMPT);
    m_FolderEdit.CreateBox(m_hWnd, RECT{67, 135, 67 + 330, 135 + 24}, IDC_FOLDER_EDIT, kInstallerBoxStyle,
                           kInstallerBoxSettings);
}

void CInitFrame::OnSize(UINT type, int cx, int cy)
{
    RECT close = m_CloseButton.GetControlRect();
    // The close button is kept 2 px from the top right corner, whatever the width.
    m_CloseButton.MoveControl(cx - (close.right - close.left) - 2, 2);
    // Cancel and Finish share a spot, as do Install and Accept; ShowPage never shows both members
    // of a pair on the same page.
    m_CancelButton.MoveControl(404, 354);
    m_BackButton.MoveControl(194, 354);
    m_InstallButton.MoveControl(294, 354);
    m_FinishButton.MoveControl(404, 354);
    m_AcceptButton.MoveControl(294, 354);
    m_BrowseButton.MoveControl(405, 136);
    m_FolderPrompt.MoveControl(30, 100);
    m_DesktopCheck.MoveControl(30, 195);
    m_StartMenuCheck.MoveControl(30, 230);
    m_QuickLaunchCheck.MoveControl(30, 265);
    m_StartLobbyCheck.MoveControl(50, 126);
    m_VisitPortalCheck.MoveControl(50, 163);
    // Corners are cut only once there is a background and a non-empty size.
    if (!m_Background.IsNull() && cx > 0 && cy > 0) CutMagentaCorners(m_hWnd, m_Background, 1);
}

void CInitFrame::ShowPage(int page)
{
    m_nPage = page;
    // Every page control is hidden first; the close button is not in this list, so it shows on
    // every page.
    GUI::CControlBase* pageControls[] = {&m_CancelButton, &m_BackButton, &m_InstallButton,   &m_FinishButton,
                                         &m_AcceptButton, &m_BrowseButton, &m_FolderPrompt, &m_DesktopCheck,
                                         &m_QuickLaunchCheck, &m_StartMenuCheck, &m_StartLobbyCheck,
                                         &m_VisitPortalCheck};
    for (GUI::CControlBase* control : pageControls) control->ShowControl(false, false);
    m_LicenceView.ShowWindow(SW_HIDE);
    m_FolderEdit.ShowWindow(SW_HIDE);
    m_Progress.Show(false);
    m_CancelButton.EnableControl(true);
    // Close is disabled only while copying; on that page Cancel is shown but disabled too, and
    // OnCloseRequest ignores WM_CLOSE.
    m_CloseButton.EnableControl(page != kPageCopying);
    switch (page) {
    case kPageLicence:
        m_LicenceView.ShowWindow(SW_SHOW);
        m_AcceptButton.ShowControl(true, false);
        m_CancelButton.ShowControl(true, false);
        break;
    case kPageOptions:
    {
        GUI::CControlBase* options[] = {&m_FolderPrompt, &m_DesktopCheck,  &m_QuickLaunchCheck, &m_StartMenuCheck,
                                        &m_BrowseButton, &m_BackButton,    &m_InstallButton,    &m_CancelButton};
        for (GUI::CControlBase* control : options) control->ShowControl(true, false);
    }
        m_FolderEdit.ShowWindow(SW_SHOW);
        break;
    case kPageCopying:
        m_Progress.Show(true);
        m_CancelButton.ShowControl(true, false);
        m_CancelButton.EnableControl(false);
        break;
    case kPageFinish:
        m_FinishButton.ShowControl(true, false);
        m_StartLobbyCheck.ShowControl(true, false);
        m_VisitPortalCheck.ShowControl(true, false);
        break;
    }
    Invalidate(false);
}

void CInitFrame::ShowPageForScene(int page, float progress, unsigned slideCounter)
{
    ShowPage(page);
    // Progress is given here as a fraction of 1, and the slide counter is set directly.
    m_Progress.SetPos(progress, 1);
    m_SlideShow.counter = slideCounter;
    Invalidate(false);
}

LRESULT CInitFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The skinned controls see each message first and may consume it.
    if (m_Controls.OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_RESOLVE_OPEN:
        return 0;
    case WM_RESOLVE_PROGRESS:
        // wParam and lParam go to SetPos as its two values, in the same way that ShowPageForScene
        // passes a fraction and 1.
        m_Progress.SetPos(float(wParam), float(lParam));
        Invalidate(false);
        return 0;
    case WM_RESOLVE_FINISH:
        OnResolveFinish();
        return 0;
    case WM_LBUTTONDOWN:
        // A press that no control took drags the window.
        DragWindow(m_hWnd, lParam);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(m_hArrow);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        OnCloseRequest();
        return 0;
    case WM_ERASEBKGND:
        // Erasing is skipped; Draw paints the whole background itself, or fills it with white.
        return TRUE;
    case WM_PAINT:
        PaintBuffered(m_hWnd, [this](HDC dc, const RECT& client, const RECT& area) { Draw(dc, client, area); });
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CInitFrame::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_CLOSE:
    case IDC_CANCEL:
        OnCloseRequest();
        return true;
    case IDC_BACK:
        OnBack();
        return true;
    case IDC_INSTALL:
        OnInstall();
        return true;
    case IDC_FINISH:
        OnFinish();
        return true;
    case IDC_ACCEPT:
        OnAccept();
        return true;
    case IDC_BROWSE:
        OnBrowse();
        return true;
    }
    // Unknown ids report false so the caller can handle them.
    return false;
}

void CInitFrame::OnDestroy()
{
    // Destroying the frame ends the application's message loop.
    PostQuitMessage(0);
}

void CInitFrame::Draw(HDC dc, const RECT& client, const RECT& area)
{
    // The licence page uses its own background when that image loaded, and the common one
    // otherwise.
    const GUI::CSkinImage& background =
        m_nPage == kPageLicence && !m_LicenceBackground.IsNull() ? m_LicenceBackground : m_Background;
    if (background.IsNull()) FillRect(dc, &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
    else background.DrawImagePart(dc, 0, 0, 0, 0, background.GetWidth(), background.GetHeight());
    if (m_nPage == kPageCopying) DrawSlide(dc);
    DrawSteps(dc);
    m_Progress.Draw(dc, client.right, kProgressTop);
    // Controls are drawn last, on top of the background, slide, steps and progress.
    m_Controls.OnDraw(dc, nullptr);
}

void CInitFrame::DrawSteps(HDC dc)
{
    if (!m_Steps.IsNull()) {
        // The step image has two columns and four rows: column 0 is used for the current page and
        // column 1 otherwise, with one row per step. A 200×160 image gives 100×40 cells, and step
        // 2 on page 2 is cut from (0, 80).
        int cx = m_Steps.GetWidth() / 2, cy = m_Steps.GetHeight() / 4;
        for (int step = 0; step < 4; ++step) {
            tagPoint at = StepCell(step);
            m_Steps.DrawImagePart(dc, at.x, at.y, step == m_nPage ? 0 : cx, step * cy, cx, cy);
        }
        if (m_nPage != kPageFinish && !m_StepMarker.IsNull()) {
            tagPoint marker = StepMarker(m_nPage, cx);
            m_StepMarker.DrawImagePart(dc, marker.x, marker.y, 0, 0, m_StepMarker.GetWidth(), m_StepMarker.GetHeight());
        }
    }
    if (m_nPage == kPageOptions && !m_FolderFrame.IsNull())
        m_FolderFrame.DrawImagePart(dc, 30, 135, 0, 0, m_FolderFrame.GetWidth(), m_FolderFrame.GetHeight());
}

void CInitFrame::DrawSlide(HDC dc)
{
    const GUI::CSkinImage& slide = m_Slides[m_SlideShow.slide];
    // The slide is chosen before Advance runs, and Advance runs even when that slide is missing,
    // so the show advances regardless.
    int alpha = m_SlideShow.Advance();
    if (slide.IsNull()) return;
    tagPoint at = SlideOrigin(slide.GetWidth(), slide.GetHeight());
    CBitmapSourceDC source(slide.GetBitmap(), dc);
    // The constant alpha from Advance is applied on top of the slide's own per-pixel alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(alpha), AC_SRC_ALPHA};
    AlphaBlend(dc, at.x, at.y, slide.GetWidth(), slide.GetHeight(), source, 0, 0, slide.GetWidth(), slide.GetHeight(),
               blend);
}

INT_PTR CInitFrame::Ask(UINT messageId)
{
    CResignDlg dialog(messageId, m_hWnd);
    INT_PTR answer = dialog.DoModal();
    // Focus returns to the skinned controls after the modal dialog closes.
    m_Controls.RestoreFocus();
    return answer;
}

void CInitFrame::OnAccept()
{
    if (m_nPage != kPageLicence) return;
    // A non-administrator sees the message and stays on the licence page.
    if (!IsAdministrator()) {
        Ask(IDS_NOT_ADMINISTRATOR);
        return;
    }
    ShowPage(kPageOptions);
}

void CInitFrame::OnBack()
{
    if (m_nPage == kPageOptions) ShowPage(kPageLicence);
}

void CInitFrame::OnBrowse()
{
    if (m_nPage != kPageOptions) return;
    BROWSEINFOA browse{};
    browse.hwndOwner = m_hWnd;
    browse.lpszTitle = "选择安装目录";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    // COM is released only if it started; S_FALSE from a repeated start counts as success and is
    // balanced too.
    HRESULT com = CoInitialize(nullptr);
    if (LPITEMIDLIST chosen = SHBrowseForFolderA(&browse)) {
        char path[MAX_PATH] = "";
        // The choice is taken only if it converts to a path that exists.
        if (SHGetPathFromIDListA(chosen, path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
            m_FolderEdit.SetWindowText(path);
        CoTaskMemFree(chosen);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    m_Controls.RestoreFocus();
}

void CInitFrame::OnInstall()
{
    if (m_nPage != kPageOptions) return;
    CDiskFolderFacts disk;
    tagFolderChoice choice = ChooseInstallFolder(m_FolderEdit.GetEditText(), disk);
    // Each folder level that could not be made is logged with place 152, before any refusal is
    // shown.
    for (const std::string& level : choice.unmade) WriteInstallLog(level, 152);
    if (choice.refusal != 0) {
        Ask(choice.refusal);
        return;
    }
    // Installing is refused while a lobby window is open.
    if (FindWindowA(kLobbyWindowClass, nullptr) != nullptr) {
        Ask(IDS_LOBBY_RUNNING);
        return;
    }
    // The checked folder replaces the typed text, since InstallFolder later reads the box.
    m_FolderEdit.SetWindowText(choice.folder.c_str());
    // The page switches before the worker starts, because OnResolveFinish ignores a finish message
    // that arrives on any other page.
    ShowPage(kPageCopying);
    m_Resolving.SetPayloadResource(Program(), kPayloadId);
    // When the payload does not open the worker has already posted its end.
    m_Resolving.Start(m_hWnd, choice.folder, kItemPauseMs);
}

void CInitFrame::OnCloseRequest()
{
    // Closing during copying does nothing; on the finish page it acts as Finish.
    switch (m_nPage) {
    case kPageLicence:
    case kPageOptions:
        if (Ask(IDS_QUIT) == CResignDlg::kConfirmed) DestroyWindow();
        break;
    case kPageFinish:
        OnFinish();
        break;
    }
}

std::string CInitFrame::InstallFolder() const
{
    return WithTrailingSlash(m_FolderEdit.GetEditText());
}

std::string CInitFrame::GetProductVersion() const
{
    std::string version = ReadProductVersion(Program());
    if (version.empty()) {
        WriteInstallLog("版本获取失败", 1051);
        version = "0.0.0.0";
    }
    return version;
}

tagUninstallEntry CInitFrame::UninstallEntry() const
{
    return {GetProductVersion(), LoadResourceText(Program(), IDS_PORTAL), m_Resolving.ItemCount(),
            m_Resolving.TotalBytes()};
}

void CInitFrame::OnResolveFinish()
{
    if (m_nPage != kPageCopying) return;
    // Waits for the worker to end before its counts and failure state are read.
    m_Resolving.Stop(INFINITE);
    const std::string folder = InstallFolder();
    if (m_Resolving.Failed()) {
        // What was copied stays removable; nothing else is set up or started.
        WriteUninstallEntry(folder, UninstallEntry(), WriteInstallLog);
        Ask(IDS_COPY_FAILED);
        DestroyWindow();
        return;
    }
    MakeShortcuts(folder, Boxes(), WindowsMajorVersion());
    WriteInstallPath(folder, WriteInstallLog);
    WriteUninstallEntry(folder, UninstallEntry(), WriteInstallLog);
    WriteCompatibilityValue(folder, WriteInstallLog);
    ShowPage(kPageFinish);
}

void CInitFrame::OnFinish()
{
    // m_bFinishing stops a second run, since both Finish and closing lead here.
    if (m_nPage != kPageFinish || m_bFinishing) return;
    m_bFinishing = true;
    const std::string folder = InstallFolder();
    const tagInstallBoxes boxes = Boxes();
    // Controls are registered before anything is started.
    RegisterControls(folder);
    tagFinishPlan plan = PlanFinish(boxes);
    // lobbyStarted is false both when the box is unticked and when the start fails.
    bool lobbyStarted = plan.startLobby && StartProgram(folder + kLobbyProgram, "", folder);
    if (plan.openPortal) OpenAddress(LoadResourceText(Program(), IDS_PORTAL));
    // The welcome tip depends on the portal box, not on whether opening the address worked.
    if (StartsWelcome(boxes, lobbyStarted)) StartProgram(folder + kWelcomeProgram, WelcomeArguments(), folder);
    DestroyWindow();
}
