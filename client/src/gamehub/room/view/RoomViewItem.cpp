#include "RoomViewItem.h"

#include "DropButton.h"
#include "FailureLog.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "IniFile.h"
#include "ListServer.h"
#include "RoomDialogCommands.h"
#include "RoomFrameRequests.h"
#include "MatchDialogIds.h"
#include "RoomTemplateIds.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <ctime>
#include <set>

namespace {

std::set<std::uint64_t>& LiveRooms()
{
    static std::set<std::uint64_t> rooms;
    return rooms;
}

std::uint64_t NextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

// The chat input's preset phrases.
constexpr const char* kPhrases[] = {
    "快点吧我等的花儿也谢了",
    "大家好，很高兴见到各位！",
    "怎么又断线了，网络太差了...",
    "不要走，决战到天亮。",
    "和你合作真是太愉快了...",
    "我们交个朋友，能告诉我你的联系方式吗？",
    "你是MM,还是GG?",
    "快点，花儿都凋谢了！",
    "痛快，痛快，来十斤牛肉，八碗好酒！",
    "不要吵了，有什么好吵的...",
    "再见了，我会想念大家的！BYE",
};

struct tagChatButtonLook {
    UINT id;
    const char* image;
    const char* tip;
    bool drop;
};
// In the order of enChatBarButton.
constexpr tagChatButtonLook kChatButtons[ChatButtonCount] = {
    {IDC_ROOM_EXPRESSION, "\\room\\Expression_1.bmp", "表情", false},
    {IDC_ROOM_COMMAND, "\\room\\Command_1.bmp", "聊天命令", true},
    {IDC_ROOM_PREFIX, "\\room\\Prefix_1.bmp", "前缀", true},
    {IDC_ROOM_OPTION, "\\room\\Option_1.bmp", "聊天选择", false},
    {IDC_ROOM_SPEAKER, "\\room\\Speaker.bmp", "小喇叭", false},
    {IDC_ROOM_RELATED, "\\room\\Related.bmp", "与我有关", false},
    {IDC_ROOM_MANAGE, "\\room\\Manage.bmp", "网管室", false},
    {IDC_ROOM_SEND, "\\room\\Send_1.bmp", "发送", false},
    {IDC_ROOM_PRIVATE, "\\room\\Private.bmp", "私聊", false},
    {IDC_ROOM_CHAT_LAYOUT, "\\room\\chat_layout.bmp", "切换窗口模式", false},
};

std::string Res(const char* relative)
{
    return g_GlobalUnits.GetResDirectory() + relative;
}

// Command ids the dialog would end on: the room ignores them.
constexpr UINT kLastDialogCommand = 7;

}  // namespace

CRoomViewItem::CRoomViewItem(IRoomFrame& frame)
    : CSkinDialog(IDD_ROOM_VIEW), m_Frame(frame), m_Session(*this, frame, g_GlobalOption), m_Serial(NextSerial()),
      m_MatchCommands(*this, frame, m_Session, m_CircusWnd, m_CardChange),
      m_Chat(*this, g_GlobalOption)
{
    LiveRooms().insert(m_Serial);
}

CRoomViewItem::~CRoomViewItem()
{
    LiveRooms().erase(m_Serial);
    CloseRoomView();
    m_PropWicket.DestroyWnd();
    CloseShareBlock();
    m_SignItems.Clear();
    for (CSkinButton*& button : m_pChatButtons) {
        delete button;
        button = nullptr;
    }
}

bool CRoomViewItem::IsAlive(std::uint64_t serial)
{
    return LiveRooms().count(serial) != 0;
}

bool CRoomViewItem::CreateRoomWindow()
{
    m_parent = m_Frame.GetFrameWindow();
    return CDialog::Create(m_parent);
}

bool CRoomViewItem::Release()
{
    delete this;
    return true;
}

void* CRoomViewItem::QueryInterface(const IID& iid, DWORD version)
{
    return QueryServedInterface<IViewItem, IRoomTribute, IRoomViewItem, ITableFrameSink, IClientSocketSink,
                                IChannelMessageSink, IUserManagerSink>(this, iid, version);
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
    CreateToolBars();
    CreateChatBar();
    m_ServerTree.InitTreeView(this);
    m_ServerList.SetListSink(&m_ServerTree);
    CreateDialogCommands();
    if (m_ToolTip.Create(this)) {
        m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
        for (const tagChatButtonLook& entry : kChatButtons) {
            HWND button = ::GetDlgItem(m_hWnd, int(entry.id));
            if (button == nullptr) continue;
            TOOLINFOA tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = m_hWnd;
            tool.uId = UINT_PTR(button);
            tool.lpszText = const_cast<char*>(entry.tip);
            m_ToolTip.AddTool(&tool);
        }
    }
    m_ChatInput.SendMessage(CB_LIMITTEXT, 511, 0);
    for (const char* phrase : kPhrases) m_ChatInput.SendMessage(CB_ADDSTRING, 0, LPARAM(phrase));
    m_UserListView.SendMessage(LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    m_UserListView.SendMessage(LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
    m_UserListView.InitUserList();
    m_UserListView.SetListDisplay(g_GlobalOption.m_UserProfile.m_ListDisplay);
    for (CSkinRichEdit* view : {&m_ChatMessage, &m_ChatMessage2}) {
        view->SetBackgroundColour(RGB(255, 255, 255));
        RECT inner = view->GetClientRect();
        InflateRect(&inner, -2, -2);
        view->SendMessage(EM_SETRECT, 0, LPARAM(&inner));
        view->SendMessage(EM_SETEVENTMASK, 0, view->SendMessage(EM_GETEVENTMASK, 0, 0) | ENM_LINK);
    }
    m_PropWicket.CreateProp(m_hWnd, static_cast<IViewItem*>(this), Res("\\prop").c_str());
    m_bInitDialog = true;
    return TRUE;
}

void CRoomViewItem::CreateChildren()
{
    const RECT none{0, 0, 0, 0};
    m_VorSplitter.Create(SPLIT_BUTTON | SPLIT_EXPANDED, none, m_hWnd, IDC_ROOM_VERTICAL_SPLITTER);
    m_TreeSplitter.Create(SPLIT_HORIZONTAL, none, m_hWnd, IDC_ROOM_TREE_SPLITTER);
    m_ListSplitter.Create(SPLIT_HORIZONTAL, none, m_hWnd, IDC_ROOM_LIST_SPLITTER);
    for (CSkinSplitter* splitter : {&m_VorSplitter, &m_TreeSplitter, &m_ListSplitter}) splitter->EnableTrack(true);
    m_ServerTree.Create(WS_TABSTOP, none, m_hWnd, IDC_ROOM_SERVER_TREE);
    // A tree made here would draw with the system's face, whose borrowed
    // Chinese glyphs lose their tops: it takes the dialog's, as the template's
    // controls do.
    const WPARAM dialogFont = ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    ::SendMessageA(m_ServerTree.GetSafeHwnd(), WM_SETFONT, dialogFont, FALSE);
    m_UserListView.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL, none, m_hWnd,
                          IDC_ROOM_USER_LIST);
    // The list hands its font on to its header, whose titles clip in the system's face as the tree's text does.
    m_UserListView.SendMessage(WM_SETFONT, dialogFont, FALSE);
    m_ChatMessage.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none,
                         m_hWnd, IDC_ROOM_CHAT_MESSAGE);
    m_ChatMessage2.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none, m_hWnd,
                          IDC_ROOM_CHAT_MESSAGE2);
    m_ChatInput.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                       RECT{0, 0, 0, 200}, m_hWnd, IDC_ROOM_CHAT_INPUT);
}

void CRoomViewItem::CreateToolBars()
{
    m_RoomToolBar.LoadBackImage(Res("\\room\\Toolbar\\bg.bmp").c_str(), false);
    if (m_RoomToolBar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_hWnd)) {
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
        for (const auto& item : items) m_RoomToolBar.AddToolItem(int(item.id), 4, Res(item.image).c_str(), "", 0);
    }
    m_ChatToolBar.LoadBackImage(Res("\\room\\Chat\\bg.bmp").c_str(), true);
    if (m_ChatToolBar.Create(WS_CHILD, RECT{0, 0, 0, 0}, m_hWnd)) {
        m_ChatToolBar.SetItemSpace(2);
        m_ChatToolBar.AddToolItem(IDC_ROOM_EXPRESSION, 3, Res("\\room\\Chat\\face.png").c_str(), "", 0);
        m_ChatToolBar.AddToolItem(IDC_ROOM_CHAT_TOOL_COLOR, 3, Res("\\room\\Chat\\color.png").c_str(), "", 0);
        m_ChatToolBar.AddToolItem(IDC_ROOM_CHAT_TOOL_CLEAR, 3, Res("\\room\\Chat\\clear.png").c_str(), "", 0);
    }
}

void CRoomViewItem::CreateChatBar()
{
    for (int i = 0; i < ChatButtonCount; ++i) {
        const tagChatButtonLook& entry = kChatButtons[i];
        CSkinButton* button = entry.drop ? new CDropButton() : new CSkinButton();
        m_pChatButtons[i] = button;
        if (!button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 20, 20}, m_hWnd, entry.id)) continue;
        if (entry.drop)
            static_cast<CDropButton*>(button)->SetButtonImage(Res(entry.image).c_str(), Res("\\room\\Drop_1.bmp").c_str(),
                                                             true);
        else
            button->SetButtonImage(Res(entry.image).c_str(), true, false, RGB(255, 0, 255));
    }
}

// ---------------------------------------------------------------------------
// Binding the room

bool CRoomViewItem::Fail(const char* test, int line)
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) AppendFailureLog(FormatRoomLogLine(test, line).c_str());
    return false;
}

bool CRoomViewItem::InitRoomViewItem(CListServer* server)
{
    IUnknownEx* pIUnknownEx = static_cast<IViewItem*>(this);
    if (!m_ClientSocket.CreateInstance()) return Fail("!m_ClientSocket.CreateInstance()", 1888);
    if (!m_RankTierManager.CreateInstance()) return Fail("!m_RankTierManager.CreateInstance()", 1893);
    if (!m_ClientSocket->SetSocketSink(pIUnknownEx)) return Fail("!m_ClientSocket->SetSocketSink(pIUnknownEx)", 1898);
    if (!m_ClientUserManager.SetUserManagerSink(pIUnknownEx))
        return Fail("!m_ClientUserManager.SetUserManagerSink(pIUnknownEx)", 1903);
    if (!m_IPCRecvCopyData.SetChannelMessageSink(pIUnknownEx))
        return Fail("!m_IPCRecvCopyData.SetChannelMessageSink(pIUnknownEx)", 1908);
    if (!m_MessageHelper.CreateInstance()) return Fail("!m_MessageHelper.CreateInstance()", 1913);
    if (!m_MessageHelper2.CreateInstance()) return Fail("!m_MessageHelper2.CreateInstance()", 1918);
    if (!m_MessageHelper->SetRichEditHwnd(&m_ChatMessage))
        return Fail("!m_MessageHelper->SetRichEditHwnd(&m_ChatMessage)", 1923);
    if (!m_MessageHelper2->SetRichEditHwnd(&m_ChatMessage2))
        return Fail("!m_MessageHelper2->SetRichEditHwnd(&m_ChatMessage2)", 1928);
    m_UserListView.SetRankTierManager(m_RankTierManager.GetInterface());
    tagChatFormat format{};
    format.crBracket = g_GlobalOption.m_crMsgName;
    format.dwFormatValue = g_GlobalOption.m_crMsgSysHead;
    format.crSystem = g_GlobalOption.m_crMsgSysString;
    m_MessageHelper->SetDefaultFormat(&format);
    m_MessageHelper2->SetDefaultFormat(&format);
    AttachChat();

    // The session binds the records first: the block's name is made of them.
    if (!m_Session.Bind(server)) return false;
    if (!CreateShareBlock()) return Fail("m_hShareMemory==NULL||GetLastError()==ERROR_ALREADY_EXISTS", 1954);

    // A program name that names no plain folder gives no level file.
    const std::string folder = m_Session.GetGameFolder();
    const std::string levelFile = g_GlobalUnits.GetWorkDirectory() + "\\" + folder + "\\GameRank.XML";
    if (folder.empty() || !m_RankTierManager->LoadLevelFile(levelFile.c_str()))
        return Fail("m_RankTierManager->LoadLevelFile(szLevelFile)==false", 1982);
    LoadSignItems();
    return true;
}

bool CRoomViewItem::CreateShareBlock()
{
    const tagGameServerItem* server = m_Session.GetServerRecord();
    srand(unsigned(time(nullptr)) ^ unsigned(m_Serial));
    m_strShareName = FormatShareName(server->dwServerAddr, server->wServerPort, DWORD(time(nullptr)), unsigned(rand()));
    SetLastError(ERROR_SUCCESS);
    m_hShareMemory =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, DWORD(kShareBlockSize), m_strShareName.c_str());
    if (m_hShareMemory == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (m_hShareMemory != nullptr) CloseHandle(m_hShareMemory);
        m_hShareMemory = nullptr;
        return false;
    }
    m_pShareMemory = static_cast<BYTE*>(MapViewOfFile(m_hShareMemory, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (m_pShareMemory == nullptr) {
        CloseShareBlock();
        return false;
    }
    BYTE block[kShareBlockSize];
    WriteShareBlock(block, DWORD(reinterpret_cast<std::uintptr_t>(m_Frame.GetFrameWindow())),
                    DWORD(reinterpret_cast<std::uintptr_t>(m_hWnd)));
    memcpy(m_pShareMemory, block, sizeof(block));
    return true;
}

void CRoomViewItem::CloseShareBlock()
{
    if (m_pShareMemory != nullptr) UnmapViewOfFile(m_pShareMemory);
    m_pShareMemory = nullptr;
    if (m_hShareMemory != nullptr) CloseHandle(m_hShareMemory);
    m_hShareMemory = nullptr;
}

void CRoomViewItem::LoadSignItems()
{
    CIniFile file;
    file.Load(Res("\\sign\\item.ini").c_str());
    m_SignItems.Load(file);
}

void CRoomViewItem::ReloadSignItems()
{
    LoadSignItems();
}

bool CRoomViewItem::ConnectServer()
{
    std::string failure;
    return m_Session.Connect(failure);
}

bool CRoomViewItem::ConnectSocket(DWORD address, WORD port, std::string& failure)
{
    if (m_ClientSocket.GetInterface() == nullptr) return false;
    try {
        return m_ClientSocket->ConnectAddr(address, port);
    } catch (const char* text) {
        failure = text != nullptr ? text : "";
    } catch (...) {
    }
    return false;
}

void CRoomViewItem::CloseSocket()
{
    if (m_ClientSocket.GetInterface() != nullptr) m_ClientSocket->CloseSocket(false);
}

bool CRoomViewItem::SendPacket(WORD main, WORD sub, const void* data, WORD size)
{
    return m_ClientSocket.GetInterface() != nullptr && m_ClientSocket->SendData(main, sub, data, size);
}

// ---------------------------------------------------------------------------
// The room's end

void CRoomViewItem::CloseRoomView()
{
    if (m_bClosed) return;
    m_bClosed = true;
    m_pDialogCommands.reset();
    CloseSocket();
    StopGameClient();
    CloseShareBlock();
    m_ServerList.ClearAllItems();
    m_ServerList.SetListSink(nullptr);
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) m_PropWicket.DestroyWnd();
    m_CircusWnd.CloseMatchPanel();
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.DestroyTableFrame();
    m_ClientUserManager.DeleteAllUserItems();
    if (m_hWnd != nullptr) m_Frame.HideTransitStatus(m_hWnd);
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

// ---------------------------------------------------------------------------
// What the frame asks

bool CRoomViewItem::GetRoomTitle(char* title, std::size_t size)
{
    const tagGameKindItem* kind = m_Session.GetKindRecord();
    if (!CRoomTitle::Format(kind, m_Session.GetServerRecord(), title, size)) return false;
    for (const std::string& line : m_RoomTitle.TakeLogLines(*kind, title)) AppendFailureLog(line.c_str());
    return true;
}

bool CRoomViewItem::UpdateUserRelation(BYTE relation, DWORD userId)
{
    IUserItem* user = userId != 0 ? FindUserItem(userId) : nullptr;
    if (user == nullptr) return false;
    tagRoomUserRecord* record = user->GetUserRecord();
    record->cbRelation = relation;
    m_UserListView.DeleteUserItem(user);
    m_UserListView.InsertUserItem(user);
    if (relation == RELATION_DETEST) {
        char text[256];
        std::string nickname(FieldText(record->szNickname)), name(FieldText(record->szName));
        snprintf(text, sizeof(text), "%s[ %s ] 设置为厌恶玩家，系统将屏蔽他的一切聊天消息", nickname.c_str(), name.c_str());
        InsertSystemLine(ChatViewBoth, text);
    }
    return true;
}

bool CRoomViewItem::ShowGameWindow(int showCommand)
{
    if (m_pShareMemory == nullptr) return false;
    BYTE block[kShareBlockSize];
    memcpy(block, m_pShareMemory, sizeof(block));
    HWND game = reinterpret_cast<HWND>(std::uintptr_t(ReadShareGameWindow(block)));
    return game != nullptr && ::ShowWindow(game, showCommand) != FALSE;
}

bool CRoomViewItem::IsGameClientRunning()
{
    if (m_pShareMemory == nullptr) return false;
    BYTE block[kShareBlockSize];
    memcpy(block, m_pShareMemory, sizeof(block));
    HWND game = reinterpret_cast<HWND>(std::uintptr_t(ReadShareGameWindow(block)));
    return game != nullptr && ::IsWindow(game);
}

// ---------------------------------------------------------------------------
// The socket's events go to the session.

bool CRoomViewItem::OnSocketConnect(int error, const char* text, IClientSocket*)
{
    m_Session.OnSocketConnect(error, text);
    return true;
}

bool CRoomViewItem::OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket*)
{
    return m_Session.OnSocketRead(command.wMainCmdID, command.wSubCmdID, data, size);
}

bool CRoomViewItem::OnSocketClose(IClientSocket*, bool closedByServer)
{
    m_Session.OnSocketClose(closedByServer);
    return true;
}

bool CRoomViewItem::OnTreeDoubleClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*)
{
    if (item == nullptr || m_Frame.IsTransitStatusShown()) return false;
    if (item->GetItemGenre() != ItemGenre_Server) return true;
    // Decided once the tree's notification has returned: the switch may
    // ask, enter another room or reconnect this one.
    const tagGameServerItem* record = static_cast<CListServer*>(item)->GetItemRecord();
    ::PostMessageA(m_hWnd, WM_ROOM_TREE_SWITCH, record->wKindID, record->wServerID);
    return true;
}

const tagRoomUserRecord* CRoomViewItem::FindUserRecord(const char* name)
{
    if (name == nullptr) return GetLocalUser();
    for (WORD i = 0; IUserItem* user = m_ClientUserManager.GetUserItemAt(i); ++i)
        if (FieldText(user->GetUserRecord()->szName) == name) return user->GetUserRecord();
    return nullptr;
}

bool CRoomViewItem::SendData(WORD main, WORD sub, void* data, WORD size)
{
    return SendPacket(main, sub, data, size);
}

bool CRoomViewItem::SendData(WORD main, WORD sub)
{
    return m_ClientSocket.GetInterface() != nullptr && m_ClientSocket->SendData(main, sub);
}

void CRoomViewItem::SetUserListRedraw(bool redraw)
{
    m_UserListView.SendMessage(WM_SETREDRAW, redraw, 0);
}

const tagRoomUserRecord* CRoomViewItem::GetUserRecordByID(DWORD userId)
{
    return FindUser(userId);
}

void CRoomViewItem::OnUserItemAdded(IUserItem* user)
{
    m_MatchCommands.OnUserRecord(*user->GetUserRecord());
    m_UserListView.InsertUserItem(user);
}

void CRoomViewItem::OnUserItemChanged(IUserItem* user)
{
    m_MatchCommands.OnUserRecord(*user->GetUserRecord());
    m_UserListView.UpdateUserItem(user);
    if (m_pDialogCommands != nullptr) m_pDialogCommands->UpdateUserItem(user);
}

void CRoomViewItem::OnUserItemDeleted(IUserItem* user)
{
    // The item goes back to the pool that every room draws from: nothing
    // here may still show it when another room's user fills it.
    const tagRoomUserRecord* record = user->GetUserRecord();
    m_Session.OnUserLeft(*record);
    if (record->dwUserID == m_dwMeUserID) m_dwMeUserID = 0;
    m_UserListView.DeleteUserItem(user);
    if (m_pDialogCommands != nullptr) m_pDialogCommands->DeleteUserItem(user);
    if (m_TableFrame.GetSafeHwnd() == nullptr) return;
    const WORD tables = m_TableFrame.GetTableCount(), chairs = m_TableFrame.GetChairCount();
    for (WORD table = 0; table < tables; ++table)
        for (WORD chair = 0; chair < chairs; ++chair)
            if (m_TableFrame.GetChairUser(table, chair) == user) m_TableFrame.SetChairUser(table, chair, nullptr, false);
}

void CRoomViewItem::OnChairLeftClick(WORD table, WORD chair, DWORD)
{
    ::PostMessageA(m_hWnd, WM_ROOM_CHAIR_CLICK, table, chair);
}

void CRoomViewItem::OnChairRightClick(WORD table, WORD chair, DWORD)
{
    IUserItem* user = m_TableFrame.GetSafeHwnd() != nullptr ? m_TableFrame.GetChairUser(table, chair) : nullptr;
    if (user == nullptr) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ShowUserMenu(user, cursor.x, cursor.y);
}

void CRoomViewItem::SitDownFromGame(WORD table, WORD chair)
{
    ::PostMessageA(m_hWnd, WM_ROOM_CHAIR_CLICK, table, chair);
}

void CRoomViewItem::OnChairClicked(WORD table, WORD chair)
{
    // Nothing of the room is used after it: the password dialog's loop may
    // have let the frame release the room.
    m_Session.OnChairLeftClick(table, chair);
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
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return CDialog::WindowProc(msg, wParam, lParam);
    case WM_COPYDATA: return m_IPCRecvCopyData.OnCopyData(wParam, lParam) ? TRUE : FALSE;
    case WM_ROOM_RECONNECT: m_Session.OnReconnect(); return 0;
    case WM_ROOM_SHOW_BOX: ShowNextBox(); return 0;
    case WM_ROOM_MESSAGE_PREVIEW:
        if (m_pDialogCommands != nullptr) InsertNoticeLine(m_pDialogCommands->GetManagerMessageText().c_str());
        return 0;
    case WM_ROOM_CHAIR_CLICK: OnChairClicked(WORD(wParam), WORD(lParam)); return 0;
    case WM_TIMER:
        if (wParam != CGameClientLink::kTimerGameWindow) return CSkinDialog::WindowProc(msg, wParam, lParam);
        m_GameClientLink.OnTimer();
        return 0;
    case WM_MATCH_ENROL: m_MatchCommands.OnEnrolMessage(wParam, lParam, m_hWnd, m_ClientSocket.GetInterface()); return 0;
    case WM_USERMENU_SIGN:
    case WM_USERMENU_BUTTON: m_Commands.OnMessage(msg, wParam, lParam); return 0;
    case WM_EXPRESSION_CHOSEN:
    case WM_ROOM_CHAT_MENU:
    case WM_ROOM_CHAT_LINK_MENU: m_Chat.OnMessage(msg, wParam, lParam); return 0;
    case WM_ROOM_TREE_SWITCH: {
        CListServer* server = m_Frame.GetServerList().SearchServerItem(WORD(wParam), WORD(lParam));
        if (server != nullptr) m_Session.OnTreeDoubleClick(server);
        return 0;
    }
    default: return CSkinDialog::WindowProc(msg, wParam, lParam);
    }
}

bool CRoomViewItem::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDM_TRANSIT_CANCEL) {
        m_Session.OnCancel();
        return true;
    }
    if (m_pDialogCommands != nullptr && m_pDialogCommands->OnCommand(id)) return true;
    if (id == IDC_ROOM_TOOL_JOIN || id == IDM_ROOM_QUICK_JOIN) {
        m_Session.QuickJoin();
        return true;
    }
    if (id >= 1 && id <= kLastDialogCommand) return true;
    if (id == IDM_MATCH_CARD_EXCHANGE) {
        m_MatchCommands.OnCardExchange(this, m_hWnd);
        return true;
    }
    if (m_Commands.OnCommand(id)) return true;
    if (id == IDC_ROOM_CHAT_LAYOUT) {
        // The chat under the tables, or back into the right column; never
        // in a match room.
        m_bChatLayout = !m_bChatLayout && !m_Session.IsMatchRoom();
        m_Commands.ApplyChatLayout(m_bChatLayout);
        RECT client = GetClientRect();
        LayoutControls(client.right, client.bottom);
        return true;
    }
    if (id == IDC_ROOM_VERTICAL_SPLITTER || id == IDC_ROOM_TREE_SPLITTER || id == IDC_ROOM_LIST_SPLITTER) {
        OnSplitterNotify(id, code);
        return true;
    }
    if (m_Chat.OnCommand(id, code)) return true;
    return CSkinDialog::OnCommand(id, code, control);
}

bool CRoomViewItem::OnNotify(NMHDR* header, LRESULT* result)
{
    if (m_Commands.OnNotify(header)) return true;
    if (m_Chat.OnNotify(header)) {
        *result = 0;
        return true;
    }
    return CSkinDialog::OnNotify(header, result);
}

bool CRoomViewItem::ShowUserMenu(IUserItem* user, int x, int y)
{
    return m_Commands.ShowUserMenu(user, x, y);
}

void CRoomViewItem::ShowNextBox()
{
    if (m_Boxes.empty()) return;
    const tagRoomBox box = m_Boxes.front();
    m_Boxes.pop_front();
    if (box.Kind == enRoomBox::MatchProfile)
        return m_MatchCommands.RunProfileForm(box.cbResult, m_hWnd, m_ClientSocket.GetInterface());
    const std::uint64_t serial = m_Serial;
    const bool own = CRoomCommands::IsOwnBox(box);
    const std::string caption = own                             ? std::string(CRoomCommands::BoxCaption(box))
                                : !box.strCaption.empty()       ? box.strCaption
                                : box.Kind == enRoomBox::Switch ? std::string("友情提示")
                                                                : RoomName();
    const int answer = SkinMessageBoxA(m_hWnd, box.strText.c_str(), caption.c_str(), box.uStyle, box.nExtra);
    // The frame may have closed the room while the box was up.
    if (!IsAlive(serial)) return;
    if (own) m_Commands.OnBoxAnswer(box, answer);
    else m_Session.OnBoxAnswer(box, answer);
}

void CRoomViewItem::PostBox(const tagRoomBox& box)
{
    m_Boxes.push_back(box);
    ::PostMessageA(m_hWnd, WM_ROOM_SHOW_BOX, 0, 0);
}

std::string CRoomViewItem::RoomName() const
{
    const tagGameServerItem* server = m_Session.GetServerRecord();
    return server != nullptr ? std::string(FieldText(server->szServerName)) : std::string("游戏大厅");
}

// ---------------------------------------------------------------------------
// Layout and painting

void CRoomViewItem::OnSize(UINT type, int cx, int cy)
{
    if (type != SIZE_MINIMIZED) LayoutControls(cx, cy);
}

void CRoomViewItem::LayoutControls(int cx, int cy)
{
    if (!m_bInitDialog || cx <= 0 || cy <= 0) return;
    tagRoomLayoutInput input;
    input.nWidth = cx;
    input.nHeight = cy;
    input.bMatchRoom = m_Session.IsMatchRoom();
    input.bChatHidden = m_bChatHidden;
    input.bChatLayout = m_bChatLayout;
    input.nPropHeight = m_PropWicket.GetSafeHwnd() != nullptr ? m_PropWicket.EnumHeight() : 0;
    for (int i = 0; i < ChatButtonCount; ++i) {
        RECT rect{};
        if (m_pChatButtons[i] != nullptr && m_pChatButtons[i]->GetSafeHwnd() != nullptr)
            ::GetWindowRect(m_pChatButtons[i]->GetSafeHwnd(), &rect);
        input.ChatButtons[i] = SIZE{RectWidth(rect), RectHeight(rect)};
    }
    if (!m_bLayoutOnce) m_Splitters.bPlaced = false;
    if (!LayoutRoomView(input, m_Splitters, m_Layout)) return;
    m_bLayoutOnce = true;
    m_VorSplitter.SetSplitterRange(m_Layout.Vertical.nRangeStart, m_Layout.Vertical.nRangeEnd);
    m_TreeSplitter.SetSplitterRange(m_Layout.Tree.nRangeStart, m_Layout.Tree.nRangeEnd);
    m_ListSplitter.SetSplitterRange(m_Layout.List.nRangeStart, m_Layout.List.nRangeEnd);

    const tagRoomLayout& l = m_Layout;
    HDWP batch = BeginDeferWindowPos(32);
    auto place = [&](HWND window, const RECT& at, bool show) {
        if (batch != nullptr && window != nullptr)
            batch = DeferWindowPos(batch, window, nullptr, at.left, at.top, RectWidth(at), RectHeight(at),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                                       (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    };
    // Updates locked meanwhile; a hidden room (still connecting) stays
    // hidden: unlocking would show it.
    const bool visible = ::IsWindowVisible(m_hWnd) != FALSE;
    if (visible) SendMessage(WM_SETREDRAW, FALSE, 0);
    place(m_RoomToolBar.GetSafeHwnd(), l.rcToolBar, true);
    place(m_TableFrame.GetSafeHwnd(), l.rcTables, l.bShowTables);
    place(m_CircusWnd.GetSafeHwnd(), l.rcTables, l.bShowMatchPanel);
    place(m_VorSplitter.GetSafeHwnd(), l.rcVertical, true);
    place(m_ServerTree.GetSafeHwnd(), l.rcTree, l.bShowTree && l.bShowRightColumn);
    place(m_TreeSplitter.GetSafeHwnd(), l.rcTreeSplitter, l.bShowTreeSplitter && l.bShowRightColumn);
    place(m_PropWicket.GetSafeHwnd(), l.rcProp, l.bShowRightColumn);
    place(m_UserListView.GetSafeHwnd(), l.rcList, l.bShowRightColumn);
    place(m_ListSplitter.GetSafeHwnd(), l.rcListSplitter, l.bShowListSplitter && l.bShowRightColumn);
    const bool chatShown = m_bChatLayout || l.bShowRightColumn;
    CSkinRichEdit& front = m_ChatMessage2.GetSafeHwnd() != nullptr && ::IsWindowVisible(m_ChatMessage2.GetSafeHwnd())
                               ? m_ChatMessage2
                               : m_ChatMessage;
    place(front.GetSafeHwnd(), l.rcChat, chatShown);
    place(m_ChatInput.GetSafeHwnd(), l.rcChatInput, l.bShowChatInput);
    for (int i = 0; i < ChatButtonCount; ++i)
        if (m_pChatButtons[i] != nullptr) place(m_pChatButtons[i]->GetSafeHwnd(), l.rcChatButtons[i], l.bShowChatButtons);
    if (batch != nullptr) EndDeferWindowPos(batch);
    for (UINT id : {IDC_ROOM_TOOL_JOIN, IDC_ROOM_TOOL_FIND_USER, IDC_ROOM_TOOL_SEARCH_CHAIR, IDC_ROOM_TOOL_SET,
                    IDC_ROOM_TOOL_GREEN_CHANNEL})
        m_RoomToolBar.ShowToolItem(int(id), l.bShowRoomToolItems);
    if (visible) SendMessage(WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CRoomViewItem::OnSplitterNotify(UINT id, UINT code)
{
    RECT client = GetClientRect();
    if (id == IDC_ROOM_VERTICAL_SPLITTER && code == SPLIT_NOTIFY_CLICK) {
        m_bChatHidden = !m_bChatHidden;
        UINT style = m_VorSplitter.GetSplitStyle() & ~SPLIT_STATE;
        m_VorSplitter.SetSplitStyle(style | (m_bChatHidden ? SPLIT_COLLAPSED : SPLIT_EXPANDED));
        LayoutControls(client.right, client.bottom);
        RepaintFrame();
        return;
    }
    if (code != SPLIT_NOTIFY_MOVED) return;
    // The bar stands where the drag left it.
    CSkinSplitter& bar = id == IDC_ROOM_VERTICAL_SPLITTER ? m_VorSplitter
                         : id == IDC_ROOM_TREE_SPLITTER   ? m_TreeSplitter
                                                          : m_ListSplitter;
    RECT rect{};
    ::GetWindowRect(bar.GetSafeHwnd(), &rect);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    if (id == IDC_ROOM_VERTICAL_SPLITTER) m_Splitters.nVertical = ClampSplitter(m_Layout.Vertical, rect.left);
    else if (id == IDC_ROOM_TREE_SPLITTER) m_Splitters.nTree = ClampSplitter(m_Layout.Tree, rect.top);
    else m_Splitters.nList = ClampSplitter(m_Layout.List, rect.top);
    LayoutControls(client.right, client.bottom);
}

void CRoomViewItem::PaintCaption(HDC dc, const RECT& rect, const char* text)
{
    const int height = 21;
    if (!m_GroupImage.IsNull() && RectWidth(rect) > 5) {
        const int w = m_GroupImage.GetWidth(), h = m_GroupImage.GetHeight();
        m_GroupImage.Draw(dc, rect.left, rect.top, 2, height, 0, 0);
        RECT middle{rect.left + 2, rect.top, rect.right - 3, rect.top + height};
        RECT source{2, 0, w - 3, h};
        m_GroupImage.StretchDraw(dc, middle, &source);
        m_GroupImage.Draw(dc, rect.right - 3, rect.top, 3, height, w - 3, 0);
    }
    if (text == nullptr || *text == '\0') return;
    HGDIOBJ old = SelectObject(dc, CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr
                                       ? HGDIOBJ(CSkinAttribute::m_DefaultFont.GetSafeHandle())
                                       : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT line{rect.left, rect.top, rect.right, rect.top + height};
    DrawTextA(dc, text, -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void CRoomViewItem::DrawFrame(CDC* dc, int cx, int cy)
{
    HDC hdc = dc->GetSafeHdc();
    dc->FillSolidRect(RECT{0, 0, cx, cy}, RGB(255, 255, 255));
    if (!m_bLayoutOnce) return;
    const tagRoomLayout& l = m_Layout;
    if (l.bShowRightColumn) {
        if (l.bShowTree) PaintCaption(hdc, l.rcTreeCaption, "房间列表");
        PaintCaption(hdc, l.rcListCaption, "玩家列表");
    }
    if (m_bChatLayout || l.bShowRightColumn) PaintCaption(hdc, l.rcChatCaption, "");
    HBRUSH frame = CreateSolidBrush(RGB(80, 80, 80));
    FrameRect(hdc, &l.rcLeftFrame, frame);
    if (l.bShowRightColumn) FrameRect(hdc, &l.rcRightFrame, frame);
    DeleteObject(frame);
}

// ---------------------------------------------------------------------------

IUserItem* CRoomViewItem::FindUserItem(DWORD userId)
{
    return m_ClientUserManager.FindUserItemByID(userId);
}

// ---------------------------------------------------------------------------
// The chat

void CRoomViewItem::AttachChat()
{
    tagRoomChatWindows windows;
    windows.pRoom = this;
    windows.pInput = &m_ChatInput;
    windows.pViews[0] = &m_ChatMessage;
    windows.pViews[1] = &m_ChatMessage2;
    windows.pProxies[0] = m_MessageHelper.GetInterface();
    windows.pProxies[1] = m_MessageHelper2.GetInterface();
    windows.pWhisper = m_pChatButtons[ChatButtonPrivate];
    windows.pSwap = m_pChatButtons[ChatButtonRelated];
    windows.pUsers = &m_ClientUserManager;
    windows.pUserList = &m_UserListView;
    m_Chat.Attach(windows);
    m_Chat.SetUserMenuCall([this](IUserItem* user, int x, int y) { ShowUserMenu(user, x, y); });
    // The user menu's commands that sit, watch and chat.
    tagUserCommandHooks& hooks = m_Commands.Hooks();
    hooks.SitDown = [this](WORD table, WORD chair) { return m_Session.SitDown(table, chair); };
    hooks.LookOn = [this](WORD table, WORD chair) { return m_Session.LookOn(table, chair); };
    hooks.SetChatTarget = [this](DWORD userId) {
        const tagRoomUserRecord* user = userId != 0 ? FindUser(userId) : nullptr;
        m_Chat.SetChatTarget(user);
    };
    hooks.SendChatAction = [this](const std::string& text, DWORD userId) { m_Chat.SendChatAction(text.c_str(), userId); };
}

bool CRoomViewItem::SendChatPacket(const void* data, WORD size)
{
    return SendPacket(MAIN_RS_USER, SUB_RS_USER_CHAT, data, size);
}

DWORD CRoomViewItem::GetLocalUserID()
{
    return g_GlobalUnits.GetLogonUserData().dwUserID;
}
