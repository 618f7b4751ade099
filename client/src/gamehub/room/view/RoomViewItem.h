#pragma once
// The window of one entered game room: a hidden child dialog of the main
// frame (template 105) until its logon completes and the frame gives it a
// tab. It keeps the window, its layout, painting and message routing, its
// tool bars, splitters, property panel and boxes, and hands each area to a
// part of its own:
//
//   CRoomSession      the connection's protocol (session/)
//   CRoomConnection   network.dll's socket, the room's IClientSocketSink
//   CRoomUsers        users and the user list, the room's IUserManagerSink
//   CRoomTables       the grid of tables, the room's ITableFrameSink
//   CRoomChat         the chat on the chat windows (CRoomChatControls)
//   CRoomGame         the game client and its block, the room's IChannelMessageSink
//   CRoomCompact      the compact list and tree, the room's ITreeCtrlSink
//   CRoomMatch        the match panel and its dialogs
//   CRoomCommands     the user menu and the room's commands
//   CRoomDialogCommands  the finders, the table rule, whisper and manager dialogs
//
// The session reaches the view and the parts through their sides
// (RoomSides.h). Boxes are never shown inside a socket or notification
// handler: they are queued and shown one at a time (RoomBoxQueue.h), and the
// answer is acted on only while the room is still held (CRoomHold).

#include "IMatchCommandSide.h"
#include "IRankTierManager.h"
#include "IRoomTribute.h"
#include "IRoomViewSide.h"
#include "PropWicket.h"
#include "RoomBoxQueue.h"
#include "RoomChatControls.h"
#include "RoomCommands.h"
#include "RoomCompact.h"
#include "RoomConnection.h"
#include "RoomGame.h"
#include "RoomLayout.h"
#include "RoomMatch.h"
#include "RoomRefresh.h"
#include "RoomSession.h"
#include "RoomTables.h"
#include "RoomTitle.h"
#include "RoomUsers.h"
#include "RoomViewShell.h"
#include "SignItemList.h"
#include "SkinDialog.h"
#include "SkinImage.h"
#include "SkinSplitter.h"
#include "SkinToolBar.h"
#include "ToolTipCtrl.h"

#include <memory>
#include <string>

class CRoomDialogCommands;

// The vertical splitter (1034): a bar with a button; the skin's collapsed
// bits are set while the right column is collapsed.
constexpr UINT kVerticalSplitterStyle = SPLIT_BUTTON;
constexpr UINT kSplitterCollapsedBits = 0x14;

class CRankTierManagerHelper : public CTempldateHelper<IRankTierManager> {
public:
    CRankTierManagerHelper()
        : CTempldateHelper<IRankTierManager>(IRankTierManager::kId, IRankTierManager::kVersion, "rankTier.dll",
                                             "CreateGameRankManager")
    {
    }
};

class CRoomViewItem : public CSkinDialog,
                      public IRoomViewShell,
                      public IRoomTribute,
                      private IRoomViewSide,
                      private IRoomChatSite,
                      private IMatchCommandSide,
                      private IRoomBoxHost {
public:
    explicit CRoomViewItem(IRoomFrame& frame);
    ~CRoomViewItem() override;

    // The hidden window from template 105, the frame's window its parent.
    bool CreateRoomWindow();
    // Taken before a modal loop, asked after it (RoomHold.h).
    CRoomHold HoldRoom() override;
    const CRoomBoxQueue& GetBoxes() const { return m_Boxes; }

    // For tests and scenes: what the room is made of.
    CRoomSession& GetSession() { return m_Session; }
    const std::string& GetShareName() const { return m_Game.GetShareName(); }
    const CSignItemList& GetSignItems() const { return m_SignItems; }
    CTinyTreeView& GetServerTree() { return m_Compact.GetServerTree(); }
    CTinyListServer& GetServerList() { return m_Compact.GetServerList(); }
    CTableFrame& GetTableFrame() { return m_Tables.GetTableFrame(); }
    CUserListView& GetUserListView() { return m_Users.GetUserListView(); }
    IClientUserManager& GetUserManager() { return m_Users.GetUserManager(); }
    CSkinRichEdit& GetChatMessage(int view) { return m_ChatControls.GetView(view); }
    bool IsChatHidden() const { return m_bChatHidden; }
    bool IsChatLayout() const { return m_bChatLayout; }
    const CSkinSplitter& GetVerticalSplitter() const { return m_VorSplitter; }
    const tagRoomLayout& GetLayout() const { return m_Layout; }
    // The dialogs the room's commands open (null before its initialisation).
    CRoomDialogCommands* GetDialogCommands() { return m_pDialogCommands.get(); }
    CSkinToolBar& GetRoomToolBar() { return m_RoomToolBar; }
    CSkinButton* GetChatButton(int button) { return m_ChatControls.GetButton(button); }
    CRoomCommands& GetCommands() { return m_Commands; }
    CGameClientLink& GetGameClientLink() { return m_Game.GetLink(); }
    CRoomChat& GetChat() { return m_Chat; }
    CRoomConnection& GetConnection() { return m_Connection; }
    CRoomUsers& GetUsers() { return m_Users; }
    CRoomTables& GetTables() { return m_Tables; }
    CRoomGame& GetGame() { return m_Game; }

    // The user menu on a user (a right click on his row or chair, a link in
    // the chat) at a screen point; false outside service or for a user gone.
    bool ShowUserMenu(IUserItem* user, int x, int y) { return m_Commands.ShowUserMenu(user, x, y); }

    // IUnknownEx: the room and, for the sinks its parts serve, those parts.
    bool IsValid() override { return true; }
    bool Release() override;
    void* QueryInterface(const IID& iid, DWORD version) override;
    // IViewItem, IRoomViewItem
    HWND GetWindowHandle() override { return m_hWnd; }
    bool IsRoomView() override { return true; }
    void CloseRoomView() override;
    const tagGameKindItem* GetKindRecord() override { return m_Session.GetKindRecord(); }
    const tagGameServerItem* GetServerRecord() override { return m_Session.GetServerRecord(); }
    // IRoomViewShell
    bool InitRoomViewItem(CListServer* server) override;
    void ReleaseServerItem(const CListServer* server) override { m_Session.ReleaseServerItem(server); }
    bool ConnectServer() override;
    bool GetRoomTitle(char* title, std::size_t size) override;
    bool UpdateUserRelation(BYTE relation, DWORD userId) override;
    void LayoutControls(int cx, int cy) override;
    bool ShowGameWindow(int showCommand) override { return m_Game.ShowGameWindow(showCommand); }
    bool IsGameClientRunning() override { return m_Game.IsGameClientRunning(); }
    WORD GetServerType() override { return m_Session.GetServerType(); }
    void SetLayoutOnce(bool done) override { m_bLayoutOnce = done; }
    bool GetLayoutOnce() override { return m_bLayoutOnce; }
    // IRoomTribute
    const tagRoomUserRecord* FindUserRecord(const char* name) override;
    bool SendData(WORD main, WORD sub, void* data, WORD size) override;
    bool SendData(WORD main, WORD sub) override { return m_Connection.SendHead(main, sub); }

    // The room's own operations after the dialog's.
    bool IsMatchRoom() override { return m_Session.IsMatchRoom(); }
    virtual void SetUserListRedraw(bool redraw);
    virtual const tagRoomUserRecord* GetUserRecordByID(DWORD userId) { return m_Users.FindUser(userId); }
    CGameOption* GetGameOption() const { return m_Session.GetGameOption(); }
    CServerOption* GetServerOption() const { return m_Session.GetServerOption(); }

    bool PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    // The room never ends like a dialog.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // IRoomViewSide (RoomViewSide.cpp); its boxes and logged-on user are
    // IMatchCommandSide's too.
    void ShowStatus(const char* text) override;
    void HideStatus() override;
    void PostBox(const tagRoomBox& box) override;
    void AskForTab() override;
    void AskToClose() override;
    void PostReconnect() override;
    void RepaintFrame() override;
    void ActivateRoom() override;
    const tagLogonUserData& GetLogonUserData() override;
    void SetLogonCity(DWORD cityIndex) override;
    void SetLogonCoins(DWORD coins) override;
    void DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind) override;
    void InvalidateTopStrip() override;
    // IRoomChatSite
    bool SendChatPacket(const void* data, WORD size) override;
    DWORD GetLocalUserID() override;
    DWORD GetChatTickCount() override { return ::GetTickCount(); }
    void PostNotice(const char* text) override;
    // IMatchCommandSide
    tagRoomFacts GetRoomFacts() override { return m_Session.GetRoomFacts(); }
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override
    {
        return m_Connection.SendPacket(main, sub, data, size);
    }
    // IRoomBoxHost (RoomViewSide.cpp)
    bool PostShowBox() override;
    int RunBox(const tagRoomBox& box) override;
    void OnBoxAnswer(const tagRoomBox& box, int answer) override;
    // An invitation posted in a session before this one: neither shown nor
    // answered.
    bool IsStaleInvitation(const tagRoomBox& box) const;

    // Dialog initialisation's parts.
    void CreateChildren();
    void CreateRoomToolBar();
    void CreateToolTips();
    // The parts' hooks into one another.
    void WireParts();
    // The finders, the table rule, the whisper and the manager dialogs
    // (RoomViewDialogs.cpp).
    void CreateDialogCommands();
    void OnTableRuleApplied(bool displayChanged);
    // InitRoomViewItem's steps; each failure writes its line.
    bool Fail(const char* test, int line);
    bool BindComponents(IUnknownEx* room);
    void LoadSignItems();
    std::string Res(const char* relative) const;
    // The room's own IUnknownEx (its first interface's).
    IUnknownEx& Unknown() { return *static_cast<IViewItem*>(this); }

    void OnChairClicked(WORD table, WORD chair);
    bool OnSetCursor(HWND window, UINT hitTest);
    void OnChatLayoutCommand(bool layoutMode);
    void OnSplitterNotify(UINT id, UINT code);
    void PaintCaption(HDC dc, const RECT& rect, const char* text);
    std::string RoomName() const;
    void Relayout();

    IRoomFrame& m_Frame;
    IRoomLobby& m_Lobby;
    // Lives as long as the room: a hold taken before a modal loop sees it
    // expire when the room is released inside the loop.
    const std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);

    CRankTierManagerHelper m_RankTierManager;
    CSignItemList m_SignItems;
    CRoomTitle m_RoomTitle;
    // The screen brought up to date once for a burst of packets; made before
    // the parts, which may be handed it.
    CRoomRefresh m_Refresh;

    // The parts, each with the side the session reaches it through; they
    // keep references to the sides and the session made after them.
    CRoomConnection m_Connection;
    CRoomUsers m_Users;
    CRoomTables m_Tables;
    CRoomChatControls m_ChatControls;
    CRoomChat m_Chat;
    CRoomCompact m_Compact;
    CRoomMatch m_Match;
    CRoomGame m_Game;
    CRoomCommands m_Commands;
    const tagRoomSides m_Sides;
    CRoomSession m_Session;
    std::unique_ptr<CRoomDialogCommands> m_pDialogCommands;

    CPropWicket m_PropWicket;
    CToolTipCtrl m_ToolTip;
    CSkinSplitter m_VorSplitter, m_TreeSplitter, m_ListSplitter;
    CSkinToolBar m_RoomToolBar;
    CSkinImage m_GroupImage;
    tagRoomSplitters m_Splitters;
    tagRoomLayout m_Layout;
    CRoomBoxQueue m_Boxes{*this};

    bool m_bInitDialog = false;
    bool m_bLayoutOnce = false;
    bool m_bChatHidden = false;
    bool m_bChatLayout = false;
    bool m_bClosed = false;
};
