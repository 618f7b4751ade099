// gamehub.exe in a room of the platform peer: the user menu opened from the
// user list and from a chair, its entries chosen with the mouse, invitations
// both ways, a whisper through its dialog, and a manager's requests through
// the menu's commands and the manager dialogs, each compared byte for byte
// with what the room's request builders make.
#include "RoomEndToEndFixture.h"  // first: it brings winsock2.h before windows.h

#include "../../logon/ClipboardText.h"
#include "RoomCommandRequests.h"
#include "RoomDialogIds.h"
#include "WindowMessages.h"

#include <algorithm>
#include <initializer_list>

namespace {

using namespace room_e2e;

constexpr const char* kMenuClass = "UserMenu_Class";
constexpr int kEntryX = 300;  // inside the panel's entries, right of its pictures

// The panel's entries stand from y 3 down, 23 pixels each and 2 for a
// separator: the client point in the middle of entry `index` of a level
// whose separators are at `separators`.
POINT PanelEntry(int index, std::initializer_list<int> separators)
{
    int top = 3;
    for (int i = 0; i < index; ++i)
        top += std::find(separators.begin(), separators.end(), i) != separators.end() ? 2 : 23;
    return {kEntryX, top + 11};
}
// Another user's menu when the local user has no manager bits: title,
// separator, six lines, separator, the actions pop-up, then the seat entries.
POINT OtherUserEntry(int index)
{
    return PanelEntry(index, {1, 8});
}
constexpr int kFirstSeatEntry = 10;

// A buffer in the lobby's memory for the messages whose arguments point.
class CRemoteBuffer {
public:
    CRemoteBuffer(HANDLE process, std::size_t size)
        : m_hProcess(process),
          m_pAt(static_cast<BYTE*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)))
    {
    }
    ~CRemoteBuffer()
    {
        if (m_pAt != nullptr) VirtualFreeEx(m_hProcess, m_pAt, 0, MEM_RELEASE);
    }
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;

    BYTE* At(std::size_t offset = 0) const { return m_pAt + offset; }
    bool Write(std::size_t offset, const void* data, std::size_t size)
    {
        SIZE_T done = 0;
        return m_pAt != nullptr && WriteProcessMemory(m_hProcess, m_pAt + offset, data, size, &done) && done == size;
    }
    bool Read(std::size_t offset, void* data, std::size_t size)
    {
        SIZE_T done = 0;
        return m_pAt != nullptr && ReadProcessMemory(m_hProcess, m_pAt + offset, data, size, &done) && done == size;
    }

private:
    HANDLE m_hProcess;
    BYTE* m_pAt;
};

std::string ListCellText(HANDLE process, HWND list, int row, int column)
{
    constexpr std::size_t kText = 256;
    CRemoteBuffer buffer(process, sizeof(LVITEMA) + kText);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<char*>(buffer.At(sizeof(LVITEMA)));
    item.cchTextMax = int(kText);
    std::string text(kText, '\0');
    if (!buffer.Write(0, &item, sizeof(item)) ||
        SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(buffer.At())) <= 0 ||
        !buffer.Read(sizeof(LVITEMA), text.data(), kText))
        return "";
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The row showing the user's name (or the nickname the demo makes of it).
int ListRowOf(HANDLE process, HWND list, const std::string& name)
{
    const int rows = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = int(SendMessageA(HWND(SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::string text = ListCellText(process, list, row, column);
            if (text == name || text == name + "的昵称") return row;
        }
    return -1;
}

bool ListRowRect(HANDLE process, HWND list, int row, RECT& rect)
{
    CRemoteBuffer buffer(process, sizeof(RECT));
    rect = RECT{LVIR_BOUNDS, 0, 0, 0};
    return buffer.Write(0, &rect, sizeof(rect)) && SendMessageA(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(buffer.At())) &&
           buffer.Read(0, &rect, sizeof(rect));
}

void DeselectAll(HANDLE process, HWND list)
{
    CRemoteBuffer buffer(process, sizeof(LVITEMA));
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (buffer.Write(0, &item, sizeof(item))) SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(buffer.At()));
}

// A right click at a client point, the pointer there as the handlers read it.
void RightClick(HWND window, POINT at, bool send = false)
{
    POINT screen = at;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    if (send) {
        SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, where);
        SendMessageA(window, WM_RBUTTONUP, 0, where);
    } else {
        PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, where);
        PostMessageA(window, WM_RBUTTONUP, 0, where);
    }
}

void LeftClick(HWND window, POINT at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, where);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(window, WM_LBUTTONUP, 0, where);
}

struct tagDialogSearch {
    DWORD process;
    int control;
    const char* title;  // or null for any
    HWND found;
};

bool IsDialogWith(HWND window, const tagDialogSearch& search)
{
    char name[16] = "", title[64] = "";
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, title, sizeof(title));
    return IsWindowVisible(window) && std::string(name) == "#32770" && GetDlgItem(window, search.control) != nullptr &&
           (search.title == nullptr || std::string(title) == search.title);
}

BOOL CALLBACK MatchDialogChild(HWND window, LPARAM data);

// A shown dialog of the process (top-level or inside one) holding the control.
BOOL CALLBACK MatchDialog(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagDialogSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window)) return TRUE;
    if (IsDialogWith(window, *search)) {
        search->found = window;
        return FALSE;
    }
    EnumChildWindows(window, MatchDialogChild, data);
    return search->found == nullptr;
}

BOOL CALLBACK MatchDialogChild(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagDialogSearch*>(data);
    if (IsDialogWith(window, *search)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND DialogWith(DWORD process, int control, const char* title = nullptr)
{
    tagDialogSearch search{process, control, title, nullptr};
    EnumWindows(MatchDialog, LPARAM(&search));
    return search.found;
}

class RoomCommands : public RoomEndToEnd {
protected:
    // Logged on and in the newcomer room, shown.
    HWND EnterRoom()
    {
        if (StartLoggedOn() == nullptr) return nullptr;
        HWND room = EnterNewcomerRoom();
        if (room == nullptr || !WaitShown(room)) return nullptr;
        room_ = room;
        list_ = GetDlgItem(room, IDC_ROOM_USER_LIST);
        grid_ = GetDlgItem(room, IDC_ROOM_TABLE_FRAME);
        return room;
    }

    HWND MenuPanel() { return ProcessWindow(lobby_->Id(), kMenuClass, true); }
    HWND WaitMenu()
    {
        HWND panel = nullptr;
        WaitFor([&] { return (panel = MenuPanel()) != nullptr; }, 10000);
        return panel;
    }
    bool WaitMenuGone()
    {
        return WaitFor([&] { return MenuPanel() == nullptr; }, 10000);
    }

    // The user menu of a user's row, from a right click on it.
    HWND MenuFromList(const std::string& name)
    {
        int row = -1;
        WaitFor([&] { return (row = ListRowOf(lobby_->Handle(), list_, name)) >= 0; }, 120000);
        SendMessageA(list_, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
        RECT rect{};
        if (row < 0 || !ListRowRect(lobby_->Handle(), list_, row, rect)) return nullptr;
        // Its first columns: the row is wider than the list shows.
        RightClick(list_, POINT{rect.left + 40, (rect.top + rect.bottom) / 2});
        return WaitMenu();
    }

    // The last point of the grid (from its bottom) whose right click opens
    // a user menu.
    HWND MenuFromGrid()
    {
        RECT client{};
        GetClientRect(grid_, &client);
        for (int y = client.bottom - 4; y > 0; y -= 8)
            for (int x = 4; x < client.right; x += 8) {
                RightClick(grid_, POINT{x, y}, true);
                if (HWND panel = MenuPanel()) return panel;
            }
        return nullptr;
    }

    // The menu gone without a command.
    void CloseMenu(HWND panel)
    {
        PostMessageA(panel, WM_USERMENU_CLOSE, 0, 0);
        EXPECT_TRUE(WaitMenuGone());
    }

    std::string RowText(int row)
    {
        std::string text;
        for (int column = 0; column < 11; ++column) text += ListCellText(lobby_->Handle(), list_, row, column) + "|";
        return text;
    }
    int SelectedRow() { return int(SendMessageA(list_, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }

    // The lines the peer kept of the client's packets (2/200: chat, ...).
    std::vector<std::string> SeenLines(int main, int sub)
    {
        std::vector<std::string> lines;
        const int count = Number(peer_.Command("room seen count"), 1);
        for (int i = 0; i < count; ++i) {
            const std::string reply = peer_.Command("room seen " + std::to_string(i));
            const std::vector<std::string> words = Words(reply);
            if (words.size() >= 4 && std::atoi(words[2].c_str()) == main && std::atoi(words[3].c_str()) == sub)
                lines.push_back(reply);
        }
        return lines;
    }

    // Waits for the n-th (from 1) packet of (main, sub) and answers its hex.
    std::string WaitPacket(int main, int sub, std::size_t n = 1)
    {
        std::vector<std::string> seen;
        WaitFor([&] { return (seen = PacketsSeen(main, sub)).size() >= n; }, 10000);
        return seen.size() >= n ? seen[n - 1] : std::string();
    }

    static std::string HexOf(const tagRoomRequest& request)
    {
        return Hex(std::string(request.Payload.begin(), request.Payload.end()));
    }

    std::string Chat(int view) { return RemoteRichText(lobby_->Handle(), GetDlgItem(room_, view)); }

    // The clipboard's text once the lobby has written it since it stood at
    // sequence (GetClipboardSequenceNumber()). The write is waited for by
    // the number, which needs no open clipboard: a test that polled the text
    // would hold the clipboard open now and then, and a copy the lobby made
    // just then would find it taken and copy nothing.
    static std::string ClipboardWrittenSince(DWORD sequence)
    {
        std::string text;
        if (WaitFor([&] { return GetClipboardSequenceNumber() != sequence; }, 15000))
            WaitFor([&] { return !(text = ClipboardText(nullptr)).empty(); }, 5000);
        return text;
    }

    HWND room_ = nullptr, list_ = nullptr, grid_ = nullptr;
};

// The menu from the list and from a chair: the same entries but for the
// locate entry, which scrolls the grid (1128) from the list and selects the
// row (1129) from a chair; the copy entry after it copies the name.
TEST_F(RoomCommands, TheUserMenuFromTheListAndFromAChairLocatesAndCopies)
{
    ASSERT_NE(EnterRoom(), nullptr);
    ASSERT_NE(list_, nullptr);
    ASSERT_NE(grid_, nullptr);
    // 好友阿宝 (10002) alone at table 41, waiting: his menu has the join
    // entry, then locate, copy, whisper, separator, friend, disliked.
    ASSERT_EQ(peer_.Command("at room:1 room status 10002 40 0 2").substr(0, 2), "ok");
    const int locate = kFirstSeatEntry + 1, copy = locate + 1;

    // From the list: the grid scrolls down to table 41.
    HWND panel = MenuFromList("好友阿宝");
    ASSERT_NE(panel, nullptr) << ShownWindowsOf(lobby_->Id());
    LeftClick(panel, OtherUserEntry(locate));
    ASSERT_TRUE(WaitMenuGone());
    // Table 41 lies far below the first rows, where the others sit: only
    // once the grid has moved to it is 10002 the player a right click on its
    // lowest chairs finds.

    // From a chair of the grid, now showing table 41: 1129 selects his row.
    DeselectAll(lobby_->Handle(), list_);
    ASSERT_EQ(SelectedRow(), -1);
    panel = MenuFromGrid();
    ASSERT_NE(panel, nullptr) << "no chair opened a menu";
    LeftClick(panel, OtherUserEntry(locate));
    ASSERT_TRUE(WaitMenuGone());
    const int row = ListRowOf(lobby_->Handle(), list_, "好友阿宝");
    EXPECT_TRUE(WaitFor([&] { return SelectedRow() == row; }, 5000)) << RowText(SelectedRow()) << " for " << row;

    // The entry after locate copies the name, from either place.
    for (bool fromList : {true, false}) {
        SCOPED_TRACE(fromList ? "list" : "grid");
        PutClipboardText(nullptr, "");
        const DWORD before = GetClipboardSequenceNumber();
        panel = fromList ? MenuFromList("好友阿宝") : MenuFromGrid();
        ASSERT_NE(panel, nullptr);
        LeftClick(panel, OtherUserEntry(copy));
        EXPECT_EQ(ClipboardWrittenSince(before), "好友阿宝");
        EXPECT_TRUE(WaitMenuGone());
    }
}

// A manager (the peer's play gives the local user every manager bit): the
// requests of the menu's commands and of the four manager dialogs, on the
// menu's user, reach the peer as the request builders make them.
TEST_F(RoomCommands, AManagersRequestsReachThePeerByteForByte)
{
    ASSERT_EQ(peer_.Command("room play 1 manager"), "ok");
    ASSERT_NE(EnterRoom(), nullptr);
    constexpr DWORD kTarget = 10002;
    HWND panel = MenuFromList("好友阿宝");
    ASSERT_NE(panel, nullptr);
    CloseMenu(panel);

    const struct {
        UINT command;
        int sub;
        tagRoomRequest request;
    } direct[] = {
        {1178, 3, BuildLookupUserIP(kTarget)},
        {1179, 4, BuildKickUser(kTarget)},
        {1180, 8, BuildDismissGame(kTarget)},
    };
    for (const auto& c : direct) {
        SCOPED_TRACE(c.command);
        PostMessageA(room_, WM_COMMAND, c.command, 0);
        EXPECT_EQ(WaitPacket(5, c.sub), HexOf(c.request));
    }

    // The warning: its text sent, and put on the clipboard.
    const std::string warning = "请遵守游戏规则 warning";
    const DWORD before = GetClipboardSequenceNumber();
    PostMessageA(room_, WM_COMMAND, 1177, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), 1072)) != nullptr; }, 10000));
    SendMessageA(GetDlgItem(dialog, 1072), WM_SETTEXT, 0, LPARAM(warning.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitPacket(5, 1), HexOf(BuildWarningRequest(kTarget, warning)));
    EXPECT_EQ(ClipboardWrittenSince(before), warning);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);

    // The room's and the global message, through the one dialog.
    const struct {
        UINT command;
        int sub;
        const char* text;
    } messages[] = {{1175, 2, "系统维护 room"}, {1181, 9, "全局通知 global"}};
    for (const auto& c : messages) {
        SCOPED_TRACE(c.command);
        PostMessageA(room_, WM_COMMAND, c.command, 0);
        ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), 1078)) != nullptr; }, 10000));
        SendMessageA(GetDlgItem(dialog, 1078), WM_SETTEXT, 0, LPARAM(c.text));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(WaitPacket(5, c.sub), HexOf(BuildManagerMessage(c.sub == 9, c.text)));
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitFor([&] { return DialogWith(lobby_->Id(), 1078) == nullptr; }, 5000));
    }

    // The rights: game chat off, playing left on.
    PostMessageA(room_, WM_COMMAND, 1174, 0);
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), 1075)) != nullptr; }, 10000));
    SendMessageA(GetDlgItem(dialog, 1075), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(GetDlgItem(dialog, 1079), BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitPacket(5, 6), HexOf(BuildUserRightRequest(kTarget, true, false)));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 5000));

    // The room's options: two of the fourteen buttons.
    PostMessageA(room_, WM_COMMAND, 1176, 0);
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), 1083)) != nullptr; }, 10000));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1083, BN_CLICKED), LPARAM(GetDlgItem(dialog, 1083)));
    EXPECT_EQ(WaitPacket(5, 7), HexOf(BuildRoomOption(1, false)));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1105, BN_CLICKED), LPARAM(GetDlgItem(dialog, 1105)));
    EXPECT_EQ(WaitPacket(5, 7, 2), HexOf(BuildRoomOption(5, true)));
}

// An invitation from the peer sits on Yes; the local user, seated, invites
// another and whispers to him through the whisper dialog; closing the room
// while playing asks first.
TEST_F(RoomCommands, InvitationsWhisperAndClosingWhilePlaying)
{
    ASSERT_NE(EnterRoom(), nullptr);
    ASSERT_EQ(peer_.Command("at room:1 room status 10002 40 0 2").substr(0, 2), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room invite 40 10002").substr(0, 2), "ok");
    HWND box = nullptr;
    const std::string invitation = WaitBox(&box);
    EXPECT_NE(invitation.find("好友阿宝的昵称[好友阿宝] 玩家邀请你加入"), std::string::npos) << invitation;
    EXPECT_NE(invitation.find("第[41]游戏桌进行游戏，是否同意？"), std::string::npos) << invitation;
    ASSERT_NE(box, nullptr);
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    std::vector<std::string> sits;
    ASSERT_TRUE(WaitFor([&] { return !(sits = SeenLines(2, 1)).empty(); }, 10000));
    EXPECT_NE(sits[0].find("table=40 chair=1 "), std::string::npos) << sits[0];

    // Seated at table 41: 好友老王 (10004) stands, so he may be invited.
    HWND panel = MenuFromList("好友老王");
    ASSERT_NE(panel, nullptr);
    CloseMenu(panel);
    PostMessageA(room_, WM_COMMAND, 1130, 0);
    EXPECT_EQ(WaitPacket(2, 301), HexOf(BuildInviteRequest(40, 10004)));
    EXPECT_TRUE(WaitFor([&] { return Chat(IDC_ROOM_CHAT_MESSAGE).find("成功发送用户邀请命令") != std::string::npos; }, 5000));

    // The whisper dialog speaks to the menu's user.
    PostMessageA(room_, WM_COMMAND, 1136, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), IDC_WHISPER_TEXT, "悄悄话")) != nullptr; }, 10000));
    SendMessageA(GetDlgItem(dialog, IDC_WHISPER_TEXT), WM_SETTEXT, 0, LPARAM("悄悄说 hello"));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    std::vector<std::string> chats;
    ASSERT_TRUE(WaitFor([&] { return !(chats = SeenLines(2, 200)).empty(); }, 10000));
    EXPECT_NE(chats.back().find("target=10004 whisper=1 text="), std::string::npos) << chats.back();
    EXPECT_NE(chats.back().find(Hex("悄悄说 hello")), std::string::npos) << chats.back();
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000));
}

// The seat finder sits at the first empty table; the table rule's OK sends
// the rule and a new boss key reaches the frame, which holds it as its hot
// key; a friend's row moves and a disliked user's chat is not shown; closing
// the tab while playing asks first.
TEST_F(RoomCommands, SeatFinderTableRuleMarksAndClosingWhilePlaying)
{
    ASSERT_NE(EnterRoom(), nullptr);

    PostMessageA(room_, WM_COMMAND, IDC_ROOM_TOOL_SEARCH_CHAIR, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), IDC_CHAIR_SIT)) != nullptr; }, 10000));
    for (int kind : {IDC_CHAIR_ONE_FREE, IDC_CHAIR_TWO_FREE, IDC_CHAIR_PARTLY_FREE})
        SendDlgItemMessageA(dialog, kind, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageA(dialog, IDC_CHAIR_ALL_FREE, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CHAIR_FIND, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_CHAIR_FIND)));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CHAIR_SIT, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_CHAIR_SIT)));
    std::vector<std::string> sits;
    ASSERT_TRUE(WaitFor([&] { return !(sits = SeenLines(2, 1)).empty(); }, 10000));
    const std::vector<std::string> sit = Words(sits[0]);
    ASSERT_GE(sit.size(), 6u);
    ASSERT_EQ(sit[4].rfind("table=", 0), 0u) << sits[0];
    const int table = std::atoi(sit[4].c_str() + 6), chair = std::atoi(sit[5].c_str() + 6);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 5000));

    // The table rule: a win rate limit and Ctrl+Alt+Q as the boss key.
    const int rulesBefore = int(PacketsSeen(2, 202).size());
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, 'Q'));
    UnregisterHotKey(nullptr, 1);
    PostMessageA(room_, WM_COMMAND, IDC_ROOM_TOOL_SET, 0);
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogWith(lobby_->Id(), IDC_RULE_BOSS_KEY)) != nullptr; }, 30000));
    SendDlgItemMessageA(dialog, IDC_RULE_LIMIT_WIN, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RULE_LIMIT_WIN, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_RULE_LIMIT_WIN)));
    SetDlgItemTextA(dialog, IDC_RULE_WIN_RATE, "60");
    SetDlgItemTextA(dialog, IDC_RULE_BOSS_KEY, "Q");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    std::vector<std::string> rules;
    ASSERT_TRUE(WaitFor([&] { return int((rules = SeenLines(2, 202)).size()) > rulesBefore; }, 10000)) << BoxText();
    EXPECT_NE(rules.back().find(" win=60 "), std::string::npos) << rules.back();
    EXPECT_TRUE(WaitFor([&] {
        const bool taken = !RegisterHotKey(nullptr, 2, MOD_CONTROL | MOD_ALT, 'Q');
        if (!taken) UnregisterHotKey(nullptr, 2);
        return taken;
    }, 10000)) << "the frame holds no Ctrl+Alt+Q";

    // A friend mark on 好友老王 moves his row; a disliked mark on 路人甲
    // hides his chat.
    const int friendRow = ListRowOf(lobby_->Handle(), list_, "好友老王");
    HWND panel = MenuFromList("好友老王");
    ASSERT_NE(panel, nullptr);
    CloseMenu(panel);
    PostMessageA(room_, WM_COMMAND, 1132, 0);
    EXPECT_TRUE(WaitFor([&] { return ListRowOf(lobby_->Handle(), list_, "好友老王") != friendRow; }, 10000)) << friendRow;
    const int strangerRow = ListRowOf(lobby_->Handle(), list_, "路人甲");
    panel = MenuFromList("路人甲");
    ASSERT_NE(panel, nullptr);
    CloseMenu(panel);
    PostMessageA(room_, WM_COMMAND, 1133, 0);
    // Marked once his row has moved to the disliked users.
    EXPECT_TRUE(WaitFor([&] { return ListRowOf(lobby_->Handle(), list_, "路人甲") != strangerRow; }, 60000)) << strangerRow;
    ASSERT_EQ(peer_.Command("at room:1 room chat 10018 0 路人甲说的话").substr(0, 2), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room chat 10019 0 路人乙说的话").substr(0, 2), "ok");
    EXPECT_TRUE(WaitFor([&] { return Chat(IDC_ROOM_CHAT_MESSAGE).find("路人乙说的话") != std::string::npos; }, 10000));
    EXPECT_EQ(Chat(IDC_ROOM_CHAT_MESSAGE).find("路人甲说的话"), std::string::npos);

    // Playing at the table: 1050 asks; Cancel keeps the room, OK closes it.
    ASSERT_EQ(peer_.Command("at room:1 room status 10001 " + std::to_string(table) + " " + std::to_string(chair) + " 5")
                  .substr(0, 2),
              "ok");
    PostMessageA(room_, WM_COMMAND, IDC_ROOM_TOOL_CLOSE, 0);
    HWND box = nullptr;
    EXPECT_EQ(WaitBox(&box), "您的游戏还没有关闭，退出房间会关闭游戏！确定是否要退出房间？");
    ASSERT_NE(box, nullptr);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return BoxText().empty(); }, 5000));
    EXPECT_TRUE(IsWindow(room_));
    const int closesBefore = Number(peer_.Command("count closes"), 1);
    PostMessageA(room_, WM_COMMAND, IDC_ROOM_TOOL_CLOSE, 0);
    EXPECT_EQ(WaitBox(&box), "您的游戏还没有关闭，退出房间会关闭游戏！确定是否要退出房间？");
    ASSERT_NE(box, nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(room_); }, 15000));
    EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closesBefore; }, 10000));
}

// A match room whose enrolment is open (its match runs past midnight): the
// panel's enrol (1724, 1002) sends 500/100, and each result code the peer
// answers shows its text; quit sends 500/102 and its answer is shown; the
// card exchange without cards is refused.
TEST_F(RoomCommands, AMatchRoomEnrolsShowsEachResultAndQuits)
{
    ASSERT_EQ(peer_.Command("room play 1 match-midnight"), "ok");
    ASSERT_NE(EnterRoom(), nullptr);
    HWND panel = GetDlgItem(room_, IDC_ROOM_MATCH_PANEL);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(panel) != FALSE; }, 10000));
    char panelClass[32] = "";
    GetClassNameA(panel, panelClass, sizeof(panelClass));
    EXPECT_STREQ(panelClass, "RoomCircusWnd");
    const std::string enrol = HexOf(BuildMatchEnrol(10001));
    const struct {
        int code;
        long cost;
        std::string text;
    } results[] = {
        {1, -1, "恭喜您，报名成功，请等待系统分配座位"},
        {1, 300, "恭喜您，报名成功，请等待系统分配座位！(本次比赛消耗您 300 个澄岚豆)"},
        {2, -1, "此次报名失败,请联系客服！"},
        {3, -1, "您已完成全部比赛，请等待组委会公布结果！"},
        {5, -1, "未到开赛时间,暂时无法参赛！"},
        {16, -1, "您已经报名本次比赛，等待系统安排！"},
        {19, -1, "此次报名失败,请联系客服！"},
        {20, -1, "抱歉您的“参赛卡”数量不够，报名失败，参加每日赢卡场可获得“参赛卡”"},
        {21, -1, "您不是这次比赛的选手,无权参赛！请联系客服"},
    };
    std::size_t sent = 0;
    for (const auto& r : results) {
        SCOPED_TRACE(r.code);
        ASSERT_EQ(peer_.Command("room answer enrol " + std::to_string(r.code) + " " + std::to_string(r.cost)), "ok");
        PostMessageA(room_, WM_MATCH_ENROL, 1002, 0);
        EXPECT_EQ(WaitPacket(500, 100, ++sent), enrol);
        HWND box = nullptr;
        EXPECT_EQ(WaitBox(&box), r.text);
        if (box != nullptr) PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return BoxText().empty(); }, 5000));
    }
    PostMessageA(room_, WM_MATCH_ENROL, 1003, 0);
    EXPECT_EQ(WaitPacket(500, 102), HexOf(BuildMatchQuit(10001)));
    HWND box = nullptr;
    EXPECT_EQ(WaitBox(&box), "您已退赛成功、请继续关注此次比赛！");
    if (box != nullptr) PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return BoxText().empty(); }, 5000));

    PostMessageA(room_, WM_COMMAND, 1039, 0);
    EXPECT_EQ(WaitBox(&box), "抱歉,您暂时没有获得过岚卡！");
    if (box != nullptr) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace
