#pragma once
// The lobby's main window (class "TaloriaLobby"): no system caption; it
// paints its own skinned border, title band, logo and shading from one
// background buffer, carries the portal and window buttons, the tab bar with
// the plaza tab and up to five room tabs, the banner and the tray icon, and
// shows one tab view at a time in its client area. It keeps the open rooms
// (CRoomViewSlots), enters rooms (CRoomEntry), answers the boss key
// (CBossKey) and carries out the close flow (CCloseFlow). The rooms reach it
// through IRoomFrame only (IRoomFrame.h).
//
// Messages that name a room (1034, 1035, the room tabs) act only on a room
// the frame holds: rooms post them and may be gone when one arrives. A room
// that leaves is released by a message the frame posts itself
// (WM_ROOM_VIEW_RELEASE), after what the room posted before; the frame's
// destruction closes and releases every room first of all.

#include "BossKey.h"
#include "CTLButton.h"
#include "CTLTabButton.h"
#include "CloseFlow.h"
#include "FrameBackground.h"
#include "GUIControl.h"
#include "IRoomFrame.h"
#include "PlazaViewItem.h"
#include "RoomEntry.h"
#include "RoomViewSlots.h"
#include "ServerListManager.h"
#include "SkinWicket.h"
#include "TrayUint.h"
#include "WebBrowser.h"
#include "Wnd.h"

#include <array>
#include <string>

constexpr const char* kLobbyWndClass = "TaloriaLobby";

// The tray icon's menu.
enum : unsigned {
    IDM_TRAY_ABOUT = 32780,
    IDM_TRAY_SHOW_HIDE = 32782,
    IDM_TRAY_EXIT = 32784,
};

class CDropWindow;

class CGameFrame : public CWnd,
                   public IRoomFrame,
                   private IRoomSlotsHost,
                   private ICloseFlowHost,
                   private IRoomEntryHost,
                   private IBossKeyHost {
public:
    CGameFrame();
    ~CGameFrame() override;

    // The window with the start's class and styles, hidden, 1024 × 720 in
    // the middle of the screen.
    bool CreateFrame();
    // true: the frame after logon, maximised, with the tray icon; false: the
    // login window again, frame and tray icon hidden.
    void ShowMainFrame(bool show);
    // The skin's tint changed (32868): the buffer is composed again.
    void MarkBackgroundDirty();
    void SetBackgroundDirty(bool dirty);

    // The client area's layout (nothing when cx or cy is 0).
    void RectifyControl(int cx, int cy);
    // The tab bar from the plaza tab's left edge x (the plaza's layout).
    void LayoutTabButtons(int x);
    // The tabs' texts, selections and visibility from the room slots.
    void UpdateTabButtons() override;
    void ActivatePlazaView();

    CPlazaViewItem& GetPlazaView() { return m_PlazaViewItem; }
    CRoomViewSlots& GetRoomViewSlots() { return m_RoomSlots; }
    bool ActiveRoomViewItem(const void* room) { return m_RoomSlots.ActiveRoomViewItem(room); }
    bool RemoveRoomViewItem(const void* room) { return m_RoomSlots.RemoveRoomViewItem(room); }
    bool CloseAllRoomViewItems() { return m_RoomSlots.CloseAllRoomViewItems(); }
    // The download of the room's game client.
    bool DownloadGameClient(const CListServer* server);

    // IRoomFrame, what a room may ask (GameFrameRooms.cpp). EnterRoom is the
    // server trees' too.
    HWND GetFrameWindow() override { return m_hWnd; }
    bool PostFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    IRoomViewShell* SearchRoomViewItem(WORD listTypeId, WORD kindId) override
    {
        return m_RoomSlots.SearchRoomViewItem(listTypeId, kindId);
    }
    bool ActiveRoomViewItem(IRoomViewShell* room) override { return m_RoomSlots.ActiveRoomViewItem(room); }
    bool IsRoomHeld(const IRoomViewShell* room) override { return m_RoomSlots.FindHeldRoom(room) != nullptr; }
    IRoomViewShell* EnterRoom(CListServer* server) override;
    bool CheckOtherRoomTypes(IRoomViewItem* skip) override { return m_RoomSlots.CheckOtherRoomTypes(skip); }
    void ShowTransitStatus(HWND owner, const char* text) override;
    void HideTransitStatus(HWND owner) override;
    bool IsTransitStatusShown() override;
    // The global server list; a test's frame answers with a list of its own.
    CServerListManager& GetServerList() override;
    void ReleaseServerItem(const CListServer* server) override;
    bool ShowTrayBalloon(const char* title, const char* text, UINT timeout) override;
    IRoomLobby& GetLobby() override;
    // The boss key's chord that works now; 0 for none.
    WORD GetBossKey() const { return m_BossKey.GetRegisteredCode(); }

    // What a test looks at.
    const CCTLTabButton& GetPlazaTab() const { return m_tabPlaza; }
    const CCTLTabButton& GetRoomTab(int slot) const { return m_tabRoom[size_t(slot)]; }
    const CCTLButton& GetButton(UINT id) const;
    const CFrameBackground& GetBackground() const { return m_Background; }
    const CTrayUint& GetTrayIcon() const { return m_TrayIcon; }
    HWND GetBannerWindow() const { return m_Banner.GetSafeHwnd(); }
    bool IsExitWindowRunning() const { return m_CloseFlow.IsExitWindowRunning(); }
    // The caption line's text for the shown view ("" when none).
    std::string GetCaptionText();
    // The tray icon's menu (the caller destroys it).
    static HMENU CreateTrayMenu();

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    bool PreTranslateMessage(MSG* msg) override;

    // The exit window, run modally; its answer. A test answers for it.
    virtual int RunExitWindow() override;
    // The system's browser on a portal page.
    virtual void OpenPortalPage(const std::string& address);
    // The about box, run modally.
    virtual void RunAboutBox();
    // A new room view with its hidden window (template 105, the frame its
    // parent), null when either fails: the rooms' factory (RoomViewFactory.h).
    IRoomViewShell* CreateRoomView() override;

private:
    // IRoomSlotsHost
    IViewItem* GetPlazaViewItem() override { return &m_PlazaViewItem; }
    void RectifyFrame() override;
    void HideConnectStatus(bool anyOwner) override;
    SIZE GetViewSize(HWND window) override;
    void PostRoomRelease(IRoomViewShell* room) override;
    // ICloseFlowHost
    void DropPressedControls() override { m_GUIControl.RestoreFocus(); }
    bool IsUserLoggedOn() override;
    void FrontExitWindow() override;
    void ShowLoginWindow() override { ShowMainFrame(false); }
    void CloseAllRooms() override { m_RoomSlots.CloseAllRoomViewItems(); }
    void HideUserPicture() override { m_PlazaViewItem.ShowUserPicture(false); }
    void SaveOptions() override;
    void TellFriendListUserLeaves() override;
    void EmptyServerList() override;
    void ClearTrayBalloon() override { m_TrayIcon.Liquid(); }
    void ClearAccountRecord() override;
    void DestroyFrame() override { DestroyWindow(); }
    // IRoomEntryHost (GameFrameRooms.cpp)
    bool IsLoggedOn() override { return IsUserLoggedOn(); }
    void ReleaseControls() override { m_GUIControl.RestoreFocus(); }
    int ShowMessage(const char* text, const char* caption, UINT style) override;
    CListServer* FindServerItem(WORD kindId, WORD serverId) override;
    bool ReadClientVersion(const char* program, DWORD& ms, DWORD& ls) override;
    bool DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) override;
    void DestroyRoomView(IRoomViewShell* room) override;
    void ShowConnectStatus(IRoomViewShell* room, const char* text) override;
    // IBossKeyHost (GameFrameRooms.cpp; ShowMessage above)
    bool RegisterBossKey(WORD code) override;
    void UnregisterBossKey() override;
    bool IsFrameVisible() override;
    void HideFrame() override;
    void ShowFrame() override;

    void CreateControls();
    // Every room closed and released, before the window and the plaza go.
    void CloseRoomsForEnd();
    void OnTabCommand(int slot, UINT code);
    void OnTrayNotify(UINT mouseMessage);
    void OnShadingChanged(int texture, bool repaint);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDisplayChange(int bitsPerPixel, int cx, int cy);
    LRESULT OnNcHitTest(LPARAM lParam);
    bool OnCaptionMouse(UINT msg, LPARAM lParam);
    void ToggleMaximised();
    void ShowOrHide(bool restoreWhenMinimised);
    void DrawCaption(HDC dc);
    // The frame's picture under clip (client coordinates) into target.
    void PaintFrame(HDC target, const RECT& clip);

    HICON m_hIcon = nullptr;
    CFrameBackground m_Background;
    CGUIControl m_GUIControl;
    CCTLButton m_btMinimize, m_btMaximize, m_btClose, m_btSkinColor;
    std::array<CCTLButton, FRAME_PORTAL_BUTTONS> m_btPortal;
    CCTLTabButton m_tabPlaza;
    std::array<CCTLTabButton, FRAME_ROOM_TABS> m_tabRoom;
    CTrayUint m_TrayIcon;
    CWebBrowser m_Banner;
    CSkinWicket m_SkinWicket;
    CPlazaViewItem m_PlazaViewItem;
    CRoomViewSlots m_RoomSlots;
    CRoomEntry m_RoomEntry;
    CBossKey m_BossKey;
    CCloseFlow m_CloseFlow;
    CDropWindow* m_pDropWindow = nullptr;  // while the exit window runs
    bool m_bCreated = false;               // WM_CREATE reached this object
};
