/*
 * The lobby's main window: a captionless, self-drawn frame with the plaza view, room tabs for five
 * slots, its own buttons drawn through a GUI control layer, a banner browser and a tray icon.
 * OnCreate builds these in a fixed order. WindowProc gives the GUI control layer first pick of
 * each message, then routes close, hit-testing, painting, room, tray and hot-key messages. Layout
 * comes from FrameLayout and the background from CFrameBackground, painted off screen per clip
 * box. The frame is host to its own close flow and room slots, and it ends the rooms before its
 * window and the user item pool go.
 */
#include "GameFrame.h"

#include "DropWindow.h"
#include "GamehubIds.h"
#include "LogonInterface.h"
#include "PortalAddress.h"
#include "ShellHelpers.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinMenu.h"
#include "SkinUi.h"
#include "TrayWicket.h"
#include "WinApp.h"

#include "WindowsX.h"

#include <cstring>

namespace {

constexpr COLORREF kCaptionColour = RGB(255, 216, 0);
// The skin-colour window opens 210 pixels left of the frame's right edge and 20 below its top, in
// screen coordinates.
constexpr int kWicketFromRight = 210, kWicketFromTop = 20;

// The portal buttons' pictures, 1003 to 1008.
const char* const kPortalImages[FRAME_PORTAL_BUTTONS] = {
    "\\MainWnd\\button\\homepage.png", "\\MainWnd\\button\\Swordsman.png", "\\MainWnd\\button\\bbs.png",
    "\\MainWnd\\button\\Mall.png",     "\\MainWnd\\button\\show.png",      "\\MainWnd\\button\\refill.png",
};

std::string FrameResource(const char* relative)
{
    return CSkinAttribute::ResourcePath(relative);
}

bool IsMaximised(HWND window)
{
    return IsZoomed(window) != FALSE;
}

}  // namespace

// The plaza, room slots, room entry, boss key and close flow all get the frame as their host; the
// room entry and boss key also share the room slots.
CGameFrame::CGameFrame()
    : m_PlazaViewItem(*this), m_RoomSlots(*this), m_RoomEntry(*this, m_RoomSlots), m_BossKey(*this, m_RoomSlots),
      m_CloseFlow(*this)
{
}

CGameFrame::~CGameFrame()
{
    // A frame that goes with its window still open ends its rooms as its
    // WM_DESTROY would have: the window's destruction below reaches only
    // the children.
    CloseRoomsForEnd();
    DropWindow();
    // The rooms left the user items they ever held in the pool.
    DeleteUserItemPool(g_UserItemPool);
    if (m_hIcon != nullptr) DestroyIcon(m_hIcon);
}

bool CGameFrame::CreateFrame()
{
    // Centred for the 1024 × 720 minimum, e.g. at (448, 180) on a 1920 × 1080 screen.
    int x = (GetSystemMetrics(SM_CXSCREEN) - FRAME_MIN_WIDTH) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - FRAME_MIN_HEIGHT) / 2;
    // CreateEx alone is not enough: m_bCreated shows that OnCreate was reached.
    return CreateEx(WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, kLobbyWndClass, "",
                    WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, x, y,
                    FRAME_MIN_WIDTH, FRAME_MIN_HEIGHT, nullptr) &&
           m_bCreated;
}

const CCTLButton& CGameFrame::GetButton(UINT id) const
{
    switch (id) {
    case IDC_FRAME_MINIMIZE: return m_btMinimize;
    case IDC_FRAME_MAXIMIZE: return m_btMaximize;
    case IDC_FRAME_CLOSE: return m_btClose;
    case IDC_FRAME_SKIN_COLOR: return m_btSkinColor;
    // Any other id is taken as a portal button, so 1003 to 1008 map to slots 0 to 5.
    default: return m_btPortal[size_t(id - IDC_FRAME_HOMEPAGE) % FRAME_PORTAL_BUTTONS];
    }
}

int CGameFrame::OnCreate(CREATESTRUCTA*)
{
    m_bCreated = true;
    // 1. Icon, title, no system caption.
    m_hIcon = static_cast<HICON>(LoadImageA(HUB_THIS_MODULE, MAKEINTRESOURCEA(IDI_GAMEHUB), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (m_hIcon != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, LPARAM(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, LPARAM(m_hIcon));
    }
    SetWindowText("游戏大厅");
    // 2. The border's pieces under the tint, the shading and the logo.
    m_Background.LoadImages(g_GlobalOption.m_nTexture);
    // 3. The plaza, which makes the login window at its initialisation.
    if (!m_PlazaViewItem.Create(m_hWnd)) return -1;
    m_PlazaViewItem.ShowWindow(SW_SHOW);
    // The plaza becomes the active view, which RectifyControl places in the view rectangle and
    // UpdateTabButtons marks on its tab.
    m_RoomSlots.SetActiveViewItem(&m_PlazaViewItem);
    // 4. The banner; without an HTML engine it stays blank.
    if (m_Banner.Create(m_hWnd, RECT{0, 0, 0, 0}, 0, true))
        m_Banner.Navigate(("file:///" + g_GlobalUnits.GetResDirectory() + "\\Web\\Hall.html").c_str());
    // 5. The tray icon.
    m_TrayIcon.Create(this, WM_TRAY_NOTIFY);
    m_TrayIcon.LoadIconA(m_hIcon);
    // 6, 7. Buttons and tabs.
    CreateControls();
    // 8. The boss key; a chord another program holds is not reported here.
    m_BossKey.Register(g_GlobalOption.m_wBossHotKey);
    // 9. The plaza's portal page.
    m_PlazaViewItem.NavigateBanner((std::string(kPortalAddress) + "/PlazaStart/PlazaStart.aspx").c_str(), true);
    JoinPreTranslate();
    // Without the caption the whole window is client area; the size this
    // gives lays out the controls made above.
    SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~WS_CAPTION);
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE, which WindowProc answers with 0, so the client area
    // becomes the whole window.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return 0;
}

void CGameFrame::CreateControls()
{
    // The buttons and tabs below live in this layer rather than as child windows; PaintFrame draws
    // them through OnDraw.
    m_GUIControl.SetWindowHandle(m_hWnd);
    const RECT none{0, 0, 0, 0};
    for (int i = 0; i < FRAME_PORTAL_BUTTONS; ++i) {
        // Created with an empty rectangle; RectifyControl moves them into place.
        m_btPortal[size_t(i)].Create(&m_GUIControl, "", none, true, IDC_FRAME_HOMEPAGE + UINT(i));
        m_btPortal[size_t(i)].SetButtonImage(FrameResource(kPortalImages[i]).c_str());
    }
    m_btMinimize.Create(&m_GUIControl, "", none, true, IDC_FRAME_MINIMIZE);
    m_btMaximize.Create(&m_GUIControl, "", none, true, IDC_FRAME_MAXIMIZE);
    m_btClose.Create(&m_GUIControl, "", none, true, IDC_FRAME_CLOSE);
    m_btSkinColor.Create(&m_GUIControl, "", none, true, IDC_FRAME_SKIN_COLOR);
    // A check box, so that it can show the maximised state; OnSize and ToggleMaximised keep its
    // check in step.
    m_btMaximize.SetCheckBox(true);
    m_btMinimize.SetButtonImage(FrameResource("\\MainWnd\\button\\MinBtn.bmp").c_str());
    m_btMaximize.SetButtonImage(FrameResource("\\MainWnd\\button\\MaxBtn.bmp").c_str());
    m_btClose.SetButtonImage(FrameResource("\\MainWnd\\button\\CloseBtn.bmp").c_str());
    m_btSkinColor.SetButtonImage(FrameResource("\\MainWnd\\button\\ColorBtn.bmp").c_str());

    const std::string left = FrameResource("\\Common\\tab\\tab_item_left.bmp"), middle = FrameResource("\\Common\\tab\\tab_item_mid.bmp"),
                      right = FrameResource("\\Common\\tab\\tab_item_right.bmp"), close = FrameResource("\\Common\\tab\\close.png");
    const RECT tab{0, 0, FRAME_TAB_WIDTH, FRAME_TAB_HEIGHT};
    m_tabPlaza.Create(&m_GUIControl, "游戏大厅", tab, true, IDC_FRAME_PLAZA_TAB);
    m_tabPlaza.SetTabImages(left.c_str(), middle.c_str(), right.c_str());
    m_tabPlaza.SetCloseImage(close.c_str());
    m_tabPlaza.SetSelected(true);
    // Room tabs are shown only by UpdateTabButtons, and only while their slot holds a room.
    for (int i = 0; i < FRAME_ROOM_TABS; ++i) {
        CCTLTabButton& room = m_tabRoom[size_t(i)];
        room.Create(&m_GUIControl, "", tab, false, IDC_FRAME_ROOM_TAB + UINT(i));
        room.SetTabImages(left.c_str(), middle.c_str(), right.c_str());
        room.SetCloseImage(close.c_str());
        room.ShowCloseButton(true);
    }
}

void CGameFrame::ShowMainFrame(bool show)
{
    if (show) {
        HideLoginWnd(0);
        // Shown for the first time, the frame is mapped at its restored size
        // and Wine's X11 windows keep it; the restored place is made the
        // work area (as the maximised place) before it is shown.
        if (!IsWindowVisible(m_hWnd)) {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof(placement);
            GetWindowPlacement(m_hWnd, &placement);
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &placement.rcNormalPosition, 0);
            // SW_HIDE keeps the still hidden window hidden while its placement is set.
            placement.showCmd = SW_HIDE;
            SetWindowPlacement(m_hWnd, &placement);
        }
        ShowWindow(SW_SHOWMAXIMIZED);
        SetActiveWindow(m_hWnd);
        BringWindowToTop(m_hWnd);
        SetForegroundWindow(m_hWnd);
    } else {
        ShowWindow(SW_HIDE);
        ShowLoginWnd();
    }
    // The tray icon, banner and user picture follow the frame's visibility in both directions.
    m_TrayIcon.Evince(show);
    m_PlazaViewItem.EnableBanner(show);
    m_PlazaViewItem.ShowUserPicture(show);
}

void CGameFrame::MarkBackgroundDirty()
{
    SetBackgroundDirty(true);
    Invalidate();
}

void CGameFrame::SetBackgroundDirty(bool dirty)
{
    // Only marks the buffer; the mark is cleared when Compose finishes, so false does nothing.
    if (dirty) m_Background.SetDirty();
}

// ---------------------------------------------------------------------------
// Layout

void CGameFrame::RectifyFrame()
{
    RECT client = GetClientRect();
    RectifyControl(client.right, client.bottom);
}

void CGameFrame::RectifyControl(int cx, int cy)
{
    tagFrameLayout layout;
    // Nothing is laid out before the window exists, or for a client with a zero side.
    if (!IsWindow() || !LayoutFrame(cx, cy, layout)) return;
    // Redrawing is held while a visible frame moves its children (turning
    // it back on would show a hidden frame).
    const bool visible = IsWindowVisible(m_hWnd) != FALSE;
    if (visible) SendMessage(WM_SETREDRAW, FALSE);
    // Eight is only a starting count. DeferWindowPos returns null on failure, and place then skips
    // every later move.
    HDWP batch = BeginDeferWindowPos(8);
    const UINT moveFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    auto place = [&](HWND window, const RECT& at, UINT flags) {
        if (batch != nullptr && window != nullptr)
            batch = DeferWindowPos(batch, window, nullptr, at.left, at.top, RectWidth(at), RectHeight(at), flags);
    };
    auto hide = [&](HWND window) {
        // Only visible windows are added, so views that are already hidden cost nothing.
        if (window != nullptr && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0)
            place(window, RECT{}, moveFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    };
    place(m_Banner.GetSafeHwnd(), layout.rcBanner, moveFlags);
    IViewItem* active = m_RoomSlots.GetActiveViewItem();
    HWND shown = active != nullptr ? active->GetWindowHandle() : nullptr;
    // The active view is shown in the same batch that hides the plaza and the slotted rooms,
    // leaving only the active one visible.
    place(shown, layout.rcView, moveFlags | SWP_SHOWWINDOW);
    if (shown != m_PlazaViewItem.GetSafeHwnd()) hide(m_PlazaViewItem.GetSafeHwnd());
    for (int slot = 0; slot < CRoomViewSlots::kMaxRooms; ++slot) {
        IRoomViewShell* room = m_RoomSlots.GetRoom(slot);
        if (room != nullptr && room->GetWindowHandle() != shown) hide(room->GetWindowHandle());
    }
    if (batch != nullptr) EndDeferWindowPos(batch);

    // The buttons are GUI controls, not windows, so they move outside the batch.
    m_btMinimize.MoveControl(layout.ptMinimize.x, layout.ptMinimize.y);
    m_btMaximize.MoveControl(layout.ptMaximize.x, layout.ptMaximize.y);
    m_btClose.MoveControl(layout.ptClose.x, layout.ptClose.y);
    m_btSkinColor.MoveControl(layout.ptSkinColor.x, layout.ptSkinColor.y);
    for (int i = 0; i < FRAME_PORTAL_BUTTONS; ++i)
        m_btPortal[size_t(i)].MoveControl(layout.ptPortal[size_t(i)].x, layout.ptPortal[size_t(i)].y);
    // Redrawing is turned back on before the full invalidation, and RDW_ALLCHILDREN repaints the
    // moved children too.
    if (visible) SendMessage(WM_SETREDRAW, TRUE);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CGameFrame::LayoutTabButtons(int x)
{
    // Tab 0 is the plaza and tabs 1 to 5 are the room slots. Only the tab strip is invalidated
    // afterwards.
    const auto tabs = LayoutFrameTabs(x);
    m_tabPlaza.SetControlRect(tabs[0], false);
    for (int i = 0; i < FRAME_ROOM_TABS; ++i) m_tabRoom[size_t(i)].SetControlRect(tabs[size_t(i) + 1], false);
    RECT strip = FrameTabStrip(GetClientRect().right);
    InvalidateRect(m_hWnd, &strip, FALSE);
}

void CGameFrame::UpdateTabButtons()
{
    IViewItem* active = m_RoomSlots.GetActiveViewItem();
    // With no active view, the plaza tab keeps its selection.
    if (active != nullptr) m_tabPlaza.SetSelected(active == &m_PlazaViewItem);
    for (int slot = 0; slot < FRAME_ROOM_TABS; ++slot) {
        CCTLTabButton& tab = m_tabRoom[size_t(slot)];
        IRoomViewShell* room = m_RoomSlots.GetRoom(slot);
        // Every slot's text is set even when the slot is empty.
        tab.SetText(m_RoomSlots.GetTabText(slot).c_str());
        if (room != nullptr) tab.SetSelected(active == room);
        tab.ShowControl(room != nullptr);
    }
    // This may run before the window exists; then only the controls' state changes.
    if (IsWindow()) {
        RECT strip = FrameTabStrip(GetClientRect().right);
        InvalidateRect(m_hWnd, &strip, FALSE);
    }
}

void CGameFrame::ActivatePlazaView()
{
    m_RoomSlots.ActivatePlazaView();
}

void CGameFrame::HideConnectStatus(bool anyOwner)
{
    g_GlobalAttemper.HideTransitStatus(anyOwner ? nullptr : m_hWnd);
}

void CGameFrame::PostRoomRelease(IRoomViewShell* room)
{
    // Without the window no message is handled any more: nothing can name
    // the room, so it goes now.
    if (!IsWindow() || !::PostMessageA(m_hWnd, WM_ROOM_VIEW_RELEASE, reinterpret_cast<WPARAM>(room), 0))
        m_RoomSlots.ReleaseRemovedRoom(room);
}

SIZE CGameFrame::GetViewSize(HWND window)
{
    RECT client{};
    // A null window gives 0 × 0.
    if (window != nullptr) ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CGameFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The GUI control layer sees every message first and may consume it; until CreateControls sets
    // its window handle, it is skipped.
    if (m_GUIControl.GetWindowHandle() != nullptr && m_GUIControl.OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    // Closing always goes through the close flow, and the default handler, which would destroy the
    // window at once, is never reached.
    case WM_CLOSE: m_CloseFlow.OnClose(); return 0;
    case WM_NCCALCSIZE:
        // The whole window is client area: the frame draws its own border.
        if (wParam != 0) return 0;
        break;
    case WM_NCHITTEST: return OnNcHitTest(lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (OnCaptionMouse(msg, lParam)) return 0;
        break;
    case WM_PRINTCLIENT: PaintFrame(HDC(wParam), GetClientRect()); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    // WM_DISPLAYCHANGE carries bits per pixel in wParam, and the screen's width and height in
    // lParam's low and high words.
    case WM_DISPLAYCHANGE: OnDisplayChange(int(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    // The room's pointer arrives in wParam and is passed on untyped; the slots' answer is returned
    // as the result.
    case WM_ROOM_VIEW_ACTIVE: return m_RoomSlots.ActiveRoomViewItem(reinterpret_cast<const void*>(wParam));
    case WM_ROOM_VIEW_CLOSE: return m_RoomSlots.RemoveRoomViewItem(reinterpret_cast<const void*>(wParam));
    case WM_ROOM_VIEW_RELEASE: return m_RoomSlots.ReleaseRemovedRoom(reinterpret_cast<const void*>(wParam));
    case WM_UPDATE_KIND_ITEM: return g_GlobalUnits.GetServerListManager().UpdateKindItem(WORD(wParam));
    case WM_TRAY_NOTIFY: OnTrayNotify(UINT(lParam)); return 0;
    // The relation comes in lParam's low byte and the user id in wParam.
    case WM_USER_RELATION: m_RoomSlots.UpdateUserRelation(BYTE(lParam), DWORD(wParam)); return 0;
    // lParam 1 asks for a repaint with the new shading; any other value only loads it.
    case WM_SHADING_CHANGED: OnShadingChanged(int(wParam), lParam == 1); return 0;
    case WM_BOSS_KEY_CHANGED: m_BossKey.Change(g_GlobalOption.m_wBossHotKey); return 0;
    case WM_HOTKEY:
        // Before logon and after a switch of account the login window is
        // the lobby: the boss key does not bring the empty frame up.
        if (int(wParam) == CBossKey::kHotKeyId && !IsFrameVisible() && !IsUserLoggedOn()) return 0;
        // Otherwise the boss key handles its own id, and a hot key it does not handle goes to the
        // default handler.
        if (m_BossKey.OnHotKey(int(wParam))) return 0;
        break;
    default: break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CGameFrame::PreTranslateMessage(MSG* msg)
{
    // Escape in the frame or any window inside it first cancels what the
    // status window shows progress for; then it is handled as usual.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE &&
        (msg->hwnd == m_hWnd || IsChild(m_hWnd, msg->hwnd)))
        g_GlobalAttemper.CancelTransit();
    return false;
}

bool CGameFrame::OnCommand(UINT id, UINT code, HWND)
{
    // Room tabs are ids 800 to 804, one per slot.
    if (id >= IDC_FRAME_ROOM_TAB && id < IDC_FRAME_ROOM_TAB + FRAME_ROOM_TABS) {
        OnTabCommand(int(id - IDC_FRAME_ROOM_TAB), code);
        return true;
    }
    // Portal buttons 1003 to 1008: each address comes from the id and the user's id and token, and
    // an empty address opens nothing.
    if (id >= IDC_FRAME_HOMEPAGE && id <= IDC_FRAME_REFILL) {
        const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
        OpenPortalPage(PortalButtonAddress(id, user.dwUserID, user.szToken));
        return true;
    }
    switch (id) {
    case IDC_FRAME_MINIMIZE: ShowWindow(SW_MINIMIZE); return true;
    case IDC_FRAME_MAXIMIZE: ToggleMaximised(); return true;
    // Posted rather than handled here, so the close flow runs after the click handling has
    // returned.
    case IDC_FRAME_CLOSE: PostMessage(WM_CLOSE); return true;
    case IDC_FRAME_PLAZA_TAB:
        // Only a click activates the plaza; other notifications from its tab are swallowed.
        if (code == BN_CLICKED) ActivatePlazaView();
        return true;
    case IDC_FRAME_SKIN_COLOR:
        // A second click while the skin-colour window is open does nothing.
        if (!m_SkinWicket.IsWindow()) {
            RECT window = GetWindowRect();
            m_SkinWicket.CreateWicket(m_hWnd, window.right - kWicketFromRight, window.top + kWicketFromTop);
        }
        return true;
    case IDM_TRAY_ABOUT: RunAboutBox(); return true;
    case IDM_TRAY_SHOW_HIDE: ShowOrHide(true); return true;
    case IDM_TRAY_EXIT: PostMessage(WM_CLOSE); return true;
    default: return false;
    }
}

void CGameFrame::OnTabCommand(int slot, UINT code)
{
    IRoomViewShell* room = m_RoomSlots.GetRoom(slot);
    // A tab whose slot is empty ignores both clicks and its close button.
    if (room == nullptr) return;
    if (code == TAB_NOTIFY_CLOSE) m_RoomSlots.RemoveRoomViewItem(room);
    else if (code == BN_CLICKED) m_RoomSlots.ActiveRoomViewItem(room);
}

void CGameFrame::OpenPortalPage(const std::string& address)
{
    if (!address.empty()) HubOpenUrl(address.c_str());
}

void CGameFrame::RunAboutBox()
{
    // Runs as a modal dialog owned by the frame until it is closed.
    CTrayWicket about(m_hWnd);
    about.DoModal();
}

void CGameFrame::ToggleMaximised()
{
    // The check is read back after ShowWindow, so the button follows the state actually reached.
    ShowWindow(IsMaximised(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
    m_btMaximize.SetCheck(IsMaximised(m_hWnd));
}

void CGameFrame::ShowOrHide(bool restoreWhenMinimised)
{
    if (IsWindowVisible(m_hWnd)) {
        ShowWindow(SW_HIDE);
        return;
    }
    // A minimised frame is restored, since SW_SHOW alone would leave it minimised.
    ShowWindow(restoreWhenMinimised && IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(m_hWnd);
}

void CGameFrame::OnTrayNotify(UINT mouseMessage)
{
    // The checks run in order, so a hidden frame that is also minimised is restored, which shows
    // it.
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        if (IsIconic(m_hWnd)) ShowWindow(SW_RESTORE);
        else if (IsWindowVisible(m_hWnd)) ShowWindow(SW_HIDE);
        else ShowWindow(SW_SHOW);
        return;
    }
    // Only a right-button press opens the menu; other tray mouse messages are ignored.
    if (mouseMessage != WM_RBUTTONDOWN) return;
    POINT cursor;
    GetCursorPos(&cursor);
    HMENU menu = CreateTrayMenu();
    UINT command;
    {
        CSkinMenu skinned(menu);
        // The menu closes when the user clicks elsewhere only while the
        // owner is the foreground window.
        SetForegroundWindow(m_hWnd);
        // The chosen command comes back from the skinned menu and is posted once the menu is gone;
        // 0 means none was chosen.
        command = skinned.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, m_hWnd);
    }
    DestroyMenu(menu);
    if (command != 0) PostMessage(WM_COMMAND, command);
}

HMENU CGameFrame::CreateTrayMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, IDM_TRAY_ABOUT, "关于澄岚世界");
    AppendMenuA(menu, MF_STRING, IDM_TRAY_SHOW_HIDE, "显示/隐藏");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_TRAY_EXIT, "退出");
    return menu;
}

void CGameFrame::OnShadingChanged(int texture, bool repaint)
{
    // The option keeps the new texture, which OnCreate passes to LoadImages.
    g_GlobalOption.m_nTexture = texture;
    m_Background.LoadShading(texture);
    // LoadShading already marks the buffer dirty; repaint only adds the invalidation.
    if (repaint) MarkBackgroundDirty();
}

void CGameFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The maximised frame fills the work area. The minimum track size is 1024 × 720, or the work
    // area if smaller, e.g. 1024 × 700 on a 1366 × 700 work area.
    info->ptMaxPosition = {work.left, work.top};
    info->ptMaxSize = {RectWidth(work), RectHeight(work)};
    info->ptMinTrackSize = {std::min<LONG>(FRAME_MIN_WIDTH, RectWidth(work)),
                            std::min<LONG>(FRAME_MIN_HEIGHT, RectHeight(work))};
}

void CGameFrame::OnDisplayChange(int bitsPerPixel, int cx, int cy)
{
    // Repaints only when the background will be composed again.
    if (m_Background.OnDisplayChange(cx, cy, bitsPerPixel, IsMaximised(m_hWnd))) Invalidate();
}

LRESULT CGameFrame::OnNcHitTest(LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // lParam holds screen coordinates, but the zones are measured in client coordinates.
    ScreenToClient(m_hWnd, &point);
    RECT client = GetClientRect();
    FrameZone zone = HitFrameZone(point, client.right, client.bottom, IsMaximised(m_hWnd));
    // The caption band is client area: the frame drags and toggles itself.
    return zone == FrameZone::Caption ? HTCLIENT : LRESULT(zone);
}

bool CGameFrame::OnCaptionMouse(UINT msg, LPARAM lParam)
{
    // Only rows 0 to 75 react; lower clicks go on to the default handler.
    if (GET_Y_LPARAM(lParam) > FRAME_CAPTION_BOTTOM) return false;
    if (msg == WM_LBUTTONDBLCLK) {
        ToggleMaximised();
        return true;
    }
    // A maximised frame is not dragged, so the click falls through.
    if (IsMaximised(m_hWnd)) return false;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(m_hWnd, &point);
    // Sending WM_NCLBUTTONDOWN with HTCAPTION after the capture is released starts the system's
    // own move loop, as if a caption had been pressed.
    ReleaseCapture();
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    return true;
}

void CGameFrame::OnSize(UINT type, int cx, int cy)
{
    // Nothing changes while minimised, so the region and layout stay for the restore.
    if (type == SIZE_MINIMIZED) return;
    // The region is rebuilt for every new size, and SetWindowRgn takes ownership of it.
    SetWindowRgn(m_hWnd, m_Background.CreateWindowRegion(cx, cy), TRUE);
    m_btMaximize.SetCheck(type == SIZE_MAXIMIZED);
    RectifyControl(cx, cy);
}

// ---------------------------------------------------------------------------
// Painting

std::string CGameFrame::GetCaptionText()
{
    IViewItem* active = m_RoomSlots.GetActiveViewItem();
    if (active == &m_PlazaViewItem) {
        const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
        // Before logon, with user id 0, the plaza shows no caption.
        if (user.dwUserID == 0) return {};
        // The display name, the account in brackets and the decimal user id form the plaza
        // caption.
        return FormatText("%s[%s],数字ID[%ld]", std::string(FieldText(user.szDisplayName)).c_str(),
                          std::string(FieldText(user.szAccount)).c_str(), long(user.dwUserID));
    }
    // A room view shows its own title. An active view that is no held room, or that gives no
    // title, leaves the caption empty.
    IRoomViewShell* room = m_RoomSlots.FindHeldRoom(active);
    char title[IRoomViewShell::kRoomTitleSize] = {};
    if (room == nullptr || !room->GetRoomTitle(title, sizeof(title))) return {};
    return std::string(FieldText(title));
}

void CGameFrame::DrawCaption(HDC dc)
{
    std::string text = GetCaptionText();
    if (text.empty()) return;
    // The caption spans y 80 to 95 and ends 15 pixels left of the plaza tab; longer text is cut
    // with an ellipsis.
    RECT at = FrameCaptionRect(m_tabPlaza.GetControlRect().left);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kCaptionColour);
    HGDIOBJ old = SelectObject(dc, CSkinAttribute::m_DefaultFont.GetSafeHandle());
    DrawTextA(dc, text.c_str(), int(text.size()), &at, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
}

void CGameFrame::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(m_hWnd, &paint);
    PaintFrame(target, paint.rcPaint);
    EndPaint(m_hWnd, &paint);
}

void CGameFrame::PaintFrame(HDC target, const RECT& clip)
{
    RECT client = GetClientRect();
    // The buffer is prepared before the early return, so even an empty clip composes a grown or
    // dirty background.
    m_Background.Prepare(client.right, client.bottom);
    if (RectWidth(clip) <= 0 || RectHeight(clip) <= 0) return;
    // Drawn off screen over the clip box, in the client's coordinates.
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, RectWidth(clip), RectHeight(clip));
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    // E.g. a clip from (100, 200) to (300, 250) gives a 200 × 50 bitmap, and client point (100,
    // 200) lands on its pixel (0, 0).
    SetViewportOrgEx(memory, -clip.left, -clip.top, nullptr);
    m_Background.Paint(memory, clip);
    DrawCaption(memory);
    if (m_Banner.GetSafeHwnd() != nullptr) {
        RECT banner;
        ::GetWindowRect(m_Banner.GetSafeHwnd(), &banner);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&banner), 2);
        // The frame in the skin colour is drawn one pixel outside the banner's window.
        InflateRect(&banner, 1, 1);
        HBRUSH frame = CreateSolidBrush(GetSkinColor(2, 1));
        FrameRect(memory, &banner, frame);
        DeleteObject(frame);
    }
    // The GUI controls are drawn last, over the background, the caption and the banner's frame.
    m_GUIControl.OnDraw(memory, &clip);
    // The origin is reset so BitBlt reads the bitmap from its own (0, 0).
    SetViewportOrgEx(memory, 0, 0, nullptr);
    BitBlt(target, clip.left, clip.top, RectWidth(clip), RectHeight(clip), memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// ---------------------------------------------------------------------------
// Close flow

int CGameFrame::RunExitWindow()
{
    CDropWindow drop(m_hWnd);
    // The dialog is a local, so the pointer that FrontExitWindow uses lives only while DoModal
    // runs and is cleared before the return.
    m_pDropWindow = &drop;
    int result = int(drop.DoModal());
    m_pDropWindow = nullptr;
    return result;
}

void CGameFrame::FrontExitWindow()
{
    // Does nothing when no exit window is running.
    if (m_pDropWindow != nullptr) m_pDropWindow->BringToFront();
}

bool CGameFrame::IsUserLoggedOn()
{
    // User id 0 means nobody is logged on; ClearAccountRecord sets it back to 0.
    return g_GlobalUnits.GetLogonUserData().dwUserID != 0;
}

void CGameFrame::SaveOptions()
{
    g_GlobalOption.SaveOption();
}

void CGameFrame::TellFriendListUserLeaves()
{
    // Skipped when there is no companion manager.
    if (ICompanionManager* companions = g_GlobalUnits.GetCompanionManager()) companions->StopService();
}

void CGameFrame::EmptyServerList()
{
    CServerListManager& list = g_GlobalUnits.GetServerListManager();
    list.ResetList();
    list.ClearAllItems(false);
}

void CGameFrame::ClearAccountRecord()
{
    // Zeroes the whole logon record, user id and token included, which ends IsUserLoggedOn and
    // empties the plaza caption.
    std::memset(&g_GlobalUnits.GetLogonUserData(), 0, sizeof(tagLogonUserData));
}

void CGameFrame::CloseRoomsForEnd()
{
    // Once the window is gone, OnDestroy has already ended the rooms, so the destructor's call
    // returns here.
    if (!IsWindow()) return;
    // The rooms go first, while what they point into is still there: the
    // plaza (a child, destroyed after the frame's WM_DESTROY) empties the
    // server list they hold items of. Their posted releases die with the
    // window, so they are released here.
    m_RoomSlots.CloseAllRoomViewItems();
    m_RoomSlots.ReleaseRemovedRooms();
}

void CGameFrame::OnDestroy()
{
    CloseRoomsForEnd();
    // The chord is given back with the window, for whoever takes it next.
    m_BossKey.Change(0);
    // Hidden, with the tray icon removed, before the quit message.
    ShowWindow(SW_HIDE);
    m_TrayIcon.Evince(false);
    LeavePreTranslate();
    // Posts WM_QUIT, so the thread's message loop ends when it reaches it.
    PostQuitMessage(0);
}
