/*
 * Implements the room view: a skinned dialog that owns the room's parts (connection, users,
 * tables, chat, compact tree, match panel, game link, commands, session) and wires them to one
 * another. The constructor gives parts references to each other and lambdas over this, and
 * WireParts routes the user, table and refresh events between them. CreateRoomWindow runs
 * OnInitDialog, which builds the child windows, and InitRoomViewItem binds the components and the
 * session's records. QueryInterface answers the room's own interfaces and hands out the socket,
 * table, channel and user-manager sinks of the parts that serve them. CloseRoomView tears the
 * parts down once, closing the socket and the game link before the tables and users are destroyed.
 */
#include "RoomViewItem.h"

#include "FailureLog.h"
#include "GlobalOption.h"
#include "IRoomLobby.h"
#include "IRoomServerList.h"
#include "IniFile.h"
#include "ListServer.h"
#include "MatchDialogIds.h"
#include "RoomDialogCommands.h"
#include "RoomTemplateIds.h"
#include "WindowMessages.h"

namespace {

// Command ids the dialog would end on: the room ignores them.
constexpr UINT kLastDialogCommand = 7;

// What the game part reads of the room's records and configuration.
tagGameRoomFacts GameFactsOf(const CRoomSession& session, IRoomTablesSide& tables)
{
    // The records and configuration are read fresh at each call, so the game part sees what the
    // session holds at that moment.
    tagGameRoomFacts facts;
    facts.pServer = session.GetServerRecord();
    facts.pKind = session.GetKindRecord();
    facts.wServerAttrib = session.GetServerAttrib();
    facts.bMatchRoom = session.IsMatchRoom();
    facts.Context.wServerType = session.GetServerType();
    facts.Context.dwTableParam = session.GetTableParam();
    facts.Context.wChairCount = tables.GetChairCount();
    facts.Context.bHideIdentity = session.IsHideIdentity();
    facts.Context.bTrusteeWait = session.IsTrusteeWait();
    return facts;
}

}  // namespace

// The lambdas handed to m_Game and m_Commands read m_Session and m_Tables only when they are
// called, not while the parts are being built.
CRoomViewItem::CRoomViewItem(IRoomFrame& frame)
    : CSkinDialog(IDD_ROOM_VIEW), m_Frame(frame), m_Lobby(frame.GetLobby()),
      m_Connection(Unknown()),
      m_Users(Unknown(), m_Lobby),
      m_Tables(Unknown(), *this, m_Users, m_Lobby),
      m_Chat(*this, m_Lobby),
      m_Compact(*this, frame),
      m_Match(*this, static_cast<IMatchCommandSide&>(*this), frame, m_Connection, m_Lobby),
      m_Game(Unknown(), tagRoomGameLinks{this, &frame, &m_Lobby, [this] { return GameFactsOf(m_Session, m_Tables); },
                                         [this] { return HoldRoom(); }, &m_Users, &m_Match, &m_Connection,
                                         &m_SignItems}),
      m_Commands(tagRoomCommandLinks{this, static_cast<IRoomViewSide*>(this), &m_RoomToolBar, &m_Users, &m_Tables,
                                     &m_Chat, &m_Connection, &m_Game, &m_Boxes, &m_SignItems, &m_Lobby,
                                     [this] { return HoldRoom(); }, [this] { return m_Session.GetRoomFacts(); }},
                 frame),
      m_Sides{*this, m_Connection, m_Chat, m_Tables, m_Users, m_Compact, m_Match, m_Game, m_Commands},
      m_Session(m_Sides, frame, m_Lobby.GetOptions(), &m_Refresh)
{
    // The hooks and refresh flushes are set once every part exists, because their lambdas reach
    // across parts.
    WireParts();
}

CRoomViewItem::~CRoomViewItem()
{
    // CloseRoomView runs the same teardown as an explicit close; its m_bClosed flag turns a second
    // run into a no-op.
    CloseRoomView();
    m_PropWicket.DestroyWnd();
    m_Game.CloseShareBlock();
    m_SignItems.Clear();
}

bool CRoomViewItem::CreateRoomWindow()
{
    // The frame's window becomes the dialog's parent. A false result here makes CreateRoomViewItem
    // release the room.
    m_parent = m_Frame.GetFrameWindow();
    return CDialog::Create(m_parent);
}

bool CRoomViewItem::Release()
{
    // The room deletes itself. Each CRoomPartSink forwards Release here, so releasing any sink the
    // room handed out ends the whole room.
    delete this;
    return true;
}

void* CRoomViewItem::QueryInterface(const IID& iid, DWORD version)
{
    // Versions that InterfaceVersionCheck rejects get no interface at all.
    if (!InterfaceVersionCheck(version, INTERFACE_VERSION)) return nullptr;
    // In the room's order; the sinks are its parts'.
    const struct {
        const GUID& id;
        void* served;
    } served[] = {
        {IViewItem::kId, static_cast<IViewItem*>(this)},
        {IRoomTribute::kId, static_cast<IRoomTribute*>(this)},
        {IRoomViewItem::kId, static_cast<IRoomViewItem*>(this)},
        {ITableFrameSink::kId, m_Tables.GetSink()},
        {IClientSocketSink::kId, m_Connection.GetSink()},
        {IChannelMessageSink::kId, m_Game.GetSink()},
        {IUserManagerSink::kId, m_Users.GetSink()},
        {IUnknownEx::kId, static_cast<IViewItem*>(this)},
    };
    // The first matching id wins and an unknown id gives null. IUnknownEx is answered with the
    // IViewItem pointer, so both give the same address.
    for (const auto& entry : served)
        if (SameInterfaceId(iid, entry.id)) return entry.served;
    return nullptr;
}

CRoomHold CRoomViewItem::HoldRoom()
{
    // The session mark is read through the lambda whenever the hold asks, not fixed when the hold
    // is made.
    return CRoomHold(m_Life, &m_Frame, this, [this] { return m_Session.GetSessionMark(); });
}

std::string CRoomViewItem::Res(const char* relative) const
{
    // The relative path is joined to the resource directory as it is; every caller's path starts
    // with a backslash.
    return m_Lobby.GetResDirectory() + relative;
}

// ---------------------------------------------------------------------------
// Dialog initialisation

BOOL CRoomViewItem::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // A tab view: no rounded corners, the whole client area is the room's.
    SetWindowRgn(m_hWnd, nullptr, FALSE);
    m_GroupImage.LoadFromFile(Res("\\room\\Group_button.bmp").c_str());
    CreateChildren();
    CreateRoomToolBar();
    m_ChatControls.CreateChatBar(m_hWnd, m_Lobby.GetResDirectory());
    // The room opens in the account's chat layout.
    m_bChatLayout = IsChatUnderTables(m_Lobby.GetOptions().m_UserProfile.m_nLayoutMode);
    // ApplyChatLayout runs only for the under-tables layout; with any other flag the bar stays as
    // CreateChatBar made it.
    if (m_bChatLayout) m_ChatControls.ApplyChatLayout(true, m_Lobby.GetResDirectory());
    m_Compact.InitTree();
    // CreateDialogCommands reads m_hWnd, so it runs once the dialog window exists.
    // m_pDialogCommands stays null until then, and the hooks and handlers check for that.
    CreateDialogCommands();
    // The tool tips find the chat bar's buttons by id, so they must come after CreateChatBar.
    CreateToolTips();
    m_ChatControls.InitWindows();
    CUserListView& list = m_Users.GetUserListView();
    // Both the list's background and its text background are set to white.
    list.SendMessage(LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    list.SendMessage(LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
    list.InitUserList();
    list.SetListDisplay(m_Lobby.GetOptions().m_UserProfile.m_ListDisplay);
    m_PropWicket.CreateProp(m_hWnd, static_cast<IViewItem*>(this), Res("\\prop").c_str());
    m_bInitDialog = true;
    return TRUE;
}

void CRoomViewItem::CreateChildren()
{
    const RECT none{0, 0, 0, 0};
    // Every child starts with an empty rectangle and gets its place from the room's layout.
    m_VorSplitter.Create(kVerticalSplitterStyle, none, m_hWnd, IDC_ROOM_VERTICAL_SPLITTER);
    m_TreeSplitter.Create(SPLIT_HORIZONTAL, none, m_hWnd, IDC_ROOM_TREE_SPLITTER);
    m_ListSplitter.Create(SPLIT_HORIZONTAL, none, m_hWnd, IDC_ROOM_LIST_SPLITTER);
    for (CSkinSplitter* splitter : {&m_VorSplitter, &m_TreeSplitter, &m_ListSplitter}) splitter->EnableTrack(true);
    // The dialog's own font is passed on to the compact tree and the user list.
    const WPARAM dialogFont = ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    m_Compact.Create(m_hWnd, dialogFont);
    CUserListView& list = m_Users.GetUserListView();
    list.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL, none, m_hWnd, IDC_ROOM_USER_LIST);
    // The list hands its font on to its header, whose titles clip in the system's face as the tree's text does.
    list.SendMessage(WM_SETFONT, dialogFont, FALSE);
    m_ChatControls.CreateViews(m_hWnd);
}

void CRoomViewItem::CreateRoomToolBar()
{
    m_RoomToolBar.LoadBackImage(Res("\\room\\Toolbar\\bg.bmp").c_str(), false);
    // Without the tool bar window no items are added; the background image is loaded either way.
    if (!m_RoomToolBar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_hWnd)) return;
    m_RoomToolBar.SetItemSpace(4);
    m_RoomToolBar.SetMargins(0, 0, 4, 0);
    m_RoomToolBar.SetAlignMode(TOOL_ALIGN_RIGHT);
    const struct {
        UINT id;
        const char* image;
    } items[] = {
        {IDC_ROOM_TOOL_CLOSE, "\\room\\Toolbar\\Close_button.bmp"},
        {IDC_ROOM_TOOL_GREEN_CHANNEL, "\\room\\Toolbar\\Green_Channel_button.bmp"},
        {IDC_ROOM_TOOL_SET, "\\room\\Toolbar\\Set_button.bmp"},
        {IDC_ROOM_TOOL_FIND_USER, "\\room\\Toolbar\\Find_user_button.bmp"},
        {IDC_ROOM_TOOL_SEARCH_CHAIR, "\\room\\Toolbar\\Search_chair.bmp"},
        {IDC_ROOM_TOOL_JOIN, "\\room\\Toolbar\\Join_button.bmp"},
    };
    // Each image path goes through Res, so it is read from the resource directory.
    for (const auto& item : items) m_RoomToolBar.AddToolItem(int(item.id), 4, Res(item.image).c_str(), "", 0);
}

void CRoomViewItem::CreateToolTips()
{
    // If the tool tip window cannot be made, no button gets a tip.
    if (!m_ToolTip.Create(this)) return;
    m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    for (int i = 0; i < ChatButtonCount; ++i) {
        HWND button = ::GetDlgItem(m_hWnd, int(CRoomChatControls::ButtonId(i)));
        // Buttons the chat bar did not create are skipped instead of being given a tip for a null
        // window.
        if (button == nullptr) continue;
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        // TTF_IDISHWND makes uId the button's handle, and TTF_SUBCLASS lets the tool tip see the
        // button's mouse messages without relaying them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_hWnd;
        tool.uId = UINT_PTR(button);
        // TOOLINFOA's text field is not const, so the static tip text is cast to fit it.
        tool.lpszText = const_cast<char*>(CRoomChatControls::ButtonTip(i));
        m_ToolTip.AddTool(&tool);
    }
}

void CRoomViewItem::WireParts()
{
    // The socket's events go to the session, made after the connection.
    m_Connection.SetEvents(&m_Session);
    // The user list's arrivals, changes and departures reach the match
    // panel, the open finder and the grid.
    tagRoomUserHooks& users = m_Users.Hooks();
    // Both an arrival and a change hand the user's record to the match commands.
    users.Arrived = [this](IUserItem* user) { m_Match.GetCommands().OnUserRecord(*user->GetUserRecord()); };
    users.Changed = [this](IUserItem* user) {
        m_Match.GetCommands().OnUserRecord(*user->GetUserRecord());
        // The dialogs exist only between OnInitDialog and CloseRoomView, so these hooks skip them
        // whenever m_pDialogCommands is null.
        if (m_pDialogCommands != nullptr) m_pDialogCommands->UpdateUserItem(user);
    };
    users.Leaving = [this](IUserItem* user) {
        // The session, the dialogs and the tables all get the leaving user within this one hook,
        // in that order.
        m_Session.OnUserLeft(*user->GetUserRecord());
        if (m_pDialogCommands != nullptr) m_pDialogCommands->DeleteUserItem(user);
        m_Tables.RemoveUser(user);
    };
    users.ColumnsSet = [this](const tagColumnItem* columns, WORD count) {
        if (m_pDialogCommands != nullptr) m_pDialogCommands->SetColumnData(columns, count);
    };
    // A packet's data work is done at once; the list, the chat views, the
    // grid's cells, the compact tree and the server lists' counts are brought
    // up to date on screen once a burst of packets.
    m_Refresh.Bind(&m_hWnd);
    // The flushes run in the order they were added. Only the chat views use the whole flag.
    m_Refresh.AddFlush([this](bool) { m_Users.FlushList(); });
    m_Refresh.AddFlush([this](bool whole) { m_Chat.FlushViews(whole); });
    m_Refresh.AddFlush([this](bool) { m_Tables.GetTableFrame().FlushCells(); });
    // The counts go into the compact tree too: it is drawn after them.
    m_Refresh.AddFlush([this](bool) { m_Session.FlushOnlineCounts(); });
    m_Refresh.AddFlush([this](bool) { m_Compact.GetServerTree().FlushDrawing(); });
    // A stale signal only asks m_Refresh for a pass; the screen is brought up to date at the next
    // flush.
    users.ListStale = [this] { m_Refresh.Want(); };
    m_Chat.ViewsStale = [this] { m_Refresh.Want(); };
    m_Tables.GetTableFrame().CellsStale = [this] { m_Refresh.Want(); };
    m_Compact.GetServerTree().DrawingStale = [this] { m_Refresh.Want(); };
    tagRoomTableHooks& tables = m_Tables.Hooks();
    // When the tables are made, the room lays its children out again.
    tables.Made = [this] { Relayout(); };
    tables.UserMenu = [this](IUserItem* user, POINT at) { ShowUserMenu(user, at.x, at.y); };
    // The user menu's commands that sit, watch and chat.
    tagUserCommandHooks& commands = m_Commands.Hooks();
    commands.SitDown = [this](WORD table, WORD chair) { return m_Session.SitDown(table, chair); };
    commands.LookOn = [this](WORD table, WORD chair) { return m_Session.LookOn(table, chair); };
    commands.SetChatTarget = [this](DWORD userId) {
        // A user id of 0 clears the chat target.
        m_Chat.SetChatTarget(userId != 0 ? m_Users.FindUser(userId) : nullptr);
    };
    commands.ChatLayout = [this](bool layoutMode) { OnChatLayoutCommand(layoutMode); };
    // The commands read the layout flag back from m_bChatLayout, which OnInitDialog and
    // OnChatLayoutCommand set.
    commands.IsChatLayout = [this] { return m_bChatLayout; };
    commands.SendChatAction = [this](const std::string& text, DWORD userId) {
        m_Chat.SendChatAction(text.c_str(), userId);
    };
}

// ---------------------------------------------------------------------------
// Binding the room

bool CRoomViewItem::Fail(const char* test, int line)
{
    // The test text and the given number are logged only while the window exists. Fail always
    // returns false, so callers can return Fail(...) directly.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) AppendFailureLog(FormatRoomLogLine(test, line).c_str());
    return false;
}

bool CRoomViewItem::InitRoomViewItem(CListServer* server)
{
    // Unknown() becomes the sink of the socket, the user manager and the channel receiver;
    // QueryInterface then hands each of them its part's sink.
    if (!BindComponents(&Unknown())) return false;
    // The session binds the records first: the block's name is made of them.
    if (!m_Session.Bind(server)) return false;
    if (!m_Game.CreateShareBlock()) return Fail("m_hShareMemory==NULL||GetLastError()==ERROR_ALREADY_EXISTS", 1954);

    // A program name that names no plain folder gives no level file.
    const std::string folder = m_Session.GetGameFolder();
    const std::string levelFile = m_Lobby.GetWorkDirectory() + "\\" + folder + "\\GameRank.XML";
    // An empty folder fails before LoadLevelFile is tried, and both cases are logged with the same
    // test. For a folder named Chess, the file is the work directory + "\Chess\GameRank.XML".
    if (folder.empty() || !m_RankTierManager->LoadLevelFile(levelFile.c_str()))
        return Fail("m_RankTierManager->LoadLevelFile(szLevelFile)==false", 1982);
    // Sign items load last, and their file's load result is not checked here.
    LoadSignItems();
    return true;
}

bool CRoomViewItem::BindComponents(IUnknownEx* pIUnknownEx)
{
    // The steps run in order and stop at the first failure, each logged with its own test text and
    // number.
    CSeniorSocketHelper& socket = m_Connection.GetSocketHelper();
    if (!socket.CreateInstance()) return Fail("!m_ClientSocket.CreateInstance()", 1888);
    if (!m_RankTierManager.CreateInstance()) return Fail("!m_RankTierManager.CreateInstance()", 1893);
    if (!socket->SetSocketSink(pIUnknownEx)) return Fail("!m_ClientSocket->SetSocketSink(pIUnknownEx)", 1898);
    if (!m_Users.GetUserManager().SetUserManagerSink(pIUnknownEx))
        return Fail("!m_ClientUserManager.SetUserManagerSink(pIUnknownEx)", 1903);
    if (!m_Game.GetReceiver().SetChannelMessageSink(pIUnknownEx))
        return Fail("!m_IPCRecvCopyData.SetChannelMessageSink(pIUnknownEx)", 1908);
    CMessageProxyHelper& first = m_ChatControls.GetProxy(0);
    CMessageProxyHelper& second = m_ChatControls.GetProxy(1);
    if (!first.CreateInstance()) return Fail("!m_MessageHelper.CreateInstance()", 1913);
    if (!second.CreateInstance()) return Fail("!m_MessageHelper2.CreateInstance()", 1918);
    if (!first->SetRichEditHwnd(&m_ChatControls.GetView(0)))
        return Fail("!m_MessageHelper->SetRichEditHwnd(&m_ChatMessage)", 1923);
    if (!second->SetRichEditHwnd(&m_ChatControls.GetView(1)))
        return Fail("!m_MessageHelper2->SetRichEditHwnd(&m_ChatMessage2)", 1928);
    // The list and the tables share the rank tier interface, which exists only after
    // CreateInstance above has succeeded.
    m_Users.GetUserListView().SetRankTierManager(m_RankTierManager.GetInterface());
    m_Tables.SetRankTierManager(m_RankTierManager.GetInterface());
    const CGlobalOption& options = m_Lobby.GetOptions();
    tagChatFormat format{};
    format.crBracket = options.m_crMsgName;
    format.dwFormatValue = options.m_crMsgSysHead;
    format.crSystem = options.m_crMsgSysString;
    // Both chat views get the same default format, taken from the global options' message colours.
    first->SetDefaultFormat(&format);
    second->SetDefaultFormat(&format);
    // The chat part is attached last, after both proxies are bound to their views.
    m_Chat.Attach(m_ChatControls.Windows(this, &m_Users.GetUserManager(), &m_Users.GetUserListView()));
    return true;
}

void CRoomViewItem::LoadSignItems()
{
    CIniFile file;
    file.Load(Res("\\sign\\item.ini").c_str());
    m_SignItems.Load(file);
}

bool CRoomViewItem::ConnectServer()
{
    // Connect fills in the failure text, but only the result reaches the caller.
    std::string failure;
    return m_Session.Connect(failure);
}

// ---------------------------------------------------------------------------
// The room's end

void CRoomViewItem::CloseRoomView()
{
    // A second call returns at once, so the destructor can run this after an explicit close.
    if (m_bClosed) return;
    m_bClosed = true;
    // The dialogs go first; after that the hooks see a null pointer and skip them.
    m_pDialogCommands.reset();
    m_Connection.CloseSocket();
    m_Game.Close();
    m_Compact.Close();
    // The window checks let this teardown run from the destructor after the window is already
    // gone.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) m_PropWicket.DestroyWnd();
    m_Match.Close();
    m_Tables.DestroyTableFrame();
    m_Users.DeleteAllUserItems();
    if (m_hWnd != nullptr) m_Frame.HideTransitStatus(m_hWnd);
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

// ---------------------------------------------------------------------------
// What the frame asks

bool CRoomViewItem::GetRoomTitle(char* title, std::size_t size)
{
    // Format returns false without a kind record, so *kind below is reached only when a record
    // exists.
    const tagGameKindItem* kind = m_Session.GetKindRecord();
    if (!CRoomTitle::Format(kind, m_Session.GetServerRecord(), title, size)) return false;
    // TakeLogLines gives lines only when the title changed, so repeated paints log a title once.
    for (const std::string& line : m_RoomTitle.TakeLogLines(*kind, title)) AppendFailureLog(line.c_str());
    return true;
}

bool CRoomViewItem::UpdateUserRelation(BYTE relation, DWORD userId)
{
    // If the relation cannot be set, nothing else happens.
    if (!m_Users.SetUserRelation(userId, relation)) return false;
    // Only the detest relation adds a system line to both chat views, naming the user by nickname
    // and name.
    if (relation == RELATION_DETEST) {
        const tagRoomUserRecord* record = m_Users.FindUser(userId);
        char text[256];
        std::string nickname(FieldText(record->szNickname)), name(FieldText(record->szName));
        snprintf(text, sizeof(text), "%s[ %s ] 设置为厌恶玩家，系统将屏蔽他的一切聊天消息", nickname.c_str(), name.c_str());
        m_Chat.InsertSystemLine(kChatViewBoth, text);
    }
    return true;
}

// ---------------------------------------------------------------------------
// IRoomTribute and the room's own operations

const tagRoomUserRecord* CRoomViewItem::FindUserRecord(const char* name)
{
    // A null name asks for the local user.
    if (name == nullptr) return m_Users.GetLocalUser();
    IUserItem* user = m_Users.FindUserByName(name);
    return user != nullptr ? user->GetUserRecord() : nullptr;
}

bool CRoomViewItem::SendData(WORD main, WORD sub, void* data, WORD size)
{
    return m_Connection.SendPacket(main, sub, data, size);
}

void CRoomViewItem::SetUserListRedraw(bool redraw)
{
    // redraw becomes WM_SETREDRAW's wParam: false stops the list repainting until true is sent.
    m_Users.GetUserListView().SendMessage(WM_SETREDRAW, redraw, 0);
}

// ---------------------------------------------------------------------------
// Messages

bool CRoomViewItem::PreTranslateMessage(MSG* msg)
{
    // Escape never ends the room.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
        return true;
    return CSkinDialog::PreTranslateMessage(msg);
}

LRESULT CRoomViewItem::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCHITTEST: return HTCLIENT;  // no caption to drag, no close box
    case WM_SETCURSOR:
        // OnSetCursor takes only the layout button; every other cursor goes to the base dialog.
        if (!OnSetCursor(HWND(wParam), LOWORD(lParam))) return CSkinDialog::WindowProc(msg, wParam, lParam);
        return TRUE;
    case WM_LBUTTONUP:
    // Mouse moves and left-button releases skip the skin dialog's handler and go straight to
    // CDialog.
    case WM_MOUSEMOVE: return CDialog::WindowProc(msg, wParam, lParam);
    case WM_COPYDATA: return m_Game.GetReceiver().OnCopyData(wParam, lParam) ? TRUE : FALSE;
    case WM_ROOM_RECONNECT: m_Session.OnReconnect(); return 0;
    case WM_ROOM_SHOW_BOX: m_Boxes.ShowNext(); return 0;
    case WM_ROOM_MESSAGE_PREVIEW:
        if (m_pDialogCommands != nullptr) m_Chat.InsertNoticeLine(m_pDialogCommands->GetManagerMessageText().c_str());
        return 0;
    case WM_ROOM_CHAIR_CLICK: OnChairClicked(WORD(wParam), WORD(lParam)); return 0;
    case WM_ROOM_GAME_STARTED: m_Game.GetLink().OnProcessStarted(DWORD(wParam)); return 0;
    case WM_TIMER:
        // The refresh timer is tried first. Any timer that is neither the refresh nor the game
        // window's goes to the base dialog.
        if (m_Refresh.OnTimer(wParam)) return 0;
        if (wParam != CGameClientLink::kTimerGameWindow) return CSkinDialog::WindowProc(msg, wParam, lParam);
        m_Game.GetLink().OnTimer();
        return 0;
    case WM_MATCH_ENROL: m_Match.OnEnrolMessage(wParam, lParam); return 0;
    case WM_USERMENU_SIGN:
    case WM_USERMENU_BUTTON: m_Commands.OnMessage(msg, wParam, lParam); return 0;
    case WM_EXPRESSION_CHOSEN:
    case WM_ROOM_CHAT_MENU:
    case WM_ROOM_CHAT_LINK_MENU: m_Chat.OnMessage(msg, wParam, lParam); return 0;
    case WM_ROOM_TREE_SWITCH: {
        // The two WORDs in wParam and lParam go to SearchServerItem; if no item is found, the
        // message is ignored.
        CListServer* server = m_Frame.GetServerList().SearchServerItem(WORD(wParam), WORD(lParam));
        if (server != nullptr) m_Session.OnTreeDoubleClick(server);
        return 0;
    }
    default: return CSkinDialog::WindowProc(msg, wParam, lParam);
    }
}

bool CRoomViewItem::OnCommand(UINT id, UINT code, HWND control)
{
    // Cancelling the transit status is handled before any other command.
    if (id == IDM_TRANSIT_CANCEL) {
        m_Session.OnCancel();
        return true;
    }
    // Handlers are tried in a fixed order, and the first that takes the id ends the search, so the
    // dialogs see an id before the quick join and the other checks.
    if (m_pDialogCommands != nullptr && m_pDialogCommands->OnCommand(id)) return true;
    if (id == IDC_ROOM_TOOL_JOIN || id == IDM_ROOM_QUICK_JOIN) {
        m_Session.QuickJoin();
        return true;
    }
    // The standard dialog ids 1 to 7, such as IDOK from Enter and IDCANCEL, are swallowed, so the
    // dialog never ends on them.
    if (id >= 1 && id <= kLastDialogCommand) return true;
    if (id == IDM_MATCH_CARD_EXCHANGE) {
        m_Match.OnCardExchange(this);
        return true;
    }
    if (m_Commands.OnCommand(id)) return true;
    if (id == IDC_ROOM_VERTICAL_SPLITTER || id == IDC_ROOM_TREE_SPLITTER || id == IDC_ROOM_LIST_SPLITTER) {
        OnSplitterNotify(id, code);
        return true;
    }
    if (m_Chat.OnCommand(id, code)) return true;
    return CSkinDialog::OnCommand(id, code, control);
}

bool CRoomViewItem::OnNotify(NMHDR* header, LRESULT* result)
{
    // A notification the commands take returns true without setting result; one the chat takes
    // sets result to 0.
    if (m_Commands.OnNotify(header)) return true;
    if (m_Chat.OnNotify(header)) {
        *result = 0;
        return true;
    }
    return CSkinDialog::OnNotify(header, result);
}

bool CRoomViewItem::OnSetCursor(HWND window, UINT hitTest)
{
    // The layout-mode button shows the hand, as a link does.
    if (hitTest != HTCLIENT || window == nullptr || window != ::GetDlgItem(m_hWnd, IDC_ROOM_CHAT_LAYOUT)) return false;
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return true;
}

void CRoomViewItem::OnChairClicked(WORD table, WORD chair)
{
    m_Session.OnChairLeftClick(table, chair);
}

void CRoomViewItem::OnChatLayoutCommand(bool layoutMode)
{
    // The chat under the tables, or back into the right column (the
    // commands decide: never in a match room).
    m_bChatLayout = layoutMode;
    // The chat bar is switched first, then Relayout places the children for the new flag.
    m_ChatControls.ApplyChatLayout(m_bChatLayout, m_Lobby.GetResDirectory());
    Relayout();
}
