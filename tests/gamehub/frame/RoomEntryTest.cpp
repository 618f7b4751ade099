// Entering a room over the frame's slots with recording room views: the
// nine steps as a table of cases (not logged on, a room connecting, the
// game's open room, five rooms, the installed client's version and the
// user's answers, creation and connection failures), the version rule, the
// program-name rule and the boss key.
#include "BossKey.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "RoomEntry.h"
#include "ServerListManager.h"
#include "TestRoomView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kVersion1234 = 0x04030201;  // 1.2.3.4

// A room view as the frame creates it: it takes the records of the server
// item it is initialised with, and fails where a case asks.
class CEntryRoom : public CTestRoomView {
public:
    // The ids are zero and the game name is empty, so only the record that InitRoomViewItem copies
    // tells which server the room came from.
    CEntryRoom(RoomJournal& journal, bool initFails, bool initThrows, bool connectFails)
        : CTestRoomView(journal, "new", 0, 0, 0, ""), m_bInitFails(initFails), m_bInitThrows(initThrows),
          m_bConnectFails(connectFails), m_Journal(journal)
    {
    }
    // Both calls are journaled before they throw or fail, so a case can see how far the entry got.
    // A throw leaves m_Server as it was built.
    bool InitRoomViewItem(CListServer* server) override
    {
        m_Journal.push_back("new InitRoomViewItem");
        if (m_bInitThrows) throw "out of memory";
        m_Server = *server->GetItemRecord();
        return !m_bInitFails;
    }
    bool ConnectServer() override
    {
        m_Journal.push_back("new ConnectServer");
        return !m_bConnectFails;
    }
    // Returns the copied record, so the test can check that a new room came from server 101.
    const tagGameServerItem* GetServerRecord() override { return &m_Server; }

private:
    bool m_bInitFails, m_bInitThrows, m_bConnectFails;
    RoomJournal& m_Journal;
    tagGameServerItem m_Server{};
};

// The room of kind 10 that is already shown before entry: none, one on server 101 (the one being
// entered), or one on server 100 that is idle or has its game client running.
enum class Open { None, SameRoom, OtherIdle, OtherRunning };
// What happens while the entry's first message box is open: the game's open
// room asks to be closed, a switch of account empties the server list, or
// logs the user off.
enum class Under { Nothing, RoomClosed, ListEmptied, LoggedOff };

struct tagEntryCase {
    const char* name;
    bool loggedOn = true;
    // The room connecting: none, this game (kind 10) or another (kind 30).
    WORD connectingKind = 0;
    Open open = Open::None;
    // The number of rooms of kinds 20, 21 and so on, each on server 1, shown before entry.
    int otherGamesOpen = 0;
    const char* program = "game.exe";
    // The installed client's four parts; empty for none.
    std::vector<int> installed = {1, 2, 3, 4};
    int answer = 7;  // no
    bool createFails = false, initFails = false, initThrows = false, connectFails = false;
    Under under = Under::Nothing;
    // "null", "open" or "new".
    const char* result = "new";
    // The expected journal once Take has filtered out layout lines, compared whole and in order.
    RoomJournal journal;
};

class RoomEntry : public ::testing::Test, public IRoomEntryHost {
protected:
    // IRoomEntryHost
    bool IsLoggedOn() override { return case_->loggedOn && !loggedOff_; }
    void ReleaseControls() override { journal_.push_back("frame ReleaseControls"); }
    int ShowMessage(const char* text, const char* caption, UINT style) override
    {
        journal_.push_back(std::string("message ") + text + "|" + caption + "|" + std::to_string(style));
        // std::exchange lets the event fire only under the first message box of an entry; any
        // later box finds Nothing.
        switch (std::exchange(under_, Under::Nothing)) {
        // Removes the room held in open_ as its own close request would, which the case sees as
        // "old CloseRoomView".
        case Under::RoomClosed: slots_.RemoveRoomViewItem(open_); break;
        case Under::ListEmptied: list_.ClearAllItems(false); break;
        case Under::LoggedOff: loggedOff_ = true; break;
        case Under::Nothing: break;
        }
        return case_->answer;
    }
    CListServer* FindServerItem(WORD kindId, WORD serverId) override { return list_.SearchServerItem(kindId, serverId); }
    bool ReadClientVersion(const char* program, DWORD& ms, DWORD& ls) override
    {
        journal_.push_back(std::string("read ") + program);
        const std::vector<int>& v = case_->installed;
        // An empty list stands for no installed client, so the entry offers a download.
        if (v.empty()) return false;
        // Each pair of parts packs into 16-bit halves: {1,2,3,4} gives ms 0x00010002 and ls
        // 0x00030004.
        ms = DWORD(v[0]) << 16 | DWORD(v[1]);
        ls = DWORD(v[2]) << 16 | DWORD(v[3]);
        return true;
    }
    bool DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) override
    {
        char text[128];
        // The version prints as eight hex digits, so kVersion1234 reads 04030201, as kDownload
        // expects.
        std::snprintf(text, sizeof(text), "download %s %s %lu %08lx", program, title, (unsigned long)kindId,
                      (unsigned long)version);
        journal_.push_back(text);
        return true;
    }
    IRoomViewShell* CreateRoomView() override
    {
        journal_.push_back("frame CreateRoomView");
        // A null room is a window that cannot be made. The cases then expect a failure message and
        // no DestroyRoomView.
        if (case_->createFails) return nullptr;
        return new CEntryRoom(journal_, case_->initFails, case_->initThrows, case_->connectFails);
    }
    void DestroyRoomView(IRoomViewShell* room) override
    {
        journal_.push_back("frame DestroyRoomView");
        // The room journals its own Release here, so the init-failure cases show "new Release"
        // right after "frame DestroyRoomView".
        room->Release();
    }
    void ShowConnectStatus(IRoomViewShell*, const char* text) override
    {
        journal_.push_back(std::string("status ") + text);
    }

    // The plaza is activated first, as the frame does, so closing a shown room has a view to fall
    // back to.
    void SetUp() override { slots_.ActivatePlazaView(); }
    // Closes any room that a failing assertion left in the slots.
    void TearDown() override { slots_.CloseAllRoomViewItems(); }

    CListServer* AddServer(const char* program)
    {
        if (list_.SearchKindItem(10, 1) == nullptr) {
            // Emptied by a case: the list starts again as a logon fills it.
            list_.SetListSink(nullptr);
            // The type and kind go in before the server, so that SearchServerItem(10, 101) finds
            // the server under kind 10.
            tagGameTypeItem type = TypeRecord(1);
            list_.InsertTypeItems(&type, 1);
            tagGameKindItem kind = KindRecord(10, 1);
            list_.InsertKindItems(&kind, 1);
        }
        tagGameServerItem room = RoomRecord(10, 101, 10, 1);
        room.dwClientVersion = kVersion1234;
        // snprintf cuts the name to the field and terminates it, so any program name fits in
        // szProcessName.
        std::snprintf(room.szProcessName, sizeof(room.szProcessName), "%s", program);
        list_.InsertServerItems(&room, 1);
        return list_.SearchServerItem(10, 101);
    }
    CTestRoomView* ShowRoom(const char* name, WORD kind, WORD server, bool running = false)
    {
        // With type 1 and a game name set, bGameClientRunning decides whether a room of the same
        // kind blocks the entry or is closed to make way.
        auto* room = new CTestRoomView(journal_, name, 1, kind, server, "game");
        room->bGameClientRunning = running;
        // The room is set as the connecting room and then activated, which moves it into a slot
        // and leaves the connecting place empty.
        slots_.SetRoomViewItemCreate(room);
        slots_.ActiveRoomViewItem(room);
        return room;
    }
    // The journal without the rooms' layout calls, which the slots' tests
    // cover.
    RoomJournal Take()
    {
        RoomJournal kept;
        // Entries that are kept are moved out, and then the journal is cleared, so each call
        // returns only what came after the last Take.
        for (std::string& line : journal_)
            if (line.find("LayoutControls") == std::string::npos && line.find("SetLayoutOnce") == std::string::npos)
                kept.push_back(std::move(line));
        journal_.clear();
        return kept;
    }

    // Points at the case running now; ShowMessage and ReadClientVersion read its answer and
    // installed parts.
    const tagEntryCase* case_ = nullptr;
    Under under_ = Under::Nothing;
    bool loggedOff_ = false;
    // The room that Under::RoomClosed removes while a message box is open.
    IRoomViewShell* open_ = nullptr;
    RoomJournal journal_;
    // The slots' own journal is theirs to test.
    CQuietSlotsHost frame_;
    // Members are built in declaration order, so slots_ gets a frame_ that already exists and
    // entry_ gets a slots_ that already exists.
    CRoomViewSlots slots_{frame_};
    CRoomEntry entry_{*this, slots_};
    CServerListManager list_;
};

// Expected message lines give the text, the caption and the style joined by "|", as ShowMessage
// writes them.
const char* kNotInstalled = "message 游戏尚未安装，下载安装前请您务必仔细阅读游戏规则及相关条款。\n\n"
                            "     您确认已阅读并同意游戏规则，现在就下载吗？|游戏下载|36";
const char* kMustUpdate = "message 【kind10】已经更新为 1.2.3.4 版本，你的版本不能继续使用，现在是否下载？|游戏大厅|36";
const char* kMayUpdate = "message 【kind10】已经更新为 1.2.3.4 版本，现在是否下载升级？|游戏大厅|36";
const char* kDownload = "download game.exe kind10 10 04030201";
// A full successful entry after the logon checks: the version is read, then the room is created,
// initialised and connected, and the status text is shown.
const RoomJournal kCreated = {"read game.exe", "frame CreateRoomView", "new InitRoomViewItem", "new ConnectServer",
                              "status 正在连接房间请稍候..."};

// Join takes head by value, so the constants it is given stay as they are.
RoomJournal Join(RoomJournal head, const RoomJournal& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(RoomEntry, FollowsTheStepsForEachCase)
{
    const std::string mustUpdate = kMustUpdate, mayUpdate = kMayUpdate;
    const RoomJournal head = {"frame ReleaseControls"};
    // Cases run in this order on one fixture. Every journal except "not logged on" starts with the
    // frame's ReleaseControls, which shows that logon is checked first. The "declined: enters"
    // case skips kCreated's first line because its head already holds the version read.
    const tagEntryCase cases[] = {
        {.name = "not logged on", .loggedOn = false, .result = "null",
         .journal = {"message 你还没有登录，请先登录游戏广场！|游戏大厅|32"}},
        {.name = "this game connecting", .connectingKind = 10, .result = "null", .journal = head},
        // Mended: another game connecting is refused the same way.
        {.name = "another game connecting", .connectingKind = 30, .result = "null", .journal = head},
        {.name = "the same room open", .open = Open::SameRoom, .result = "open", .journal = head},
        {.name = "another room of the game, idle", .open = Open::OtherIdle,
         .journal = Join(Join(head, {"old CloseRoomView"}), kCreated)},
        {.name = "another room of the game, playing", .open = Open::OtherRunning, .result = "open",
         .journal = Join(head, {"message 您正在[old]房间中进行游戏,请先退出游戏！|温馨提示|64"})},
        {.name = "five other games open", .otherGamesOpen = 5, .result = "null",
         .journal = Join(head, {"message 进入的游戏房间太多了，请关闭部分游戏房间再试！|游戏大厅|64"})},
        {.name = "four other games and this game's other room", .open = Open::OtherIdle, .otherGamesOpen = 4,
         .journal = Join(Join(head, {"old CloseRoomView"}), kCreated)},
        {.name = "not installed, download", .installed = {}, .answer = 6, .result = "null",
         .journal = Join(head, {"read game.exe", kNotInstalled, kDownload})},
        {.name = "not installed, declined", .installed = {}, .result = "null",
         .journal = Join(head, {"read game.exe", kNotInstalled})},
        {.name = "part 2 differs, download", .installed = {1, 5, 3, 4}, .answer = 6, .result = "null",
         .journal = Join(head, {"read game.exe", mustUpdate, kDownload})},
        {.name = "part 3 differs, declined", .installed = {1, 2, 9, 4}, .result = "null",
         .journal = Join(head, {"read game.exe", mustUpdate})},
        {.name = "part 4 differs, download", .installed = {1, 2, 3, 9}, .answer = 6, .result = "null",
         .journal = Join(head, {"read game.exe", mayUpdate, kDownload})},
        {.name = "part 4 differs, declined: enters", .installed = {1, 2, 3, 9},
         .journal = Join(Join(head, {"read game.exe", mayUpdate}), RoomJournal(kCreated.begin() + 1, kCreated.end()))},
        {.name = "only the low byte of each part counts", .installed = {0x101, 0x202, 0x303, 0x404},
         .journal = Join(head, kCreated)},
        // Server-named programs that are no plain ".exe" name are neither
        // opened nor offered.
        {.name = "a path for a program", .program = "..\\evil.exe", .answer = 6, .result = "null",
         .journal = Join(head, {"message 游戏尚未安装|游戏大厅|64"})},
        {.name = "a library for a program", .program = "game.dll", .answer = 6, .result = "null",
         .journal = Join(head, {"message 游戏尚未安装|游戏大厅|64"})},
        {.name = "the window cannot be made", .createFails = true, .result = "null",
         .journal = Join(head, {"read game.exe", "frame CreateRoomView", "message 游戏房间创建失败|游戏大厅|32"})},
        {.name = "initialisation fails", .initFails = true, .result = "null",
         .journal = Join(head, {"read game.exe", "frame CreateRoomView", "new InitRoomViewItem",
                                "frame DestroyRoomView", "new Release", "message 游戏房间创建失败|游戏大厅|32"})},
        {.name = "initialisation raises", .initThrows = true, .result = "null",
         .journal = Join(head, {"read game.exe", "frame CreateRoomView", "new InitRoomViewItem",
                                "frame DestroyRoomView", "new Release", "message 游戏房间创建失败|游戏大厅|32"})},
        {.name = "the connection fails", .connectFails = true, .result = "null",
         .journal = Join(head, {"read game.exe", "frame CreateRoomView", "new InitRoomViewItem", "new ConnectServer",
                                "frame DestroyRoomView", "new Release"})},
        // Message boxes run the loop: what happens under them is looked at
        // again, never taken from before.
        {.name = "the playing room asks to be closed under its question", .open = Open::OtherRunning,
         .under = Under::RoomClosed, .result = "null",
         .journal = Join(head, {"message 您正在[old]房间中进行游戏,请先退出游戏！|温馨提示|64", "old CloseRoomView"})},
        {.name = "the list is emptied under the download offer", .installed = {}, .answer = 6,
         .under = Under::ListEmptied, .result = "null",
         .journal = Join(head, {"read game.exe", kNotInstalled, kDownload})},
        {.name = "the list is emptied under the update question", .installed = {1, 2, 3, 9},
         .under = Under::ListEmptied, .result = "null", .journal = Join(head, {"read game.exe", mayUpdate})},
        {.name = "logged off under the update question", .installed = {1, 2, 3, 9}, .under = Under::LoggedOff,
         .result = "null", .journal = Join(head, {"read game.exe", mayUpdate})},
    };
    // State changed by the previous case is reset here or at the end of the loop, and under_ is
    // armed again for this case.
    for (const tagEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        case_ = &c;
        under_ = c.under;
        loggedOff_ = false;
        CListServer* server = list_.SearchServerItem(10, 101);
        // The server item is rebuilt only when it is missing, for example after a case emptied the
        // list, or when this case names a different program.
        if (server == nullptr || std::string(server->GetItemRecord()->szProcessName) != c.program) {
            list_.DeleteServerItem(10, 101);
            server = AddServer(c.program);
        }
        ASSERT_NE(server, nullptr);
        // Five other kinds are refused as too many. Four others plus this game's idle room on
        // server 100 still enter, because that room is closed first.
        for (int i = 0; i < c.otherGamesOpen; ++i) ShowRoom("other", WORD(20 + i), 1);
        IRoomViewShell* open = nullptr;
        if (c.open == Open::SameRoom) open = ShowRoom("old", 10, 101);
        if (c.open == Open::OtherIdle || c.open == Open::OtherRunning)
            open = ShowRoom("old", 10, 100, c.open == Open::OtherRunning);
        open_ = open;
        CTestRoomView* connecting = nullptr;
        if (c.connectingKind != 0) {
            // A room of kind 10 or 30 on server 7 is left connecting. Either kind makes the entry
            // stop after ReleaseControls.
            connecting = new CTestRoomView(journal_, "connecting", 1, c.connectingKind, 7, "game");
            slots_.SetRoomViewItemCreate(connecting);
        }
        // Setup output is dropped, so the expected journal starts at EnterRoom.
        Take();

        IRoomViewShell* room = entry_.EnterRoom(server);

        EXPECT_EQ(Take(), c.journal);
        std::string result = c.result;
        if (result == "null") {
            EXPECT_EQ(room, nullptr);
        }
        if (result == "open") {
            EXPECT_EQ(room, open);
            EXPECT_EQ(slots_.GetActiveViewItem(), open);
        }
        // A new room waits as the connecting room, not in any slot, until its connection
        // completes, and it carries server 101's record.
        if (result == "new") {
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(slots_.GetRoomViewItemCreate(), room);
            EXPECT_EQ(slots_.FindSlot(room), -1);
            EXPECT_EQ(room->GetServerRecord()->wServerID, 101);
        } else if (connecting == nullptr) {
            EXPECT_EQ(slots_.GetRoomViewItemCreate(), nullptr);
        }
        // A room left connecting by this entry is released by hand, because CloseAllRoomViewItems
        // would close it again. The case's own connecting room is left for the close below.
        if (IRoomViewShell* left = slots_.GetRoomViewItemCreate(); left != nullptr && left != connecting) {
            slots_.SetRoomViewItemCreate(nullptr);
            left->Release();
        }
        slots_.CloseAllRoomViewItems();
        journal_.clear();
    }
}

TEST_F(RoomEntry, TheDownloadCommandCarriesOnlyPlainProgramNames)
{
    // case_ is cleared; the download path is expected to journal only the download line.
    case_ = nullptr;
    CListServer* server = AddServer("ddz.exe");
    EXPECT_TRUE(entry_.DownloadGameClient(server));
    EXPECT_EQ(Take(), (RoomJournal{"download ddz.exe kind10 10 04030201"}));
    list_.DeleteServerItem(10, 101);
    // A program named with a drive and a path, and a null server, are both refused before any host
    // call, so the journal stays empty.
    EXPECT_FALSE(entry_.DownloadGameClient(AddServer("C:\\game.exe")));
    EXPECT_FALSE(entry_.DownloadGameClient(nullptr));
    EXPECT_TRUE(Take().empty());
}

TEST(ClientProgram, NamesAPlainProgramFile)
{
    // Only a bare name ending in .exe in any case passes. The cases reject an empty stem, a
    // missing or extra extension, a library, path separators, a drive prefix and the device name
    // con.
    const std::pair<const char*, bool> cases[] = {
        {"ddz.exe", true}, {"DDZ.EXE", true}, {"斗地主.exe", true}, {".exe", false}, {"ddz", false},
        {"ddz.exe.txt", false}, {"ddz.dll", false}, {"..\\ddz.exe", false}, {"a/b.exe", false},
        {"C:ddz.exe", false}, {"con.exe", false}, {"", false},
    };
    for (auto [name, plain] : cases) EXPECT_EQ(IsClientProgramName(name), plain) << name;
}

TEST(ClientProgram, ComparesTheLowByteOfEachPart)
{
    // Builds one DWORD from two 16-bit parts, the same packing ReadClientVersion uses.
    auto ms = [](int a, int b) { return DWORD(a) << 16 | DWORD(b); };
    EXPECT_EQ(CompareClientVersion(ms(1, 2), ms(3, 4), kVersion1234), enClientVersion::Same);
    // When only part 4 differs the result is RevisionDiffers, which the entry offers as an
    // optional update; a difference in parts 1 to 3 gives Differs, which the entry asks the user
    // to resolve before entering.
    EXPECT_EQ(CompareClientVersion(ms(1, 2), ms(3, 5), kVersion1234), enClientVersion::RevisionDiffers);
    EXPECT_EQ(CompareClientVersion(ms(2, 2), ms(3, 4), kVersion1234), enClientVersion::Differs);
    EXPECT_EQ(CompareClientVersion(ms(1, 3), ms(3, 5), kVersion1234), enClientVersion::Differs);
    EXPECT_EQ(CompareClientVersion(ms(1, 2), ms(4, 4), kVersion1234), enClientVersion::Differs);
    // 0x301 and 0x104 keep the low bytes 1 and 4, so against the bytes 01, 02, 03, 04 of
    // kVersion1234 they match as Same.
    EXPECT_EQ(CompareClientVersion(ms(0x301, 2), ms(3, 0x104), kVersion1234), enClientVersion::Same);
}

// ---------------------------------------------------------------------------
// The boss key

class BossKey : public ::testing::Test, public IBossKeyHost {
protected:
    // Chords listed in held_ are refused as if another window held them; a success goes into
    // registered_.
    bool RegisterBossKey(WORD code) override
    {
        bool free = std::find(held_.begin(), held_.end(), code) == held_.end();
        journal_.push_back("register " + std::to_string(code) + (free ? "" : " refused"));
        if (free) registered_.push_back(code);
        return free;
    }
    void UnregisterBossKey() override
    {
        journal_.push_back("unregister");
        registered_.clear();
    }
    int ShowMessage(const char* text, const char* caption, UINT) override
    {
        journal_.push_back(std::string("message ") + text + "|" + caption);
        return 1;  // OK
    }
    bool IsFrameVisible() override { return visible_; }
    void HideFrame() override
    {
        journal_.push_back("frame hide");
        visible_ = false;
    }
    void ShowFrame() override
    {
        journal_.push_back("frame show");
        visible_ = true;
    }

    void TearDown() override { slots_.CloseAllRoomViewItems(); }

    RoomJournal journal_;
    std::vector<WORD> held_;        // chords other windows hold
    std::vector<WORD> registered_;  // what works on the frame now
    bool visible_ = true;
    CQuietSlotsHost frame_;
    CRoomViewSlots slots_{frame_};
    CBossKey key_{*this, slots_};
};

TEST_F(BossKey, AChangeGivesUpTheOldChordFirst)
{
    // A change must give up the old chord before it registers the new one, so only one chord is
    // ever live on the frame.
    ASSERT_TRUE(key_.Register(1612));
    ASSERT_TRUE(key_.Change(1613));
    EXPECT_EQ(journal_, (RoomJournal{"register 1612", "unregister", "register 1613"}));
    // Only the new chord works: the old one no longer hides the lobby.
    EXPECT_EQ(registered_, (std::vector<WORD>{1613}));
    EXPECT_EQ(key_.GetRegisteredCode(), 1613);
}

TEST_F(BossKey, AChordHeldElsewhereKeepsTheOldOneAndSaysSo)
{
    key_.Register(1612);
    held_ = {1614};
    journal_.clear();
    EXPECT_FALSE(key_.Change(1614));
    // After the refusal the old chord is registered again before the conflict message, so 1612
    // keeps working and stays the registered code.
    EXPECT_EQ(journal_, (RoomJournal{"unregister", "register 1614 refused", "register 1612", "message 老板键冲突！|温馨提示"}));
    EXPECT_EQ(registered_, (std::vector<WORD>{1612}));
    EXPECT_EQ(key_.GetRegisteredCode(), 1612);
}

TEST_F(BossKey, KeyZeroTurnsItOff)
{
    key_.Register(1612);
    journal_.clear();
    // Code 0 only unregisters, and Register refuses 0 outright, so the key stays off.
    EXPECT_TRUE(key_.Change(0));
    EXPECT_EQ(journal_, (RoomJournal{"unregister"}));
    EXPECT_EQ(key_.GetRegisteredCode(), 0);
    EXPECT_FALSE(key_.Register(0));
}

TEST_F(BossKey, HidesTheLobbyAndShowsTheGamesAndBack)
{
    // Two rooms, of kinds 10 and 20, are put into slots in this order.
    for (WORD kind : {10, 20}) {
        auto* room = new CTestRoomView(journal_, "room" + std::to_string(kind), 1, kind, 1, "game");
        slots_.SetRoomViewItemCreate(room);
        slots_.ActiveRoomViewItem(room);
    }
    journal_.clear();
    // Any id other than kHotKeyId is not handled and touches neither the frame nor the rooms.
    EXPECT_FALSE(key_.OnHotKey(1));
    EXPECT_TRUE(journal_.empty());
    // The first press hides the frame and then calls ShowGameWindow on each slotted room in slot
    // order; the second press shows the frame and calls it again with the other value.
    EXPECT_TRUE(key_.OnHotKey(CBossKey::kHotKeyId));
    EXPECT_EQ(journal_, (RoomJournal{"frame hide", "room10 ShowGameWindow 5", "room20 ShowGameWindow 5"}));
    journal_.clear();
    EXPECT_TRUE(key_.OnHotKey(CBossKey::kHotKeyId));
    EXPECT_EQ(journal_, (RoomJournal{"frame show", "room10 ShowGameWindow 0", "room20 ShowGameWindow 0"}));
}

}  // namespace
