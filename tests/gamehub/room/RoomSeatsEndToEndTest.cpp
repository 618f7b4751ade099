// gamehub.exe in a room of the platform peer with the stand-in game: the
// user list in its groups, a chair clicked in the table grid, the game
// started on the granted seat and fed over the local channel, game packets
// both ways, room chat both ways with the enter and leave notices, a locked
// table's password, standing up and the tab's close. The steps share one
// lobby start; later steps of a game room go at the end of the walk.
#include "RoomEndToEndFixture.h"

#include "DemoRoom.h"
#include "TableGridLayout.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace {

using namespace room_e2e;

constexpr DWORD kLocalId = 10001;
constexpr int kNicknameColumn = 4;  // after the list's four icon columns
constexpr int kSignCount = 250;
constexpr int kGameSendPacket = 100;  // the stand-in game's "发送游戏包"

// A list view's column, row by row, read from another process through a
// request and a text buffer in its memory.
std::vector<std::string> RemoteListColumn(HANDLE process, HWND list, int column)
{
    constexpr std::size_t kText = 260;
    std::vector<std::string> rows;
    BYTE* remote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kText, MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr) return rows;
    const int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<char*>(remote + sizeof(LVITEMA));
        item.cchTextMax = int(kText);
        SIZE_T done = 0;
        char text[kText] = "";
        if (WriteProcessMemory(process, remote, &item, sizeof(item), &done) &&
            SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(remote)) > 0)
            ReadProcessMemory(process, remote + sizeof(LVITEMA), text, kText - 1, &done);
        rows.emplace_back(text);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return rows;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && _strnicmp(text.c_str(), start.c_str(), start.size()) == 0;
}

std::string HexToBytes(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

DWORD LittleEndian(const std::string& bytes, std::size_t at, std::size_t size)
{
    DWORD value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= DWORD(BYTE(bytes[at + i])) << (8 * i);
    return value;
}

// The table grid of the room as the grid lays it out: the demo game's cell
// and chair rectangles from its table file in the lobby's folder, the grid
// window's client size, and the scroll position kept in step with the
// messages this side sends it.
class CGridMirror {
public:
    bool Load(const std::string& tableFile, HWND grid, int tableCount)
    {
        m_hGrid = grid;
        const std::string xml = ReadAll(tableFile);
        std::smatch size;
        if (!std::regex_search(xml, size, std::regex("Width=\"(\\d+)\" Height=\"(\\d+)\""))) return false;
        const std::size_t hot = xml.find("<HotRect>");
        if (hot == std::string::npos) return false;
        const std::regex rect("Left=\"(\\d+)\" Top=\"(\\d+)\" Right=\"(\\d+)\" Bottom=\"(\\d+)\"");
        std::vector<tagTableRect> chairs;
        const std::string block = xml.substr(hot, xml.find("</HotRect>") - hot);
        for (std::sregex_iterator it(block.begin(), block.end(), rect), end; it != end; ++it)
            chairs.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
        if (chairs.empty()) return false;
        m_Chairs = chairs;
        m_Layout.SetCells(std::stoi(size[1]), std::stoi(size[2]), tableCount);
        m_Layout.SetChairs(chairs.data(), int(chairs.size()));
        RECT client{};
        GetClientRect(grid, &client);
        m_Layout.Resize(client.right, client.bottom);
        return m_Layout.GetColumns() > 0;
    }

    // Scrolls the grid until the table's cell shows whole; the chair's
    // centre in the grid's client coordinates.
    POINT ShowChair(int table, int chair)
    {
        SendMessageA(m_hGrid, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        m_Layout.SetScrollPos(0);
        for (int i = 0; i < 1000 && m_Layout.CellRect(table).bottom > m_Layout.GetClientHeight(); ++i) {
            SendMessageA(m_hGrid, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
            m_Layout.SetScrollPos(m_Layout.LimitToClient(m_Layout.ScrollTarget(CTableGridLayout::SCROLL_LINE_DOWN)));
        }
        const tagTableRect cell = m_Layout.CellRect(table);
        const tagTableRect& hot = m_Chairs[std::size_t(chair)];
        return {cell.left + (hot.left + hot.right) / 2, cell.top + (hot.top + hot.bottom) / 2};
    }

    void Click(int table, int chair)
    {
        const POINT at = ShowChair(table, chair);
        const LPARAM where = MAKELPARAM(at.x, at.y);
        PostMessageA(m_hGrid, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageA(m_hGrid, WM_LBUTTONUP, 0, where);
    }

    // A right click on the chair, sent so that it has been handled on
    // return: whether the user menu of a user on it opened (closed again).
    bool MenuOnChair(DWORD process, int table, int chair)
    {
        const POINT at = ShowChair(table, chair);
        const LPARAM where = MAKELPARAM(at.x, at.y);
        SendMessageA(m_hGrid, WM_RBUTTONDOWN, MK_RBUTTON, where);
        SendMessageA(m_hGrid, WM_RBUTTONUP, 0, where);
        HWND menu = ProcessWindow(process, "UserMenu_Class", true);
        if (menu == nullptr) return false;
        PostMessageA(menu, WM_KILLFOCUS, 0, 0);
        WaitFor([&] { return !IsWindow(menu); }, 5000);
        return true;
    }

private:
    HWND m_hGrid = nullptr;
    CTableGridLayout m_Layout;
    std::vector<tagTableRect> m_Chairs;
};

// The table password dialog: a shown dialog of the process with the
// password edit and no message box text.
struct tagCypherSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchCypherDialog(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagCypherSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    HWND edit = GetDlgItem(window, IDC_CYPHER_PASSWORD);
    char editClass[16] = "";
    if (edit != nullptr) GetClassNameA(edit, editClass, sizeof(editClass));
    if (process != search->process || std::string(name) != "#32770" || !IsWindowVisible(window) ||
        GetDlgItem(window, 0xFFFF) != nullptr || _stricmp(editClass, "Edit") != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

// A user arriving: his record as the room server sends it.
std::string EnterHex(DWORD id, const char* name)
{
    tagRoomUserRecord user{};
    user.dwUserID = id;
    user.wTableID = 0xFFFF;
    user.wChairID = 0xFFFF;
    user.cbUserStatus = 1;
    std::snprintf(user.szName, sizeof(user.szName), "%s", name);
    std::snprintf(user.szNickname, sizeof(user.szNickname), "%s的昵称", name);
    const std::vector<BYTE> record = EncodeUserEnter(user, 0);
    return Hex(std::string(record.begin(), record.end()));
}

class RoomSeats : public RoomEndToEnd {
protected:
    // The lobby's folder made ready before its start: the friend list's
    // marks of player1 (friends 10002 to 10004; 10008, 10022 and 10023
    // disliked), 250 signs, and the game's log beside the lobby, whose path
    // the lobby hands on to the games it starts.
    void PrepareFolder()
    {
        WriteAll(lobby_->File("relations.txt"),
                 "player1\t10002\t1\t2\t好友阿宝\nplayer1\t10003\t1\t3\t好友小美\nplayer1\t10004\t1\t4\t好友老王\n"
                 "player1\t10008\t2\t8\t门派逆徒\nplayer1\t10022\t2\t21\t黑名单\nplayer1\t10023\t2\t22\t讨厌鬼\n");
        std::string signs;
        for (int i = 1; i <= kSignCount; ++i) signs += "[item_" + std::to_string(i) + "]\nName=标志" + std::to_string(i) + "\n";
        WriteAll(lobby_->File("res\\sign\\item.ini"), signs);
        m_strGameLog = lobby_->File("game.log");
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", m_strGameLog.c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", nullptr);
        RoomEndToEnd::TearDown();
    }

    // The game's log since an offset.
    std::vector<std::string> GameLogSince(std::size_t from) const
    {
        const std::string all = ReadAll(m_strGameLog);
        return Lines(all.size() > from ? all.substr(from) : std::string());
    }
    std::size_t GameLogSize() const { return ReadAll(m_strGameLog).size(); }
    bool WaitGameLog(std::size_t from, const std::string& part, DWORD timeoutMs = 30000) const
    {
        return WaitFor([&] { return ReadAll(m_strGameLog).find(part, from) != std::string::npos; }, timeoutMs);
    }

    // The game window the client wrote into the room's block.
    HWND BlockGameWindow() const
    {
        HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, m_strBlock.c_str());
        if (mapping == nullptr) return nullptr;
        HWND window = nullptr;
        if (const BYTE* block = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kShareBlockSize))) {
            DWORD value = 0;
            std::memcpy(&value, block + kShareGameWindowAt, 4);
            window = HWND(UINT_PTR(value));
            UnmapViewOfFile(block);
        }
        CloseHandle(mapping);
        return window;
    }
    // The running game: its window (from the block) and its process.
    HANDLE WaitGame(HWND& window, HWND other = nullptr)
    {
        window = nullptr;
        if (!WaitFor([&] { return (window = BlockGameWindow()) != nullptr && window != other && IsWindow(window); }, 60000))
            return nullptr;
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process);
    }

    HWND CypherDialog() const
    {
        tagCypherSearch search{lobby_->Id(), nullptr};
        EnumWindows(MatchCypherDialog, LPARAM(&search));
        return search.found;
    }

    std::string m_strGameLog;
    std::string m_strBlock;
};

// The recv lines of the log from the first that contains start.
std::vector<std::string> ReceivedFrom(const std::vector<std::string>& log, const std::string& start)
{
    std::vector<std::string> received;
    bool on = false;
    for (const std::string& line : log) {
        on = on || line.find(start) != std::string::npos;
        if (on && line.rfind("recv ", 0) == 0) received.push_back(line);
    }
    return received;
}

TEST_F(RoomSeats, ARoomSeatsTheUserStartsHisGameChatsAndEndsItAll)
{
    PrepareFolder();
    ASSERT_NE(StartLoggedOn(), nullptr);
    const DWORD entered = DWORD(time(nullptr));
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(WaitShown(room)) << ShownWindowsOf(lobby_->Id());
    m_strBlock = OpenBlockName(inet_addr(std::getenv("HUB_PEER_HOST")), WORD(PeerPort("HUB_PEER_ROOM_1")), entered - 1);
    ASSERT_FALSE(m_strBlock.empty());

    // 1. The user list: the local user, then friends, the club (77, the
    // local user's), others and the disliked users, each group whole. A
    // club member marked disliked stays with the club.
    HWND list = GetDlgItem(room, IDC_ROOM_USER_LIST);
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitFor([&] {
        rows = RemoteListColumn(lobby_->Handle(), list, kNicknameColumn);
        return rows.size() >= 35;
    }, 60000)) << rows.size();
    const auto groupOf = [](const std::string& nickname) {
        const struct {
            const char* name;
            int group;
        } known[] = {{"我自己", 0},   {"好友阿宝", 1}, {"好友小美", 1}, {"好友老王", 1}, {"门派掌门", 2},
                     {"门派弟子", 2}, {"门派新人", 2}, {"门派逆徒", 2}, {"黑名单", 4},   {"讨厌鬼", 4}};
        for (const auto& k : known)
            if (nickname == std::string(k.name) + "的昵称") return k.group;
        return 3;
    };
    ASSERT_EQ(rows.front(), "我自己的昵称");
    std::vector<int> groups;
    for (const std::string& row : rows) groups.push_back(groupOf(row));
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end())) << ::testing::PrintToString(rows);
    for (int group = 0; group <= 4; ++group) EXPECT_NE(std::count(groups.begin(), groups.end(), group), 0) << group;
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 0), 1);

    // The grid: table 6 has players on chairs 0 to 2 and chair 3 free (the
    // peer seats its users in order, four a table): a right click opens the
    // menu of the user on a chair, none on a free one.
    HWND grid = GetDlgItem(room, IDC_ROOM_TABLE_FRAME);
    CGridMirror mirror;
    ASSERT_TRUE(mirror.Load(lobby_->File("DemoCards\\TableConfig.xml"), grid, 60));
    EXPECT_TRUE(mirror.MenuOnChair(lobby_->Id(), 6, 0));
    EXPECT_TRUE(mirror.MenuOnChair(lobby_->Id(), 6, 2));
    EXPECT_FALSE(mirror.MenuOnChair(lobby_->Id(), 6, 3));

    // 2. A watcher at table 6 and three game packets that follow the seat,
    // before the game is ready; then a click on the free chair.
    ASSERT_EQ(peer_.Command("at room:1 room status 10019 6 0 4"), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room after-sit 100 11 hex:01"), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room after-sit 101 12 hex:0202"), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room after-sit 102 13 hex:030303"), "ok");
    std::size_t logAt = GameLogSize();
    mirror.Click(6, 3);
    ASSERT_TRUE(WaitFor([&] { return !PacketsSeen(2, 1).empty(); }, 10000));
    // Table 6, chair 3, no password: its length 1 and the NUL.
    EXPECT_EQ(PacketsSeen(2, 1)[0], "060003000100");
    HWND game = nullptr;
    HANDLE process = WaitGame(game);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(WaitGameLog(logAt, "signs=30")) << ReadAll(m_strGameLog);
    std::vector<std::string> log = GameLogSince(logAt);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("start token=" + m_strBlock + " ", 0), 0u) << log[0];
    // The program by its full path, quoted, in the lobby's folder.
    EXPECT_TRUE(StartsWithNoCase(log[1], "command \"" + lobby_->Folder() + "\\DemoCards.exe\" /RoomToken:" + m_strBlock +
                                             " /ServerType:"))
        << log[1];
    char gameClass[32] = "";
    GetClassNameA(game, gameClass, sizeof(gameClass));
    EXPECT_STREQ(gameClass, "TaloriaDemoGame");
    EXPECT_EQ(GetAncestor(game, GA_ROOT), game);
    // The handshake: the room's data, the local user with his token, the
    // table's players in the room's order, the watcher, all sent, the
    // queued game packets in arrival order, the signs in 110, 110 and 30.
    const std::vector<std::string> handshake = {
        "recv 2/1 size=90 user=10001 table=6 chair=3 ",
        "recv 3/1 size=", "recv 3/1 size=", "recv 3/1 size=", "recv 3/1 size=", "recv 3/1 size=",
        "recv 4/1 size=0 all sent",
        "recv 1/2 size=5 packet=100/11 payload=1",
        "recv 1/2 size=6 packet=101/12 payload=2",
        "recv 1/2 size=7 packet=102/13 payload=3",
        "recv 1/2 size=4074 packet=102/553 signs=110",
        "recv 1/2 size=4074 packet=102/553 signs=110",
        "recv 1/2 size=1114 packet=102/553 signs=30",
    };
    const std::vector<std::string> received = ReceivedFrom(log, "recv 2/1 ");
    ASSERT_GE(received.size(), handshake.size()) << ::testing::PrintToString(log);
    for (std::size_t i = 0; i < handshake.size(); ++i)
        EXPECT_EQ(received[i].rfind(handshake[i], 0), 0u) << i << ": " << received[i];
    const char* const users[] = {" user=10001 table=6 chair=3 status=2 relation=0 token=1 name=player1",
                                 " user=10033 table=6 chair=0 ", " user=10034 table=6 chair=1 ",
                                 " user=10035 table=6 chair=2 ", " user=10019 table=6 chair=0 status=4 "};
    for (std::size_t i = 0; i < std::size(users); ++i)
        EXPECT_NE(received[1 + i].find(users[i]), std::string::npos) << received[1 + i];
    for (std::size_t i = 2; i < 5; ++i) EXPECT_NE(received[i].find(" token=0 "), std::string::npos) << received[i];
    // The grid has him on his chair.
    EXPECT_TRUE(mirror.MenuOnChair(lobby_->Id(), 6, 3));

    // 3. The game's packet (its button) reaches the peer; the peer's
    // reaches the game.
    PostMessageA(game, WM_COMMAND, kGameSendPacket, 0);
    EXPECT_TRUE(WaitFor([&] { return !PacketsSeen(100, 1).empty(); }, 10000));
    if (!PacketsSeen(100, 1).empty()) EXPECT_EQ(PacketsSeen(100, 1)[0], Hex("demo"));
    logAt = GameLogSize();
    ASSERT_EQ(peer_.Command("at room:1 send 101 7 hex:0A0B"), "ok");
    EXPECT_TRUE(WaitGameLog(logAt, "recv 1/2 size=6 packet=101/7 payload=2", 10000));

    // 4. Chat typed and sent: 2/200 with the line as the room composes it,
    // shown in both views.
    const std::string typed = "大家好，一起来玩吧";
    SendMessageA(GetDlgItem(room, IDC_ROOM_CHAT_INPUT), WM_SETTEXT, 0, LPARAM(typed.c_str()));
    PostMessageA(room, WM_COMMAND, MAKEWPARAM(IDC_ROOM_SEND, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !PacketsSeen(2, 200).empty(); }, 10000));
    const std::string chat = HexToBytes(PacketsSeen(2, 200)[0]);
    ASSERT_GT(chat.size(), 14u);
    const std::string line = chat.substr(14);
    EXPECT_EQ(LittleEndian(chat, 0, 2), line.size());
    EXPECT_EQ(LittleEndian(chat, 2, 4), kLocalId);
    EXPECT_EQ(LittleEndian(chat, 6, 4), 0u);  // to everyone
    EXPECT_EQ(LittleEndian(chat, 10, 4), 0u);  // not whispered
    const std::string head = "<s=9,c=#414991,f=宋体>我自己的昵称[<a>player1</a>]说道：";
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - typed.size() - 2), typed + "\n" + std::string(1, '\0')) << line;
    const std::string shown = "我自己的昵称[player1]说道：" + typed;
    const auto inView = [&](UINT view, const std::string& text) {
        return RemoteRichText(lobby_->Handle(), GetDlgItem(room, int(view))).find(text) != std::string::npos;
    };
    for (UINT view : {IDC_ROOM_CHAT_MESSAGE, IDC_ROOM_CHAT_MESSAGE2})
        EXPECT_TRUE(WaitFor([&] { return inView(view, shown); }, 5000)) << view;
    EXPECT_EQ(WindowText(GetDlgItem(room, IDC_ROOM_CHAT_INPUT)), "");

    // Received chat: a stranger's line goes to the room's view only, a
    // friend's to both (the stranger's first, so that it has been handled
    // when the friend's shows).
    ASSERT_EQ(peer_.Command("at room:1 room chat 10019 0 路人乙说：有人吗"), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room chat 10002 0 阿宝说：我在"), "ok");
    EXPECT_TRUE(WaitFor([&] { return inView(IDC_ROOM_CHAT_MESSAGE2, "阿宝说：我在"); }, 5000));
    EXPECT_TRUE(inView(IDC_ROOM_CHAT_MESSAGE, "阿宝说：我在"));
    EXPECT_TRUE(inView(IDC_ROOM_CHAT_MESSAGE, "路人乙说：有人吗"));
    EXPECT_FALSE(inView(IDC_ROOM_CHAT_MESSAGE2, "路人乙说：有人吗"));
    // A stranger's whisper to the local user concerns him: both views.
    ASSERT_EQ(peer_.Command("at room:1 room whisper 10019 路人乙悄悄说：换桌吗"), "ok");
    for (UINT view : {IDC_ROOM_CHAT_MESSAGE, IDC_ROOM_CHAT_MESSAGE2})
        EXPECT_TRUE(WaitFor([&] { return inView(view, "路人乙悄悄说：换桌吗"); }, 5000)) << view;

    // A user arrives and leaves: both notices in the room's view.
    ASSERT_EQ(peer_.Command("at room:1 send 2 100 hex:" + EnterHex(20001, "新来的")), "ok");
    EXPECT_TRUE(WaitFor([&] { return inView(IDC_ROOM_CHAT_MESSAGE, "新来的的昵称[新来的]进来了"); }, 5000));
    ASSERT_EQ(peer_.Command("at room:1 room leave 20001"), "ok");
    EXPECT_TRUE(WaitFor([&] { return inView(IDC_ROOM_CHAT_MESSAGE, "新来的的昵称[新来的]离开了"); }, 30000));

    // 5. Locked table 7: its password asked for and carried by 2/1; the
    // game of table 6 ends and table 7's starts.
    mirror.Click(7, 0);
    HWND cypher = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (cypher = CypherDialog()) != nullptr; }, 10000)) << ShownWindowsOf(lobby_->Id());
    SendMessageA(GetDlgItem(cypher, IDC_CYPHER_PASSWORD), WM_SETTEXT, 0, LPARAM("abc123"));
    logAt = GameLogSize();
    PostMessageA(cypher, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return PacketsSeen(2, 1).size() == 2; }, 10000));
    EXPECT_EQ(PacketsSeen(2, 1)[1], "070000000761626331323300");
    EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    CloseHandle(process);
    HWND secondGame = nullptr;
    process = WaitGame(secondGame, game);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(WaitGameLog(logAt, "recv 2/1 size=90 user=10001 table=7 chair=0 "));
    ASSERT_TRUE(WaitGameLog(logAt, "signs=30"));

    // 6. A click on his own chair stands him up: 2/3, and the game ends on
    // the room's 4/2 by itself. A game packet while he stands is dropped:
    // the game of his next seat never gets it.
    logAt = GameLogSize();
    mirror.Click(7, 0);
    EXPECT_TRUE(WaitFor([&] { return PacketsSeen(2, 3).size() == 1; }, 10000));
    if (!PacketsSeen(2, 3).empty()) EXPECT_EQ(PacketsSeen(2, 3)[0], "-");  // header only
    EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    CloseHandle(process);
    ASSERT_TRUE(WaitGameLog(logAt, "exit", 5000));
    log = GameLogSince(logAt);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "recv 4/2 size=0 close") << ::testing::PrintToString(log);
    EXPECT_EQ(log.back(), "exit");
    EXPECT_EQ(BlockGameWindow(), nullptr);
    // Ahead of the next seat's 2/101 on the same connection.
    ASSERT_EQ(peer_.Command("at room:1 send 100 21 hex:09"), "ok");

    logAt = GameLogSize();
    mirror.Click(8, 0);
    ASSERT_TRUE(WaitFor([&] { return PacketsSeen(2, 1).size() == 3; }, 10000));
    // The room's password stays the room's: the next seat carries it too.
    EXPECT_EQ(PacketsSeen(2, 1)[2], "080000000761626331323300");
    HWND thirdGame = nullptr;
    process = WaitGame(thirdGame, secondGame);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(WaitGameLog(logAt, "signs=30"));
    for (const std::string& entry : GameLogSince(logAt)) EXPECT_EQ(entry.find("packet=100/21"), std::string::npos) << entry;

    // The tab's close ends it all: the game on the room's 4/2, the room,
    // its block, and the connection.
    logAt = GameLogSize();
    const int closesBefore = Number(peer_.Command("count closes"), 1);
    PostMessageA(frame_, WM_COMMAND, MAKEWPARAM(kRoomTabFirst, kTabNotifyClose), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 30000));
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    CloseHandle(process);
    EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closesBefore; }, 10000));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, m_strBlock.c_str()), nullptr);
    EXPECT_TRUE(WaitGameLog(logAt, "recv 4/2 size=0 close\nexit\n", 5000)) << ReadAll(m_strGameLog).substr(logAt);
}

}  // namespace
