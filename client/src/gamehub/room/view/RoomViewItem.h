#pragma once
// The window of one entered game room: a hidden child dialog of the main
// frame (template 105) until its logon completes and the frame gives it a
// tab. It owns its connection (network.dll's relay-capable socket), its
// users, user list, tables, compact tree, chat views, tool bars, match
// panel, property panel, the block it shares with its game client and its
// signs. What its connection says and what it does about it is CRoomSession
// (portable); this class is its windows and components (IRoomViewSide) and
// the interfaces the frame, the socket, the channel, the tables, the users
// and the compact tree reach it through.
//
// Boxes are never shown inside a socket or notification handler: they are
// queued and posted to the room (WM_ROOM_SHOW_BOX), and the answer is acted
// on only when the room still exists after the box.

#include "CardChange.h"
#include "CircusWnd.h"
#include "ClientUserManager.h"
#include "FramekitInterface.h"
#include "GameClientLink.h"
#include "IChannelMessageSink.h"
#include "IPCRecvCopyData.h"
#include "IRankTierManager.h"
#include "IRoomTribute.h"
#include "ITableFrame.h"
#include "ITreeCtrlSink.h"
#include "MatchCommands.h"
#include "PropWicket.h"
#include "RoomCommands.h"
#include "RoomChat.h"
#include "RoomLayout.h"
#include "RoomSession.h"
#include "RoomTitle.h"
#include "RoomViewShell.h"
#include "SignItemList.h"
#include "SkinButton.h"
#include "SkinComboBox.h"
#include "SkinDialog.h"
#include "SkinImage.h"
#include "SkinRichEdit.h"
#include "SkinSplitter.h"
#include "SkinToolBar.h"
#include "SocketInterface.h"
#include "TableFrame.h"
#include "TempldateHelper.h"
#include "TinyListServer.h"
#include "TinyTreeView.h"
#include "ToolTipCtrl.h"
#include "UserListView.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CDropButton;
class CRoomDialogCommands;

class CSeniorSocketHelper : public CTempldateHelper<IClientSocket> {
public:
    CSeniorSocketHelper()
        : CTempldateHelper<IClientSocket>(IClientSocket::kId, INTERFACE_VERSION, "network.dll", "CreateSeniorSocket")
    {
    }
};

class CRankTierManagerHelper : public CTempldateHelper<IRankTierManager> {
public:
    CRankTierManagerHelper()
        : CTempldateHelper<IRankTierManager>(IRankTierManager::kId, IRankTierManager::kVersion, "rankTier.dll",
                                             "CreateGameRankManager")
    {
    }
};

class CMessageProxyHelper : public CTempldateHelper<IMessageProxy> {
public:
    CMessageProxyHelper()
        : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "element.dll", "CreateMessageProxy")
    {
    }
};

class CRoomViewItem : public CSkinDialog,
                      public IRoomViewShell,
                      public IClientSocketSink,
                      public ITableFrameSink,
                      public IChannelMessageSink,
                      public IUserManagerSink,
                      public ITreeCtrlSink,
                      public IRoomTribute,
                      private IRoomViewSide,
                      private IGameClientRoom,
                      private IRoomChatSite {
public:
    explicit CRoomViewItem(IRoomFrame& frame);
    ~CRoomViewItem() override;

    // The hidden window from template 105, the frame's window its parent.
    bool CreateRoomWindow();

    // For tests and scenes: what the room is made of.
    CRoomSession& GetSession() { return m_Session; }
    const std::string& GetShareName() const override { return m_strShareName; }
    const CSignItemList& GetSignItems() const override { return m_SignItems; }
    CTinyTreeView& GetServerTree() { return m_ServerTree; }
    CTinyListServer& GetServerList() { return m_ServerList; }
    CTableFrame& GetTableFrame() { return m_TableFrame; }
    CUserListView& GetUserListView() { return m_UserListView; }
    CSkinRichEdit& GetChatMessage(int view) { return view == 0 ? m_ChatMessage : m_ChatMessage2; }
    bool IsChatHidden() const { return m_bChatHidden; }
    bool IsChatLayout() const { return m_bChatLayout; }
    // The dialogs the room's commands open (null before its initialisation).
    CRoomDialogCommands* GetDialogCommands() { return m_pDialogCommands.get(); }
    CSkinToolBar& GetRoomToolBar() { return m_RoomToolBar; }
    CSkinButton* GetChatButton(int button) { return button >= 0 && button < ChatButtonCount ? m_pChatButtons[button] : nullptr; }
    CRoomCommands& GetCommands() { return m_Commands; }
    // The room's users (also what its game client link reads).
    IClientUserManager& GetUserManager() override { return m_ClientUserManager; }
    // A room still alive by its serial (a posted message's check after a
    // modal loop, in which the frame may have released it).
    static bool IsAlive(std::uint64_t serial);
    std::uint64_t GetSerial() const { return m_Serial; }

    // The user menu on a user (a right click on his row or chair, a link in
    // the chat) at a screen point; false outside service or for a user gone.
    bool ShowUserMenu(IUserItem* user, int x, int y);
    // A line of plain text in both chat views.
    void InsertPlainLine(const char* text);
    CRoomChat& GetChat() { return m_Chat; }

    // IUnknownEx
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
    bool ShowGameWindow(int showCommand) override;
    bool IsGameClientRunning() override;
    WORD GetServerType() override { return m_Session.GetServerType(); }
    void SetLayoutOnce(bool done) override { m_bLayoutOnce = done; }
    bool GetLayoutOnce() override { return m_bLayoutOnce; }
    // IClientSocketSink
    bool OnSocketConnect(int error, const char* text, IClientSocket* socket) override;
    bool OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket* socket) override;
    bool OnSocketClose(IClientSocket* socket, bool closedByServer) override;
    // ITableFrameSink: taken up after the grid's handler (a seat may ask
    // for the table's password); the right click opens the user menu.
    void OnChairLeftClick(WORD table, WORD chair, DWORD reserved) override;
    void OnChairRightClick(WORD table, WORD chair, DWORD reserved) override;
    // IChannelMessageSink: the game client's messages, sender checked.
    bool OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender) override
    {
        return m_GameClientLink.OnChannelMessage(main, sub, data, size, sender);
    }
    CGameClientLink& GetGameClientLink() { return m_GameClientLink; }
    // IUserManagerSink
    void OnUserItemAdded(IUserItem* user) override;
    void OnUserItemChanged(IUserItem* user) override;
    void OnUserItemDeleted(IUserItem* user) override;
    // ITreeCtrlSink: only the double click acts (the room switch).
    bool OnTreeLeftClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    bool OnTreeRightClick(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    bool OnTreeDoubleClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override;
    bool OnTreeItemExpanding(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    bool OnQuickJoin(CListItem*, HTREEITEM, CSkinTreeCtrl*) override { return false; }
    // IRoomTribute
    const tagRoomUserRecord* FindUserRecord(const char* name) override;
    bool SendData(WORD main, WORD sub, void* data, WORD size) override;
    bool SendData(WORD main, WORD sub) override;

    // The room's own operations after the dialog's.
    virtual bool IsMatchRoom() { return m_Session.IsMatchRoom(); }
    virtual void SetUserListRedraw(bool redraw);
    virtual const tagRoomUserRecord* GetUserRecordByID(DWORD userId);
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
    // IRoomViewSide
    void ShowStatus(const char* text) override;
    void HideStatus() override;
    void PostBox(const tagRoomBox& box) override;
    void AskForTab() override;
    void AskToClose() override;
    void PostReconnect() override;
    void RepaintFrame() override;
    void ActivateRoom() override;
    tagLogonUserData& GetLogonUserData() override;
    void DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind) override;
    bool ConnectSocket(DWORD address, WORD port, std::string& failure) override;
    void CloseSocket() override;
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override;
    void InsertSystemLine(BYTE views, const char* text) override;
    void InsertNoticeLine(const char* markup) override;
    void InsertGiftLine(const char* markup) override;
    void ClearFirstChatView() override;
    bool ReceiveUserChat(const void* data, WORD size) override { return m_Chat.OnUserChat(data, size); }
    void ReloadSignItems() override;
    bool CreateTableFrame(const tagRoomConfig& config, bool hideIdentity) override;
    void DestroyTableFrame() override;
    WORD GetTableCount() override;
    WORD GetChairCount() override;
    void SetShowUsers(bool show) override;
    void SetTableLocked(WORD table, bool locked) override;
    void SetTablePlaying(WORD table, bool playing) override;
    void SetWatchCount(WORD table, WORD count) override;
    bool IsTablePlaying(WORD table) override;
    DWORD GetChairUserID(WORD table, WORD chair) override;
    void SetUserListColumns(const tagColumnBlock& columns, WORD serverType) override;
    const tagRoomUserRecord* FindUser(DWORD userId) override;
    const tagRoomUserRecord* GetLocalUser() override;
    void SetUserStatus(DWORD userId, BYTE status) override;
    void DeleteUserRow(DWORD userId) override;
    void DeleteUser(DWORD userId) override;
    void ClearUsers() override;
    void CompactSetCurrentServer(WORD serverId) override;
    void CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count) override;
    void CompactInsertServers(const tagGameServerItem* servers, std::size_t count) override;
    void CompactUpdateOnlines(const tagServerOnlineItem* onlines, std::size_t count) override;
    void CompactUpdateKindOnline(WORD kindId) override;
    void CompactDeleteServer(WORD kindId, WORD serverId) override;
    void CompactExpandKinds() override;
    void CompactClear() override;
    void CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode) override;
    void DestroyMatchPanel() override;
    void CreateCardDialog() override;
    void SetCardConnection(DWORD userId) override;
    void ShowCardOffer(WORD cards, std::int64_t beansPerCard) override;
    void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType) override;
    void SetMatchButton(WORD button, bool show, bool enable) override;
    void SetMatchPanelFlag(bool flag) override;
    void SetMatchPanelState(WORD first, WORD second) override;
    void RepaintMatchPanel() override;
    void StartGameClient() override;
    void StopGameClient() override;
    void SendToGameClient(WORD main, WORD sub) override;
    bool AddUserItem(const tagRoomUserRecord& record) override;
    void SetLocalUser(DWORD userId) override;
    void ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change) override;
    void SetUserRecord(const tagRoomUserRecord& record, bool row) override;
    void UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status) override;
    BYTE GetUserRelation(DWORD userId) override;
    bool IsEnterLeaveFiltered(const tagRoomUserRecord& user) override;
    void InsertMarkupLine(BYTE views, const char* markup) override;
    void InvalidateTopStrip() override;
    int GetUserCount() override { return m_ClientUserManager.GetUserCount(); }
    void SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher) override;
    void UpdateTableView(WORD table) override;
    ITableFrameView* GetTableFrameView() override;
    void EnsureVisibleTable(WORD table) override;
    void FlashChair(WORD table, WORD chair) override;
    void RedrawTables() override;
    bool AskTablePassword(CTablePassword& password) override;
    void CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count) override;
    bool SendToGame(WORD main, WORD sub, const void* data, WORD size) override;
    bool SendUserToGame(DWORD userId) override;
    enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& localSeat) override;
    tagSeat GetQueueSeat() override { return m_GameClientLink.GetQueueSeat(); }
    void ClearGameQueue() override { m_GameClientLink.ClearQueue(); }
    // IGameClientRoom
    HWND GetRoomWindow() override { return m_hWnd; }
    BYTE* GetShareBlock() override { return m_pShareMemory; }
    CRoomSession& GetRoomSession() override { return m_Session; }
    void SitDownFromGame(WORD table, WORD chair) override;
    void SetRelationFromGame(DWORD userId, BYTE relation) override;
    void OnMatchClientSeated() override;
    void OnMatchReEnrolAsked() override;
    void OnMatchClientClosed() override;
    void OnUserInvite(const tagUserInvite& invite) override { m_Commands.OnUserInvite(invite); }
    void OnUserSign(const tagUserSign& sign) override { m_Commands.OnUserSign(sign); }
    // IRoomChatSite
    bool SendChatPacket(const void* data, WORD size) override;
    DWORD GetLocalUserID() override;
    DWORD GetChatTickCount() override { return ::GetTickCount(); }

    // Dialog initialisation's parts.
    void CreateToolBars();
    void CreateChatBar();
    void CreateChildren();
    // InitRoomViewItem's steps; each failure writes its line.
    bool Fail(const char* test, int line);
    bool CreateShareBlock();
    void CloseShareBlock();
    void LoadSignItems();
    // The finders, the table rule, the whisper and the manager dialogs
    // (RoomViewDialogs.cpp).
    void CreateDialogCommands();
    void OnTableRuleApplied(bool displayChanged);
    void AttachChat();

    void ShowNextBox();
    void OnChairClicked(WORD table, WORD chair);
    void OnSplitterNotify(UINT id, UINT code);
    void PaintCaption(HDC dc, const RECT& rect, const char* text);
    std::string RoomName() const;
    IUserItem* FindUserItem(DWORD userId);


    IRoomFrame& m_Frame;
    CRoomSession m_Session;
    const std::uint64_t m_Serial;

    CSeniorSocketHelper m_ClientSocket;
    CRankTierManagerHelper m_RankTierManager;
    CMessageProxyHelper m_MessageHelper, m_MessageHelper2;
    CIPCRecvCopyData m_IPCRecvCopyData;
    CClientUserManager m_ClientUserManager;

    HANDLE m_hShareMemory = nullptr;
    BYTE* m_pShareMemory = nullptr;
    std::string m_strShareName;

    CCircusWnd m_CircusWnd;
    CPropWicket m_PropWicket;
    CCardChange m_CardChange;
    CMatchCommands m_MatchCommands;
    CTableFrame m_TableFrame;
    CToolTipCtrl m_ToolTip;
    CSkinSplitter m_VorSplitter, m_TreeSplitter, m_ListSplitter;
    CUserListView m_UserListView;
    CSkinComboBox m_ChatInput;
    CSkinRichEdit m_ChatMessage, m_ChatMessage2;
    CSkinToolBar m_RoomToolBar, m_ChatToolBar;
    CTinyTreeView m_ServerTree;
    CTinyListServer m_ServerList;
    CSkinImage m_GroupImage;
    CSkinButton* m_pChatButtons[ChatButtonCount] = {};
    CRoomChat m_Chat;

    CSignItemList m_SignItems;
    CRoomTitle m_RoomTitle;
    tagRoomSplitters m_Splitters;
    tagRoomLayout m_Layout;
    std::deque<tagRoomBox> m_Boxes;
    std::unique_ptr<CRoomDialogCommands> m_pDialogCommands;

    bool m_bInitDialog = false;
    bool m_bLayoutOnce = false;
    bool m_bChatHidden = false;
    bool m_bChatLayout = false;
    bool m_bClosed = false;
    // The local user, by id: his item goes back to the pool when he leaves.
    DWORD m_dwMeUserID = 0;
    bool m_bReEnrol = false;
    CGameClientLink m_GameClientLink{*this};

    CRoomCommands m_Commands{*this, *this, m_Frame, m_Session};
};
