/*
 * Hosts a room's table grid, compact server tree and user list as child windows of one popup, and
 * fills them from a demo room record. Create must come first, since the grid and the others take
 * this window as their parent; then OpenRoom sets columns, kinds, servers and table states,
 * AddUser or AddUsers feeds users through the user manager, and FinishLogon shows the seated
 * users. The user manager reports each arrival, change and removal back to this host, which passes
 * it on to the list. Chair and tree clicks are only recorded as text lines in m_Events. CloseRoom
 * empties everything and is also run by the destructor before the user pool is freed.
 */
#include "RoomHost.h"

#include "ListKind.h"
#include "ListServer.h"
#include "UserItem.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kCaption = 22;
constexpr COLORREF kEdge = RGB(80, 80, 80);

// Gives the kind or server name of a tree item for the event lines, "null" for no item and "other"
// for any other genre.
std::string ItemName(CListItem* item)
{
    if (item == nullptr) return "null";
    if (item->GetItemGenre() == ItemGenre_Kind) return std::string(FieldText(static_cast<CListKind*>(item)->GetItemRecord()->szKindName));
    if (item->GetItemGenre() == ItemGenre_Server) return std::string(FieldText(static_cast<CListServer*>(item)->GetItemRecord()->szServerName));
    return "other";
}

}  // namespace

CRoomHost::CRoomHost() = default;

CRoomHost::~CRoomHost()
{
    CloseRoom();
    DeleteUserItemPool(m_Pool);
}

bool CRoomHost::Create(int width, int height, bool visible)
{
    // Registered on every Create call; the white brush also paints the background between the
    // child windows.
    CWnd::RegisterWndClass(kWindowClass, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, kWindowClass, "游戏房间", WS_POPUP | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), 0, 0, width, height,
                  nullptr))
        return false;
    // Children start at a placeholder 10 by 10 rectangle; the Layout call at the end gives them
    // their real places.
    if (!m_UserList.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL, {0, 0, 10, 10}, m_hWnd,
                           kUserListId))
        return false;
    m_UserList.SendMessage(LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    m_UserList.SendMessage(LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
    m_UserList.InitUserList();
    m_UserList.SetRankTierManager(&m_Level);
    if (!m_ServerTree.Create(WS_TABSTOP, {0, 0, 10, 10}, m_hWnd, kServerTreeId)) return false;
    m_ServerTree.InitTreeView(this);
    m_ServerList.SetListSink(&m_ServerTree);
    // The sink is this host's IUnknownEx, which QueryInterface resolves to IUserManagerSink, so
    // the manager's callbacks reach OnUserItemAdded and its siblings.
    m_UserManager.SetUserManagerSink(GetUnknown());
    RECT client = GetClientRect();
    Layout(client.right, client.bottom);
    return true;
}

void* CRoomHost::QueryInterface(const IID& iid, DWORD version)
{
    // A version mismatch yields null; IUnknownEx and IUserManagerSink map to the same pointer,
    // matching GetUnknown.
    if (!InterfaceVersionCheck(version, INTERFACE_VERSION)) return nullptr;
    if (SameInterfaceId(iid, IUserManagerSink::kId) || SameInterfaceId(iid, IUnknownEx::kId))
        return static_cast<IUserManagerSink*>(this);
    if (SameInterfaceId(iid, ITableFrameSink::kId)) return static_cast<ITableFrameSink*>(this);
    return nullptr;
}

bool CRoomHost::OpenRoom(const tagDemoRoom& room, bool hideIdentity)
{
    m_Room = room;
    m_UserList.SetServerType(room.wServerType);
    m_UserList.SetLocalUser(room.dwLocalUserID, room.dwLocalClubID);
    m_UserList.SetListColumns(room.Columns.data(), WORD(room.Columns.size()));
    m_ServerTree.SetCurrentServerID(room.Server.wServerID);
    m_ServerList.InsertKindItems(room.Kinds.data(), int(room.Kinds.size()));
    m_ServerList.InsertServerItems(room.Servers.data(), int(room.Servers.size()));
    // As after the room server's online counts.
    for (const tagGameKindItem& kind : room.Kinds) m_ServerList.UpdateKindOnline(kind.wKindID);
    m_TableFrame.SetLocalUserID(room.dwLocalUserID);
    // On failure, the reason is kept as "CreateTableFrame" and no table state is set.
    if (!m_TableFrame.CreateTableFrame(this, kTableFrameId, &m_Room.Server, &m_Option, &m_Level)) {
        m_strFailure = "CreateTableFrame";
        return false;
    }
    // InitTableFrame reports a refusal by throwing a C string, which becomes m_strFailure.
    try {
        m_TableFrame.InitTableFrame(room.wTableCount, room.wChairCount, 0, room.wServerType, hideIdentity ? 1 : 0,
                                    GetUnknown());
    } catch (const char* failure) {
        m_strFailure = failure;
        return false;
    }
    // Stops at whichever is shorter, the listed tables or wTableCount: five listed with a count of
    // three sets tables 0 to 2 only.
    for (WORD table = 0; table < room.Tables.size() && table < room.wTableCount; ++table) {
        m_TableFrame.SetTableLocked(table, room.Tables[table].bLocked);
        m_TableFrame.SetTablePlaying(table, room.Tables[table].bPlaying);
        m_TableFrame.SetWatchCount(table, room.Tables[table].wWatchCount);
    }
    // Laid out again because the grid window now exists and needs its rectangle.
    RECT client = GetClientRect();
    Layout(client.right, client.bottom);
    return true;
}

IUserItem* CRoomHost::AddUser(const tagRoomUserRecord& record)
{
    IUserItem* user = m_UserManager.AddUserItem(&record);
    if (user == nullptr) return nullptr;
    // Only the low four bits are compared, so 0x13 is read as 0x03; a user gets a chair only with
    // a valid table, flagged as a watcher when the status is US_LOOKON.
    BYTE status = record.cbUserStatus & 0x0F;
    if (status >= US_SIT && record.wTableID != kInvalidTableID)
        m_TableFrame.SetChairUser(record.wTableID, record.wChairID, user, status == US_LOOKON);
    return user;
}

void CRoomHost::AddUsers()
{
    for (const tagRoomUserRecord& user : m_Room.Users) AddUser(user);
}

void CRoomHost::FinishLogon()
{
    m_TableFrame.SetShowUsers(true);
    // The loop ends at the first index for which GetKindItemAt returns null, expanding each kind
    // before it.
    for (int i = 0; CListKind* kind = m_ServerList.GetKindItemAt(i); ++i) m_ServerList.ExpandListItem(kind);
}

void CRoomHost::CloseRoom()
{
    // Guarded so that CloseRoom also works when OpenRoom never created the grid, and again from
    // the destructor.
    if (m_TableFrame.m_hWnd != nullptr) m_TableFrame.DestroyTableFrame();
    m_UserList.DeleteAllUsers();
    m_ServerList.ClearAllItems();
    m_UserManager.DeleteAllUserItems();
}

void CRoomHost::OnUserItemAdded(IUserItem* user)
{
    m_UserList.InsertUserItem(user);
}

void CRoomHost::OnUserItemChanged(IUserItem* user)
{
    m_UserList.UpdateUserItem(user);
}

void CRoomHost::OnUserItemDeleted(IUserItem* user)
{
    m_UserList.DeleteUserItem(user);
}

void CRoomHost::OnChairLeftClick(WORD table, WORD chair, DWORD reserved)
{
    Note("left %u %u %lu", table, chair, (unsigned long)reserved);
}

void CRoomHost::OnChairRightClick(WORD table, WORD chair, DWORD reserved)
{
    Note("right %u %u %lu", table, chair, (unsigned long)reserved);
}

bool CRoomHost::OnTreeLeftClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree)
{
    Note("tree left %s %s %s", ItemName(item).c_str(), node != nullptr ? "node" : "no node", tree != nullptr ? "tree" : "no tree");
    // Every tree handler returns false after logging.
    return false;
}

bool CRoomHost::OnTreeRightClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl*)
{
    Note("tree right %s %s", ItemName(item).c_str(), node != nullptr ? "node" : "no node");
    return false;
}

bool CRoomHost::OnTreeDoubleClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl*)
{
    Note("tree double %s %s", ItemName(item).c_str(), node != nullptr ? "node" : "no node");
    return false;
}

bool CRoomHost::OnTreeItemExpanding(CListItem* item, HTREEITEM, CSkinTreeCtrl*)
{
    Note("tree expanding %s", ItemName(item).c_str());
    return false;
}

bool CRoomHost::OnQuickJoin(CListItem*, HTREEITEM, CSkinTreeCtrl*)
{
    return false;
}

void CRoomHost::Note(const char* format, ...)
{
    // vsnprintf cuts longer lines to 255 characters plus the terminator.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    m_Events.push_back(line);
}

// As the room lays itself out: the grid on the left up to the splitter, the
// tree and the user list in the right column under their captions.
void CRoomHost::Layout(int width, int height)
{
    // A minimized window reports zero sizes; the old rectangles are kept.
    if (width <= 0 || height <= 0) return;
    // For 1000 by 700: split = min(765, 725) = 725, right = 733, column = 266, high = 671,
    // treeBottom = min(154, 170) = 154, listBottom = max(199, 402) = 402, so the list spans 179 to
    // 402.
    int split = std::min(width * 765 / 1000, width - 275);
    int right = split + 8, column = width - 1 - right, high = height - 29;
    int treeBottom = std::min(high * 23 / 100, 170);
    // Keeps the list's bottom at least 45 pixels below the tree's, which leaves 20 pixels under
    // its caption.
    int listBottom = std::max(treeBottom + 3 + 42, high * 60 / 100);
    m_rcTables = {1, 1, split - 1, height - 1};
    m_rcTree = {right, kCaption + 1, right + column, treeBottom};
    m_rcList = {right, treeBottom + 3 + kCaption, right + column, listBottom};
    // Layout first runs from Create, before the grid exists, so each child is moved only once it
    // has a window.
    if (m_TableFrame.m_hWnd != nullptr)
        m_TableFrame.MoveWindow(m_rcTables.left, m_rcTables.top, m_rcTables.right - m_rcTables.left,
                                m_rcTables.bottom - m_rcTables.top);
    if (m_ServerTree.m_hWnd != nullptr)
        m_ServerTree.MoveWindow(m_rcTree.left, m_rcTree.top, m_rcTree.right - m_rcTree.left, m_rcTree.bottom - m_rcTree.top);
    if (m_UserList.m_hWnd != nullptr)
        m_UserList.MoveWindow(m_rcList.left, m_rcList.top, m_rcList.right - m_rcList.left, m_rcList.bottom - m_rcList.top);
    Invalidate();
}

void CRoomHost::OnSize(UINT, int cx, int cy)
{
    Layout(cx, cy);
}

void CRoomHost::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client = GetClientRect();
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH edge = CreateSolidBrush(kEdge);
    // One frame around the grid and one around the right column, one pixel left of the tree, both
    // full height.
    RECT tables{0, 0, m_rcTables.right + 1, client.bottom}, column{m_rcTree.left - 1, 0, client.right, client.bottom};
    FrameRect(dc, &tables, edge);
    FrameRect(dc, &column, edge);
    DeleteObject(edge);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Each caption bar is kCaption - 1 pixels tall over the tree's width; the brush is created and
    // deleted on every call.
    auto caption = [&](int top, const char* text) {
        RECT bar{m_rcTree.left, top, m_rcTree.right, top + kCaption - 1};
        HBRUSH back = CreateSolidBrush(RGB(224, 239, 252));
        FillRect(dc, &bar, back);
        DeleteObject(back);
        DrawTextA(dc, text, -1, &bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    caption(1, "房间列表");
    // Sits in the kCaption-high gap that Layout left above the list.
    caption(m_rcList.top - kCaption, "玩家列表");
    SelectObject(dc, old);
    EndPaint(m_hWnd, &paint);
}
