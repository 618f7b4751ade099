// The real main frame entering, showing and closing minimal room views under
// Wine, from a folder with the demo game clients and the test copy of
// download.dll (it notes each request): the entry's cases as a table, the
// status window while a room connects, Escape cancelling it, closing every
// room, the check of the other rooms' types, and the boss key by its hot key
// and its option's change. Message boxes are answered by pressing their
// buttons.
#include "GameFrame.h"
#include "GamehubIds.h"
#include "HotKeyProbe.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "MinimalRoomView.h"
#include "ModuleFolders.h"
#include "PortalAddress.h"
#include "ServerListManager.h"
#include "ShellHelpers.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinMessageBox.h"
#include "SkinUi.h"
#include "TransitDlg.h"
#include "WaitFor.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every room record in SetUp gets this client version, so the entry compares each game's client
// program against 1.2.3.4.
constexpr DWORD kVersion1234 = 0x04030201;        // 1.2.3.4, packed lowest part first
constexpr WORD kDefaultBossKey = kCtrlAlt | 'L';  // the options' default
// A room name that fills its 32-byte field without an end.
constexpr char kFullName[] = "欢乐一区欢乐一区欢乐一区欢乐一区";
// Holds the name to 32 bytes plus its terminator, so copying 32 bytes into a server name field
// leaves that field with no terminator.
static_assert(sizeof(kFullName) == 33);

// The games of the test list: the kind, its name, its client program (the
// demo clients are 1.2.3.4, DemoStars 1.2.3.9 and DemoMahjong 1.5.3.4).
struct tagTestGame {
    WORD kind;
    const char* name;
    const char* program;
};
constexpr tagTestGame kGames[] = {
    {10, "斗地主", "DemoCards.exe"}, {11, "象棋", "DemoChess.exe"}, {12, "麻将", "DemoCards.exe"},
    {13, "五子棋", "DemoChess.exe"}, {14, "围棋", "DemoCards.exe"},  {15, "跳棋", "DemoChess.exe"},
    {20, "星星", "DemoStars.exe"},   {21, "雀神", "DemoMahjong.exe"}, {22, "消失", "DemoGone.exe"},
};

// The message boxes a step shows, each answered with one button (OK where
// the box has no such button), as "caption|text". Given something to do
// while a box is open, it does that on one tick and answers on the next, so
// that what it posted is handled under the box.
class CBoxAnswers {
public:
    // The 20 ms timer has no window, so it fires only while this thread pumps messages, for
    // instance in a message box's modal loop. Only one answerer works at a time: a second one
    // would replace the first in the shared pointer.
    explicit CBoxAnswers(int button, std::function<void()> whileOpen = {})
        : m_nButton(button), m_WhileOpen(std::move(whileOpen))
    {
        m_pCurrent = this;
        m_uTimer = SetTimer(nullptr, 0, 20, &CBoxAnswers::Tick);
    }
    // Clearing the pointer makes any tick that is still queued find no answerer and return.
    ~CBoxAnswers()
    {
        KillTimer(nullptr, m_uTimer);
        m_pCurrent = nullptr;
    }
    // Each answered box, in the order the boxes were answered.
    std::vector<std::string> boxes;

private:
    // EnumThreadWindows callback: it matches a visible dialog that has the skin message box's text
    // control, stores it through the LPARAM and returns FALSE to stop at the first match.
    static BOOL CALLBACK Find(HWND window, LPARAM found)
    {
        // Sixteen characters hold "#32770" and its terminator. A longer class name is cut off and
        // does not match.
        char name[16] = {};
        GetClassNameA(window, name, sizeof(name));
        if (std::strcmp(name, "#32770") != 0 || GetDlgItem(window, CSkinMessageBox::kTextId) == nullptr ||
            !IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    // When no box is open, the tick does nothing and the timer keeps waiting. An action given for
    // the open box runs on one tick, and the answer comes on a later tick. The box's own loop
    // therefore dispatches whatever the action posted before the box closes.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CBoxAnswers* self = m_pCurrent;
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &CBoxAnswers::Find, LPARAM(&box));
        if (self == nullptr || box == nullptr) return;
        if (self->m_WhileOpen) {
            // The action is moved out and replaced before it is called, so it runs once even if it
            // pumps messages and another tick arrives.
            std::exchange(self->m_WhileOpen, nullptr)();
            return;
        }
        // Captions over 63 characters and texts over 511 are cut, which would make the recorded
        // line differ from the expected one.
        char caption[64] = {}, text[512] = {};
        GetWindowTextA(box, caption, sizeof(caption));
        GetDlgItemTextA(box, CSkinMessageBox::kTextId, text, sizeof(text));
        self->boxes.push_back(std::string(caption) + "|" + text);
        // Falls back to OK for a box without the requested button. For example, the "a sixth game"
        // case answers IDNO, and its box is still closed through OK.
        HWND button = GetDlgItem(box, self->m_nButton);
        if (button == nullptr) button = GetDlgItem(box, IDOK);
        // The click closes the box, which ends its modal loop and lets the code that showed it go
        // on.
        SendMessageA(button, BM_CLICK, 0, 0);
    }

    // The timer callback gets no user data, so the answerer is reached through this single static
    // slot.
    static inline CBoxAnswers* m_pCurrent = nullptr;
    int m_nButton;
    std::function<void()> m_WhileOpen;
    UINT_PTR m_uTimer = 0;
};

// The frame with minimal room views; the next room to be made follows the plan.
class CRoomsFrame : public CGameFrame {
public:
    // Collects the rooms' calls as "<name> <call>", for example "new2 Release".
    RoomJournal journal;
    // Copied into each room this frame makes, so a test sets them before the entry.
    enRoomConnect connect = enRoomConnect::Pending;
    bool initFails = false;
    // Incremented before each room is named, so names start at "new1". The count includes rooms
    // whose window could not be made, so it tells whether an entry made a room at all.
    int made = 0;

    // The test's server list stands for the global one.
    CServerListManager* pList = nullptr;
    // pList must be set before CreateFrame; SetUp sets it before creating the frame.
    CServerListManager& GetServerList() override { return *pList; }

protected:
    // A room whose window cannot be made is deleted here, and the frame gets null.
    IRoomViewShell* CreateRoomView() override
    {
        auto* room = new CMinimalRoomView(journal, "new" + std::to_string(++made), *this);
        room->eConnect = connect;
        room->bInitFails = initFails;
        if (!room->CreateRoomWindow()) {
            delete room;
            return nullptr;
        }
        return room;
    }
};

// A file that cannot be opened gives an empty string. With the record deleted in SetUp,
// Downloads() is empty until a request is written.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class FrameRooms : public ::testing::Test {
protected:
    // The suite registers the lobby window class only when this module does not have it yet, so
    // registering twice in one process cannot fail. Components are created after the directories
    // they use are set.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        CSkinAttribute::SetResourceDirectory(GAMEHUB_TEST_DIST "\\res");
        WNDCLASSA known{};
        if (!GetClassInfoA(HUB_THIS_MODULE, kLobbyWndClass, &known))
            ASSERT_TRUE(CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                               static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                               LoadCursor(nullptr, IDC_ARROW), nullptr, HUB_THIS_MODULE, DefWindowProcA));
        g_GlobalUnits.InitDirectories(g_GlobalAttemper);
        ASSERT_TRUE(g_GlobalUnits.CreateComponents());
    }

    // Each test starts with no download record, the default boss key and a logged-on user. The
    // list has one type, nine kinds and 18 rooms named "<game><server>", for example "斗地主101".
    void SetUp() override
    {
        DeleteFileA(DownloadRecord().c_str());
        g_GlobalOption.m_wBossHotKey = kDefaultBossKey;
        LogOn();
        listOwner = std::make_unique<CServerListManager>();
        listOwner->SetListSink(nullptr);
        tagGameTypeItem type = TypeRecord(1);
        listOwner->InsertTypeItems(&type, 1);
        for (const tagTestGame& game : kGames) {
            tagGameKindItem kind = KindRecord(game.kind, 1);
            std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", game.name);
            listOwner->InsertKindItems(&kind, 1);
            for (WORD server : {101, 102}) {
                tagGameServerItem room = RoomRecord(game.kind, server, game.kind, 1);
                room.dwClientVersion = kVersion1234;
                std::snprintf(room.szProcessName, sizeof(room.szProcessName), "%s", game.program);
                std::snprintf(room.szServerName, sizeof(room.szServerName), "%s%u", game.name, unsigned(server));
                listOwner->InsertServerItems(&room, 1);
            }
        }
        // The frame is made only once the list is full, and it is pointed at that list before its
        // window is created.
        frame = std::make_unique<CRoomsFrame>();
        frame->pList = listOwner.get();
        ASSERT_TRUE(frame->CreateFrame());
        // The frame is shown without taking activation; the boss key tests check its visibility.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    // The frame may already have been destroyed by a test, so rooms are closed only while its
    // window exists. The frame goes before the list it points at.
    void TearDown() override
    {
        g_GlobalAttemper.HideTransitStatus(nullptr);
        if (frame->IsWindow()) {
            frame->CloseAllRoomViewItems();
            frame->DestroyWindow();
        }
        frame.reset();
        MSG msg;
        // Drops any WM_QUIT left in the queue, so it cannot end a later pumping loop.
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        std::memset(&g_GlobalUnits.GetLogonUserData(), 0, sizeof(tagLogonUserData));
        listOwner.reset();
    }

    // A nonzero user ID counts as logged on; zeroing the logon data logs the user off.
    static void LogOn() { g_GlobalUnits.GetLogonUserData().dwUserID = 4321; }
    static std::string DownloadRecord() { return ProgramFolder() + "\\download.dll.record"; }
    // The requests the download component was handed, one a line.
    static std::vector<std::string> Downloads()
    {
        std::vector<std::string> lines;
        std::istringstream text(ReadText(DownloadRecord()));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("download ", 0) == 0) lines.push_back(line.substr(9));
        }
        return lines;
    }

    // The cast gives null both when the entry returns null and when its room is not a minimal
    // view.
    CMinimalRoomView* Enter(WORD kind, WORD server) { return AsRoom(frame->EnterRoom(List().SearchServerItem(kind, server))); }
    static CMinimalRoomView* AsRoom(IRoomViewShell* room) { return dynamic_cast<CMinimalRoomView*>(room); }
    // Entered, logged on in the room and shown in its tab.
    CMinimalRoomView* Open(WORD kind, WORD server)
    {
        CMinimalRoomView* room = Enter(kind, server);
        EXPECT_NE(room, nullptr) << kind;
        if (room == nullptr) return nullptr;
        room->Complete();
        EXPECT_TRUE(PumpUntil([&] { return frame->GetRoomViewSlots().FindSlot(room) >= 0; }));
        return room;
    }
    // The room the slots hold while it connects, or null when no room is connecting.
    CMinimalRoomView* Connecting() const { return AsRoom(frame->GetRoomViewSlots().GetRoomViewItemCreate()); }
    // Lets posted requests (1034, 1035, the cancel) arrive.
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Hidden tabs are unused slots; visible ones are read in index order.
    std::vector<std::string> TabTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < FRAME_ROOM_TABS; ++i)
            if (frame->GetRoomTab(i).IsVisible()) texts.push_back(frame->GetRoomTab(i).GetText());
        return texts;
    }
    const CTransitStatus& Status() const { return g_GlobalAttemper.GetTransitStatus(); }

    CServerListManager& List() { return *listOwner; }

    // Declared before the frame, so the frame is destroyed first and never points at a freed list.
    std::unique_ptr<CServerListManager> listOwner;
    std::unique_ptr<CRoomsFrame> frame;
};

// ---------------------------------------------------------------------------
// Entering

struct tagOpenRoom {
    WORD kind, server;
    bool playing = false;
};

// The cases below set these fields by position, so their order must stay as it is; fields left out
// keep the defaults given here.
struct tagEnterCase {
    const char* name;
    std::vector<tagOpenRoom> open;
    WORD connectingKind = 0;  // a room of this kind still connecting (server 101)
    WORD kind, server = 101;
    // The button pressed on every box the entry shows.
    int answer = IDNO;
    bool loggedOn = true;
    enRoomConnect connect = enRoomConnect::Pending;
    bool initFails = false;
    // "null", "open" (the open room of that game) or "new" (a room connecting).
    const char* result;
    std::vector<std::string> boxes;
    std::vector<std::string> downloads;
    // The tabs afterwards.
    std::vector<std::string> tabs;
};

const char* const kTooMany = "游戏大厅|进入的游戏房间太多了，请关闭部分游戏房间再试！";
const char* const kMissing =
    "游戏下载|游戏尚未安装，下载安装前请您务必仔细阅读游戏规则及相关条款。\n\n"
    "     您确认已阅读并同意游戏规则，现在就下载吗？";

// Builds a record line like "DemoGone1.2.3.4.exe|消失|<program
// folder>\Download|<portal>/dl/router.aspx?KindID=22". The file joins the client's stem with the
// room's version.
std::string DownloadOf(const char* file, const char* title, int kind)
{
    return std::string(file) + "|" + title + "|" + ProgramFolder() + "\\Download|" + kPortalAddress +
           "/dl/router.aspx?KindID=" + std::to_string(kind);
}

TEST_F(FrameRooms, EnteringFollowsTheOpenRoomsTheClientAndTheAnswers)
{
    const std::vector<tagOpenRoom> fiveGames = {{10, 101}, {11, 101}, {12, 101}, {13, 101}, {14, 101}};
    const std::vector<std::string> fiveTabs = {"斗地主", "象棋", "麻将", "五子棋", "围棋"};
    // As the cases expect, entering another room of an open idle game removes that game's tab,
    // while a playing game keeps its room and raises a box. A part-4 difference may be declined
    // and the entry goes on; a part-2 difference may not.
    const tagEnterCase cases[] = {
        {"not logged on", {}, 0, 10, 101, IDOK, false, enRoomConnect::Pending, false, "null",
         {"游戏大厅|你还没有登录，请先登录游戏广场！"}},
        {"the same room again", {{10, 101}}, 0, 10, 101, IDNO, true, enRoomConnect::Pending, false, "open", {}, {},
         {"斗地主"}},
        {"the game's other room, idle", {{10, 101}, {11, 101}}, 0, 10, 102, IDNO, true, enRoomConnect::Pending, false,
         "new", {}, {}, {"象棋"}},
        {"the game's other room, playing", {{11, 101}, {10, 101, true}}, 0, 10, 102, IDNO, true, enRoomConnect::Pending,
         false, "open", {std::string("温馨提示|您正在[") + kFullName + "]房间中进行游戏,请先退出游戏！"}, {},
         {"象棋", "斗地主"}},
        {"a sixth game", fiveGames, 0, 15, 101, IDNO, true, enRoomConnect::Pending, false, "null", {kTooMany}, {}, fiveTabs},
        {"a sixth room of an open game", fiveGames, 0, 12, 102, IDNO, true, enRoomConnect::Pending, false, "new", {}, {},
         {"斗地主", "象棋", "五子棋", "围棋"}},
        {"the same game connecting", {}, 10, 10, 102, IDNO, true, enRoomConnect::Pending, false, "null"},
        {"another game connecting", {{12, 101}}, 11, 10, 101, IDNO, true, enRoomConnect::Pending, false, "null", {}, {},
         {"麻将"}},
        {"no client, declined", {}, 0, 22, 101, IDNO, true, enRoomConnect::Pending, false, "null", {kMissing}},
        {"no client, download", {}, 0, 22, 101, IDYES, true, enRoomConnect::Pending, false, "null", {kMissing},
         {DownloadOf("DemoGone1.2.3.4.exe", "消失", 22)}},
        {"part 2 differs, declined", {}, 0, 21, 101, IDNO, true, enRoomConnect::Pending, false, "null",
         {"游戏大厅|【雀神】已经更新为 1.2.3.4 版本，你的版本不能继续使用，现在是否下载？"}},
        {"part 2 differs, download", {}, 0, 21, 101, IDYES, true, enRoomConnect::Pending, false, "null",
         {"游戏大厅|【雀神】已经更新为 1.2.3.4 版本，你的版本不能继续使用，现在是否下载？"},
         {DownloadOf("DemoMahjong1.2.3.4.exe", "雀神", 21)}},
        {"part 4 differs, declined", {}, 0, 20, 101, IDNO, true, enRoomConnect::Pending, false, "new",
         {"游戏大厅|【星星】已经更新为 1.2.3.4 版本，现在是否下载升级？"}},
        {"part 4 differs, download", {}, 0, 20, 101, IDYES, true, enRoomConnect::Pending, false, "null",
         {"游戏大厅|【星星】已经更新为 1.2.3.4 版本，现在是否下载升级？"}, {DownloadOf("DemoStars1.2.3.4.exe", "星星", 20)}},
        {"the room's initialisation fails", {}, 0, 10, 101, IDOK, true, enRoomConnect::Pending, true, "null",
         {"游戏大厅|游戏房间创建失败"}},
        {"the connection is refused", {}, 0, 10, 101, IDOK, true, enRoomConnect::Refused, false, "null"},
        // The lobby's own room view, which connects for real, is entered
        // through this frame in the room's end-to-end test.
    };
    // Each case gets a fresh frame and list; the first TearDown ends the fixture's own SetUp.
    for (const tagEnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The playing room's name fills its field: the message reads no further.
        std::memcpy(List().SearchServerItem(10, 101)->GetItemRecord()->szServerName, kFullName, 32);
        std::vector<CMinimalRoomView*> open;
        for (const tagOpenRoom& o : c.open) {
            open.push_back(Open(o.kind, o.server));
            ASSERT_NE(open.back(), nullptr);
            if (o.playing) open.back()->StartGameClient();
        }
        // Entered without Complete, so this room of the given kind stays connecting on server 101.
        if (c.connectingKind != 0) ASSERT_NE(Enter(c.connectingKind, 101), nullptr);
        // Kept so that a refused entry can be shown to leave the connecting room as it was.
        CMinimalRoomView* const connecting = Connecting();
        // The user is logged off only after the rooms are opened, so only the entry under test
        // sees it.
        if (!c.loggedOn) std::memset(&g_GlobalUnits.GetLogonUserData(), 0, sizeof(tagLogonUserData));
        frame->connect = c.connect;
        frame->initFails = c.initFails;
        // Saved so the checks can tell whether this entry made a room.
        const int made = frame->made;
        frame->journal.clear();

        IRoomViewShell* result;
        std::vector<std::string> boxes;
        {
            CBoxAnswers answers(c.answer);
            result = frame->EnterRoom(List().SearchServerItem(c.kind, c.server));
            boxes = answers.boxes;
        }
        // Lets the entry's posted requests, including a failed room's release, be handled before
        // the checks.
        Pump();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(Downloads(), c.downloads);
        const std::string expected = c.result;
        // Null means no room came back and the connecting room did not change. "open" means an
        // existing room of the kind is active and no room was made. "new" means one room was made;
        // it is connecting to the requested server and has no tab yet.
        if (expected == "null") {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(Connecting(), connecting);
        } else if (expected == "open") {
            const tagGameServerItem* record = result != nullptr ? result->GetServerRecord() : nullptr;
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->wKindID, c.kind);
            EXPECT_NE(std::find(open.begin(), open.end(), AsRoom(result)), open.end());
            EXPECT_EQ(frame->GetRoomViewSlots().GetActiveViewItem(), result);
            EXPECT_EQ(frame->made, made);
        } else {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(frame->made, made + 1);
            EXPECT_EQ(Connecting(), result);
            EXPECT_EQ(result->GetServerRecord()->wServerID, c.server);
            EXPECT_EQ(frame->GetRoomViewSlots().FindSlot(result), -1);
        }
        // A room that could not connect is gone with its window.
        if (frame->made > made && expected == "null")
            EXPECT_EQ(frame->journal.back(), "new" + std::to_string(frame->made) + " Release");
        EXPECT_EQ(TabTexts(), c.tabs);
    }
}

// A connecting room stays hidden as a child of the frame, and the status window it owns shows
// until its logon ends. The caption then reads "<game>>room name".
TEST_F(FrameRooms, AConnectingRoomShowsTheStatusWindowUntilItsLogonEnds)
{
    CMinimalRoomView* room = Enter(10, 101);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(IsWindowVisible(room->m_hWnd));
    EXPECT_EQ(GetParent(room->m_hWnd), frame->m_hWnd);
    EXPECT_TRUE(Status().IsShown());
    EXPECT_EQ(Status().GetOwner(), room->m_hWnd);
    EXPECT_EQ(Status().GetText(), "正在连接房间请稍候...");
    EXPECT_TRUE(TabTexts().empty());
    EXPECT_TRUE(frame->IsRoomHeld(room));

    room->Complete();
    ASSERT_TRUE(PumpUntil([&] { return Connecting() == nullptr; }));
    EXPECT_FALSE(Status().IsShown());
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"斗地主"}));
    EXPECT_TRUE(IsWindowVisible(room->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(frame->GetPlazaView().m_hWnd));
    EXPECT_EQ(frame->GetCaptionText(), "斗地主>斗地主101");

    // A room whose connection fails asks to be closed: it never gets a tab.
    CMinimalRoomView* failing = Enter(11, 101);
    ASSERT_NE(failing, nullptr);
    frame->journal.clear();
    failing->Fail();
    ASSERT_TRUE(PumpUntil([&] { return Connecting() == nullptr; }));
    // The failing room is the second one made, so its journal entries carry "new2".
    EXPECT_EQ(frame->journal, (RoomJournal{"new2 CloseRoomView", "new2 Release"}));
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"斗地主"}));
    EXPECT_TRUE(frame->IsRoomHeld(room));
    EXPECT_FALSE(frame->IsRoomHeld(failing));
}

// The Escape key goes through the application's pre-translation, not the window queue. The
// expected order is that the room is cancelled, closed and then released.
TEST_F(FrameRooms, EscapeInTheFrameCancelsTheConnectingRoom)
{
    Open(10, 101);
    CMinimalRoomView* room = Enter(11, 101);
    ASSERT_NE(room, nullptr);
    frame->journal.clear();
    MSG key{frame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    CWinApp::PreTranslate(&key);
    ASSERT_TRUE(PumpUntil([&] { return Connecting() == nullptr; }));
    EXPECT_EQ(frame->journal, (RoomJournal{"new2 cancel", "new2 CloseRoomView", "new2 Release"}));
    EXPECT_FALSE(Status().IsShown());
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"斗地主"}));
    // Another game may be entered now.
    EXPECT_NE(Enter(12, 101), nullptr);
}

// All three rooms are closed in the order they were made and only then released. The connecting
// one appears once in each pass, and the plaza becomes the active item.
TEST_F(FrameRooms, ClosingEveryRoomClosesTheConnectingOneOnce)
{
    Open(10, 101);
    Open(11, 101);
    CMinimalRoomView* connecting = Enter(12, 101);
    ASSERT_NE(connecting, nullptr);
    frame->journal.clear();
    EXPECT_TRUE(frame->CloseAllRoomViewItems());
    Pump();
    EXPECT_EQ(frame->journal, (RoomJournal{"new1 CloseRoomView", "new2 CloseRoomView", "new3 CloseRoomView",
                                           "new1 Release", "new2 Release", "new3 Release"}));
    EXPECT_FALSE(Status().IsShown());
    EXPECT_TRUE(TabTexts().empty());
    EXPECT_EQ(Connecting(), nullptr);
    EXPECT_EQ(frame->GetRoomViewSlots().GetActiveViewItem(), static_cast<IViewItem*>(&frame->GetPlazaView()));
}

// Removing the active third room makes the second one active. After the click, the close
// notification leaves only "象棋" (kind 11): the first room went, and with no room before it the
// plaza is active.
TEST_F(FrameRooms, ClosingTheActiveRoomShowsTheRoomBeforeItOrThePlaza)
{
    CMinimalRoomView* rooms[] = {Open(10, 101), Open(11, 101), Open(12, 101)};
    frame->RemoveRoomViewItem(static_cast<IRoomViewItem*>(rooms[2]));
    EXPECT_EQ(frame->GetRoomViewSlots().GetActiveViewItem(), static_cast<IViewItem*>(rooms[1]));
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB, BN_CLICKED));
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB, TAB_NOTIFY_CLOSE));
    EXPECT_EQ(frame->GetRoomViewSlots().GetActiveViewItem(), static_cast<IViewItem*>(&frame->GetPlazaView()));
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"象棋"}));
}

// Going by the table, other rooms of types 2, 4 or 6 refuse, and types 1, 8 or 9 allow. The asking
// room's own type does not count: 2 with others at 0 is allowed.
TEST_F(FrameRooms, OtherRoomTypesAreCheckedWithoutTheAskingRoom)
{
    const struct {
        WORD asking, other, third;
        bool allowed;
    } cases[] = {
        {0, 0, 0, true}, {2, 0, 0, true}, {4, 1, 8, true}, {0, 2, 0, false},
        {0, 0, 4, false}, {4, 6, 0, false}, {0, 1 | 8, 0, true},
    };
    CMinimalRoomView* rooms[] = {Open(10, 101), Open(11, 101), Open(12, 101)};
    // A connecting room is not one of the other rooms.
    CMinimalRoomView* connecting = Enter(13, 101);
    ASSERT_NE(connecting, nullptr);
    // Type 2 would refuse if this room counted, yet the cases where the others are 0 still expect
    // "allowed".
    connecting->wServerType = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asking) + " " + std::to_string(c.other) + " " + std::to_string(c.third));
        rooms[0]->wServerType = c.asking;
        rooms[1]->wServerType = c.other;
        rooms[2]->wServerType = c.third;
        EXPECT_EQ(frame->CheckOtherRoomTypes(rooms[0]), c.allowed);
    }
}

// ---------------------------------------------------------------------------
// The rooms' lifetimes

TEST_F(FrameRooms, TheFrameDestroyedWithRoomsOpenClosesAndReleasesThem)
{
    Open(10, 101);
    Open(11, 101);
    ASSERT_NE(Enter(12, 101), nullptr);
    frame->journal.clear();
    frame->DestroyWindow();
    EXPECT_EQ(frame->journal, (RoomJournal{"new1 CloseRoomView", "new2 CloseRoomView", "new3 CloseRoomView",
                                           "new1 Release", "new2 Release", "new3 Release"}));
    EXPECT_EQ(CMinimalRoomView::LiveCount(), 0);
}

// A request that a room posted before it left its tab arrives after a new
// room was made at once, maybe at the freed room's address: the new room is
// left alone.
TEST_F(FrameRooms, ALateRequestOfARoomThatLeftLeavesTheNewRoomAlone)
{
    // Completing or failing a room that already has a tab posts the request named in the trace.
    // The tab is closed at once by a sent message, and the new room is entered before the stale
    // request is pumped.
    for (const bool lateTab : {false, true}) {
        SCOPED_TRACE(lateTab ? "1034" : "1035");
        TearDown();
        SetUp();
        CMinimalRoomView* left = Open(10, 101);
        ASSERT_NE(left, nullptr);
        if (lateTab) left->Complete();
        else left->Fail();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB, TAB_NOTIFY_CLOSE));
        CMinimalRoomView* fresh = Enter(11, 101);
        ASSERT_NE(fresh, nullptr);
        Pump();
        // The stale request left the new room connecting, with its status shown and no tab.
        EXPECT_EQ(Connecting(), fresh);
        EXPECT_TRUE(Status().IsShown());
        EXPECT_TRUE(TabTexts().empty());
    }
}

// The playing room asks to be closed while entering another room of its game
// asks the user to quit that game first: the entry answers with no room,
// never with the one that went under the box.
TEST_F(FrameRooms, ARoomThatAsksToBeClosedUnderTheQuestionIsNotAnswered)
{
    // While the "quit the game first" box is open, the playing room fails and asks to be closed.
    // The box is answered on the next tick.
    CMinimalRoomView* playing = Open(10, 101);
    ASSERT_NE(playing, nullptr);
    playing->StartGameClient();
    frame->journal.clear();
    IRoomViewShell* result;
    std::vector<std::string> boxes;
    {
        CBoxAnswers answers(IDOK, [&] { playing->Fail(); });
        result = frame->EnterRoom(List().SearchServerItem(10, 102));
        boxes = answers.boxes;
    }
    Pump();
    EXPECT_EQ(boxes, (std::vector<std::string>{std::string("温馨提示|您正在[斗地主101]房间中进行游戏,请先退出游戏！")}));
    EXPECT_EQ(result, nullptr);
    // No "new2" entry appears, so the entry made no room and only the playing room was closed and
    // released.
    EXPECT_EQ(frame->journal, (RoomJournal{"new1 CloseRoomView", "new1 Release"}));
    EXPECT_TRUE(TabTexts().empty());
    EXPECT_EQ(frame->GetRoomViewSlots().GetActiveViewItem(), static_cast<IViewItem*>(&frame->GetPlazaView()));
}

// ---------------------------------------------------------------------------
// The boss key

TEST_F(FrameRooms, TheBossKeyHidesTheLobbyAndShowsTheGamesAndBack)
{
    // The default chord is not free because the frame registers it.
    EXPECT_EQ(frame->GetBossKey(), kDefaultBossKey);
    EXPECT_FALSE(ChordFree(kDefaultBossKey));
    CMinimalRoomView* playing = Open(10, 101);
    Open(11, 101);  // no game client: nothing to show
    playing->StartGameClient();
    HWND game = playing->GetGameWindow();

    frame->journal.clear();
    // The hot key is sent straight to the frame. Each open room gets ShowGameWindow with 5
    // (SW_SHOW) on hiding and 0 (SW_HIDE) on showing, even a room without a game client.
    frame->SendMessage(WM_HOTKEY, CBossKey::kHotKeyId);
    EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(game));
    frame->SendMessage(WM_HOTKEY, CBossKey::kHotKeyId);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    EXPECT_FALSE(IsIconic(frame->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(game));
    EXPECT_EQ(frame->journal, (RoomJournal{"new1 ShowGameWindow 5", "new2 ShowGameWindow 5", "new1 ShowGameWindow 0",
                                           "new2 ShowGameWindow 0"}));
    // Another hot key is not the boss key's.
    frame->SendMessage(WM_HOTKEY, 7);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));

    // Logged off, the hidden frame stays hidden: the login window is shown.
    frame->SendMessage(WM_HOTKEY, CBossKey::kHotKeyId);
    ASSERT_FALSE(IsWindowVisible(frame->m_hWnd));
    frame->CloseAllRoomViewItems();
    std::memset(&g_GlobalUnits.GetLogonUserData(), 0, sizeof(tagLogonUserData));
    frame->SendMessage(WM_HOTKEY, CBossKey::kHotKeyId);
    EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
}

TEST_F(FrameRooms, AChangedBossKeyThatAnotherWindowHoldsKeepsTheOldOne)
{
    // The chord in "held" is registered first by another window, so the frame cannot take it.
    const WORD held = kCtrlAlt | 'K', free = kCtrlAlt | 'J';
    HWND other = MakeProbeWindow();
    // Splits the option's packed code into the modifiers and virtual key that RegisterHotKey
    // takes.
    tagHotKeyChord chord = HotKeyChordFromCode(held);
    ASSERT_TRUE(RegisterHotKey(other, 1, chord.nModifiers, chord.nVirtualKey));

    g_GlobalOption.m_wBossHotKey = held;
    std::vector<std::string> boxes;
    {
        CBoxAnswers answers(IDOK);
        // The change message makes the frame read the option again. The conflict box is answered
        // with OK, and the old chord stays registered.
        frame->SendMessage(WM_BOSS_KEY_CHANGED);
        boxes = answers.boxes;
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"温馨提示|老板键冲突！"}));
    EXPECT_EQ(frame->GetBossKey(), kDefaultBossKey);
    EXPECT_FALSE(ChordFree(kDefaultBossKey));
    UnregisterHotKey(other, 1);
    DestroyWindow(other);

    // A free chord takes the old one's place, without a word.
    g_GlobalOption.m_wBossHotKey = free;
    {
        CBoxAnswers answers(IDOK);
        frame->SendMessage(WM_BOSS_KEY_CHANGED);
        boxes = answers.boxes;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(frame->GetBossKey(), free);
    EXPECT_TRUE(ChordFree(kDefaultBossKey));
    EXPECT_FALSE(ChordFree(free));
    // The frame's end gives the chord back.
    frame->DestroyWindow();
    EXPECT_TRUE(ChordFree(free));
}

}  // namespace
