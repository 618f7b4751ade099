// The room view under Wine, made by the frame's factory over a frame that
// records what the room asks: its window and interfaces, its initialisation
// with each failure line forced for real, its shared block, its signs, its
// close, its layout and splitters, and the room connection's packets as its
// windows show them. The program runs from a folder of its own (the lobby's
// libraries, the staged skin and the demo games beside it); run with
// "--probe-init FOLDER" it binds one room in that folder and prints the
// result, which the failure table uses with copies of itself.
#include "ChatLines.h"
#include "CypherDlg.h"
#include "DemoRoom.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ListKind.h"
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomTemplateIds.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "ShownBox.h"
#include "SkinAttribute.h"
#include "SkinScrollBar.h"
#include "SkinUi.h"
#include "SymbolDlg.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr WORD kTypeId = 1, kKindId = 10, kServerId = 1;

std::string ProgramFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path().string();
}

std::string FailureLogPath()
{
    char folder[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\trgame Files\\trgame.log";
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The bound says the room is not hung, not how fast it is: what is awaited
// comes within a second on a quiet machine.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 60000)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Pump();
        Sleep(10);
    }
    return true;
}

// The frame: a real top-level window that the rooms' windows go into.
class CWindowFrame : public CProcessRoomFrame {
public:
    CWindowFrame()
    {
        hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        InsertTypeAndKind(kTypeId, kKindId, "演示斗地主", "DemoCards.exe");
    }
    ~CWindowFrame() { DestroyWindow(hFrame); }

    // A room of the demo game whose client program is program.
    CListServer* AddServer(WORD serverId, const char* program, const char* name = "新手房")
    {
        tagGameServerItem server{};
        server.wListTypeID = kTypeId;
        server.wKindID = server.wListKindID = kKindId;
        server.wServerID = serverId;
        server.wServerPort = WORD(4000 + serverId);
        server.dwServerAddr = 0x0100007F;
        std::snprintf(server.szProcessName, sizeof(server.szProcessName), "%s", program);
        std::snprintf(server.szServerName, sizeof(server.szServerName), "%s", name);
        serverList.InsertServerItems(&server, 1);
        return serverList.SearchServerItem(kKindId, serverId);
    }
};

struct CRoomDeleter {
    void operator()(IRoomViewShell* room) const
    {
        if (room != nullptr) {
            room->CloseRoomView();
            room->Release();
        }
    }
};
using RoomPtr = std::unique_ptr<IRoomViewShell, CRoomDeleter>;

CRoomViewItem* AsRoom(IRoomViewShell* shell)
{
    return dynamic_cast<CRoomViewItem*>(shell);
}

void WriteSigns(const std::string& text)
{
    fs::create_directories(ProgramFolder() + "\\res\\sign");
    std::ofstream(ProgramFolder() + "\\res\\sign\\item.ini", std::ios::binary) << text;
}

// Presses OK of the thread's shown message box, when there is one.
void CALLBACK AnswerShownBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND box = FindShownBox()) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

class RoomView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(frame.hFrame, nullptr);
        WriteSigns("[item_1]\r\nName=VIP\r\n[item_2]\r\nName=Star\r\n[item_4]\r\nName=Late\r\n");
    }

    RoomPtr Enter(CListServer* server)
    {
        RoomPtr room(CreateRoomViewItem(frame));
        if (room == nullptr || !room->InitRoomViewItem(server)) return nullptr;
        return room;
    }

    bool Read(IRoomViewShell* room, WORD main, WORD sub, const RoomBytes& payload)
    {
        RoomBytes copy = payload;
        IClientSocketSink* sink = &AsRoom(room)->GetConnection();
        return sink->OnSocketRead(tagCommand{main, sub}, copy.data(), WORD(copy.size()), nullptr);
    }

    CWindowFrame frame;
};

TEST_F(RoomView, TheFactoryMakesAHiddenChildOfTheFrameFromTemplate105)
{
    RoomPtr room(CreateRoomViewItem(frame));
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), frame.hFrame);
    EXPECT_FALSE(IsWindowVisible(window));
    char className[32] = "";
    GetClassNameA(window, className, sizeof(className));
    EXPECT_STREQ(className, "#32770");
    EXPECT_TRUE(room->IsRoomView());
    EXPECT_EQ(room->GetKindRecord(), nullptr);
    EXPECT_EQ(room->GetServerRecord(), nullptr);
    char title[64];
    EXPECT_FALSE(room->GetRoomTitle(title, sizeof(title)));
}

TEST_F(RoomView, QueryInterfaceAnswersInItsOrder)
{
    RoomPtr room(CreateRoomViewItem(frame));
    CRoomViewItem* view = AsRoom(room.get());
    const struct {
        GUID id;
        void* expected;
    } cases[] = {
        {IViewItem::kId, static_cast<IViewItem*>(view)},
        {IRoomTribute::kId, static_cast<IRoomTribute*>(view)},
        {IRoomViewItem::kId, static_cast<IRoomViewItem*>(view)},
        {ITableFrameSink::kId, view->GetTables().GetSink()},
        {IClientSocketSink::kId, view->GetConnection().GetSink()},
        {IChannelMessageSink::kId, view->GetGame().GetSink()},
        {IUserManagerSink::kId, view->GetUsers().GetSink()},
        {IUnknownEx::kId, static_cast<IViewItem*>(view)},
        {IClientSocket::kId, nullptr},
        {ITableFrameView::kId, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(view->QueryInterface(c.id, INTERFACE_VERSION), c.expected);
    // The sinks the room's parts serve answer for the whole room.
    const IUnknownEx* sinks[] = {view->GetTables().GetSink(), view->GetConnection().GetSink(),
                                 view->GetGame().GetSink(), view->GetUsers().GetSink()};
    for (const IUnknownEx* sink : sinks)
        EXPECT_EQ(const_cast<IUnknownEx*>(sink)->QueryInterface(IViewItem::kId, INTERFACE_VERSION),
                  static_cast<IViewItem*>(view));
    EXPECT_EQ(view->QueryInterface(IViewItem::kId, PackVersion(1, 2, 0, 0)), nullptr);
    EXPECT_NE(view->QueryInterface(IViewItem::kId, PackVersion(1, 1, 0, 9)), nullptr);
}

TEST_F(RoomView, InitialisationBindsTheBlockTheLevelFileAndTheSigns)
{
    RoomPtr room = Enter(frame.AddServer(kServerId, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    CRoomViewItem* view = AsRoom(room.get());
    const std::string name = view->GetShareName();
    EXPECT_EQ(name.rfind("0x816777343" "4001", 0), 0u) << name;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(mapping, nullptr);
    const BYTE* block = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kShareBlockSize));
    ASSERT_NE(block, nullptr);
    DWORD frameWindow = 0, roomWindow = 0;
    std::memcpy(&frameWindow, block + 6, 4);
    std::memcpy(&roomWindow, block + 10, 4);
    EXPECT_EQ(block[0], 14);
    EXPECT_EQ(HWND(UINT_PTR(frameWindow)), frame.hFrame);
    EXPECT_EQ(HWND(UINT_PTR(roomWindow)), room->GetWindowHandle());
    UnmapViewOfFile(block);
    CloseHandle(mapping);

    ASSERT_EQ(view->GetSignItems().GetItems().size(), 2u);
    EXPECT_STREQ(view->GetSignItems().GetItems()[1].szName, "Star");
    char title[64];
    ASSERT_TRUE(room->GetRoomTitle(title, sizeof(title)));
    EXPECT_STREQ(title, "演示斗地主>新手房");

    // Closed, the room leaves no block behind; closing again does nothing.
    room->CloseRoomView();
    room->CloseRoomView();
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
}

TEST_F(RoomView, TheFramesDiscardAfterAFailedInitialisationLeavesNothing)
{
    IRoomViewShell* room = CreateRoomViewItem(frame);
    ASSERT_NE(room, nullptr);
    room->CloseRoomView();  // before its initialisation
    RoomPtr second(CreateRoomViewItem(frame));
    ASSERT_FALSE(second->InitRoomViewItem(frame.AddServer(2, "NoSuchGame.exe")));
    const std::string name = AsRoom(second.get())->GetShareName();
    // The frame's DestroyRoomView: the window, then Release, no close.
    DestroyWindow(second->GetWindowHandle());
    second.release()->Release();
    room->Release();
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    Pump();
}

// The failure lines of InitRoomViewItem that this folder can force; the
// libraries' own (1888, 1893) run in copies of the folder (below).
TEST_F(RoomView, InitialisationFailuresWriteTheirLines)
{
    fs::create_directories(ProgramFolder() + "\\Broken");
    std::ofstream(ProgramFolder() + "\\Broken\\GameRank.XML", std::ios::binary) << "<GameRank><Ranks>";
    const struct {
        const char* program;
        const char* line;
    } cases[] = {
        {"NoSuchGame.exe", "m_RankTierManager->LoadLevelFile(szLevelFile)==false#1982\n"},
        {"Broken.exe", "m_RankTierManager->LoadLevelFile(szLevelFile)==false#1982\n"},
        {"..exe", "m_RankTierManager->LoadLevelFile(szLevelFile)==false#1982\n"},
        {"con.exe", "m_RankTierManager->LoadLevelFile(szLevelFile)==false#1982\n"},
    };
    WORD serverId = 10;
    for (const auto& c : cases) {
        const std::string before = ReadAll(FailureLogPath());
        RoomPtr room(CreateRoomViewItem(frame));
        EXPECT_FALSE(room->InitRoomViewItem(frame.AddServer(serverId++, c.program))) << c.program;
        const std::string after = ReadAll(FailureLogPath());
        ASSERT_GT(after.size(), before.size()) << c.program;
        EXPECT_EQ(after.substr(before.size()), c.line) << c.program;
    }
}

TEST_F(RoomView, AMappingOfTheSameNameMadeFirstFailsTheBlock)
{
    CListServer* server = frame.AddServer(20, "DemoCards.exe");
    // Every name the room may pick in the next seconds.
    std::vector<HANDLE> taken;
    const DWORD now = DWORD(time(nullptr));
    for (DWORD second = now; second < now + 4; ++second)
        for (unsigned random = 0; random < 100; ++random) {
            std::string name = FormatShareName(0x0100007F, 4020, second, random);
            taken.push_back(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 14, name.c_str()));
        }
    const std::string before = ReadAll(FailureLogPath());
    RoomPtr room(CreateRoomViewItem(frame));
    EXPECT_FALSE(room->InitRoomViewItem(server));
    EXPECT_EQ(ReadAll(FailureLogPath()).substr(before.size()),
              "m_hShareMemory==NULL||GetLastError()==ERROR_ALREADY_EXISTS#1954\n");
    for (HANDLE mapping : taken) CloseHandle(mapping);
}

// A copy of this folder with one library missing or older: the probe's
// InitRoomViewItem writes that library's line.
TEST_F(RoomView, LibraryFailuresWriteTheirLines)
{
    const struct {
        const char* folder;
        const char* remove;
        const char* older;
        const char* line;
    } cases[] = {
        {"no-network", "network.dll", nullptr, "!m_ClientSocket.CreateInstance()#1888\n"},
        {"older-rankTier", nullptr, ROOM_OLDER_RANKTIER, "!m_RankTierManager.CreateInstance()#1893\n"},
    };
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    for (const auto& c : cases) {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        const std::string folder = std::string(temp) + "room view " + c.folder;
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(ProgramFolder()))
            if (entry.path().extension() == ".dll" || entry.path().extension() == ".exe")
                fs::copy_file(entry.path(), folder + "\\" + entry.path().filename().string());
        if (c.remove != nullptr) fs::remove(folder + "\\" + c.remove);
        if (c.older != nullptr) fs::copy_file(c.older, folder + "\\rankTier.dll", fs::copy_options::overwrite_existing);
        const std::string before = ReadAll(FailureLogPath());
        std::string command = "\"" + folder + "\\" + fs::path(exe).filename().string() + "\" --probe-init";
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                                   &process));
        WaitForSingleObject(process.hProcess, 30000);
        DWORD code = 99;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(code, 3u) << c.folder;  // the probe's "InitRoomViewItem failed"
        const std::string after = ReadAll(FailureLogPath());
        EXPECT_EQ(after.substr(std::min(after.size(), before.size())), c.line) << c.folder;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

// The layout of a room of the demo game at a size, its splitters where that
// size puts them.
tagRoomLayout FirstLayout(int width, int height)
{
    tagRoomLayoutInput input;
    input.nWidth = width;
    input.nHeight = height;
    input.nPropHeight = CPropWicket::kPanelHeight;
    tagRoomSplitters splitters;
    tagRoomLayout layout;
    EXPECT_TRUE(LayoutRoomView(input, splitters, layout));
    return layout;
}

TEST_F(RoomView, LayoutPlacesTheChildrenOnlyOnceInitialisedAndNotAtSizeZero)
{
    RoomPtr room = Enter(frame.AddServer(30, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    HWND list = GetDlgItem(window, IDC_ROOM_USER_LIST);
    ASSERT_NE(list, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
    Pump();
    const tagRoomLayout expected = FirstLayout(1000, 700);
    auto rectOf = [&](UINT id) {
        RECT rect{};
        GetWindowRect(GetDlgItem(window, int(id)), &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const struct {
        UINT id;
        RECT rect;
    } placed[] = {
        {IDC_ROOM_USER_LIST, expected.rcList},        {IDC_ROOM_SERVER_TREE, expected.rcTree},
        {IDC_ROOM_VERTICAL_SPLITTER, expected.rcVertical}, {IDC_ROOM_CHAT_MESSAGE, expected.rcChat},
        {IDC_ROOM_TREE_SPLITTER, expected.rcTreeSplitter}, {IDC_ROOM_LIST_SPLITTER, expected.rcListSplitter},
    };
    for (const auto& p : placed) {
        RECT got = rectOf(p.id);
        EXPECT_EQ(got.left, p.rect.left) << p.id;
        EXPECT_EQ(got.top, p.rect.top) << p.id;
        EXPECT_EQ(got.right, p.rect.right) << p.id;
        EXPECT_EQ(got.bottom, p.rect.bottom) << p.id;
    }
    // A size of zero moves nothing.
    const RECT before = rectOf(IDC_ROOM_USER_LIST);
    room->LayoutControls(0, 0);
    RECT after = rectOf(IDC_ROOM_USER_LIST);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);

}

TEST_F(RoomView, BeforeItsDialogInitialisationARoomLaysOutNothingAndClosesSafely)
{
    // Made, its window not yet: a layout and a close do nothing.
    IRoomViewShell* room = new CRoomViewItem(frame);
    room->LayoutControls(1000, 700);
    EXPECT_EQ(room->GetWindowHandle(), nullptr);
    room->CloseRoomView();
    room->CloseRoomView();
    room->Release();
    EXPECT_EQ(frame.strStatus, "");
}

TEST_F(RoomView, SplitterClickCollapsesTheColumnAndADragEndLaysOutAgain)
{
    RoomPtr room = Enter(frame.AddServer(31, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    SetWindowPos(window, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
    Pump();
    HWND bar = GetDlgItem(window, IDC_ROOM_VERTICAL_SPLITTER);
    // A bar with a button (2), the skin's collapsed bits (0x14) while collapsed.
    const CSkinSplitter& splitter = AsRoom(room.get())->GetVerticalSplitter();
    EXPECT_EQ(splitter.GetSplitStyle(), 0x02u);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_VERTICAL_SPLITTER, SPLIT_NOTIFY_CLICK), LPARAM(bar));
    EXPECT_TRUE(AsRoom(room.get())->IsChatHidden());
    EXPECT_EQ(splitter.GetSplitStyle(), 0x16u);
    RECT rect{};
    GetWindowRect(bar, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 1000 - 7);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ROOM_SEND)));
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_VERTICAL_SPLITTER, SPLIT_NOTIFY_CLICK), LPARAM(bar));
    EXPECT_FALSE(AsRoom(room.get())->IsChatHidden());
    EXPECT_EQ(splitter.GetSplitStyle(), 0x02u);

    // The list's splitter dragged up: the list ends where it was left.
    HWND listBar = GetDlgItem(window, IDC_ROOM_LIST_SPLITTER);
    GetWindowRect(listBar, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    SetWindowPos(listBar, nullptr, rect.left, rect.top - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_LIST_SPLITTER, SPLIT_NOTIFY_MOVED), LPARAM(listBar));
    RECT list{};
    GetWindowRect(GetDlgItem(window, IDC_ROOM_USER_LIST), &list);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_EQ(list.bottom, rect.top - 60);
}

RECT ChildRect(HWND window, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(RoomView, AfterASwapEveryLayoutKeepsTheSecondChatViewInFront)
{
    RoomPtr room = Enter(frame.AddServer(33, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    CRoomViewItem* view = AsRoom(room.get());
    HWND window = room->GetWindowHandle();
    ShowWindow(frame.hFrame, SW_SHOWNOACTIVATE);
    SetWindowPos(window, nullptr, 0, 0, 1000, 650, SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
    HWND first = view->GetChatMessage(0).GetSafeHwnd(), second = view->GetChatMessage(1).GetSafeHwnd();
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_RELATED, BN_CLICKED), 0);
    ASSERT_TRUE(view->GetChat().IsChatSwapped());
    HWND vertical = GetDlgItem(window, IDC_ROOM_VERTICAL_SPLITTER);
    HWND list = GetDlgItem(window, IDC_ROOM_LIST_SPLITTER);
    const struct {
        const char* name;
        std::function<void()> layout;
    } steps[] = {
        {"a resize", [&] { SetWindowPos(window, nullptr, 0, 0, 1100, 750, SWP_NOZORDER); }},
        {"the column collapsed and opened again",
         [&] {
             for (int i = 0; i < 2; ++i)
                 SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_VERTICAL_SPLITTER, SPLIT_NOTIFY_CLICK),
                              LPARAM(vertical));
         }},
        {"a drag of the list's splitter",
         [&] { SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_LIST_SPLITTER, SPLIT_NOTIFY_MOVED), LPARAM(list)); }},
        {"the chat under the tables", [&] { SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_CHAT_LAYOUT, 0), 0); }},
        {"and back", [&] { SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_CHAT_LAYOUT, 0), 0); }},
    };
    for (const auto& step : steps) {
        step.layout();
        Pump();
        EXPECT_TRUE(IsWindowVisible(second)) << step.name;
        EXPECT_FALSE(IsWindowVisible(first)) << step.name;
        EXPECT_TRUE(SameRect(ChildRect(window, second), view->GetLayout().rcChat)) << step.name;
    }
    // The resize's chat rectangle, worked out apart.
    SetWindowPos(window, nullptr, 0, 0, 1000, 650, SWP_NOZORDER);
    SetWindowPos(window, nullptr, 0, 0, 1100, 750, SWP_NOZORDER);
    EXPECT_TRUE(SameRect(ChildRect(window, second), FirstLayout(1100, 750).rcChat));
    // Swapped back, the first view is in front again.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_RELATED, BN_CLICKED), 0);
    SetWindowPos(window, nullptr, 0, 0, 1000, 650, SWP_NOZORDER);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(second));
    EXPECT_TRUE(SameRect(ChildRect(window, first), view->GetLayout().rcChat));
    ShowWindow(frame.hFrame, SW_HIDE);
}

// The profile's chat layout flag, kept per account: 0 is the chat under the
// tables, any other value (1 from the profile's start) the chat in the right
// column. A room opens in it; the layout button toggles what its own room
// shows and stores that, whatever another room or an earlier save left in the
// flag, so each room changes at its first click.
TEST_F(RoomView, ARoomOpensInTheProfilesChatLayoutAndItsButtonTogglesWhatItShows)
{
    int& flag = frame.GetLobby().GetOptions().m_UserProfile.m_nLayoutMode;
    const auto open = [&](WORD serverId) {
        RoomPtr room = Enter(frame.AddServer(serverId, "DemoCards.exe"));
        if (room != nullptr) SetWindowPos(room->GetWindowHandle(), nullptr, 0, 0, 1000, 650, SWP_NOZORDER);
        return room;
    };
    // Under the tables the chat starts at the left edge, in the column right of the vertical splitter.
    const auto chatUnderTables = [](IRoomViewShell* room) {
        CRoomViewItem* view = AsRoom(room);
        const RECT chat = ChildRect(room->GetWindowHandle(), view->GetChatMessage(0).GetSafeHwnd());
        EXPECT_TRUE(SameRect(chat, view->GetLayout().rcChat));
        EXPECT_EQ(chat.left < view->GetLayout().rcVertical.left, view->IsChatLayout());
        return view->IsChatLayout();
    };
    const auto click = [](IRoomViewShell* room) {
        SendMessageA(room->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDC_ROOM_CHAT_LAYOUT, 0), 0);
    };
    for (const int stored : {0, 1, 2}) {
        flag = stored;
        RoomPtr room = open(WORD(41 + stored));
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(chatUnderTables(room.get()), stored == 0) << stored;
        EXPECT_EQ(flag, stored) << "opening stores nothing";
    }

    flag = 1;
    RoomPtr first = open(44), second = open(45);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const struct {
        IRoomViewShell* clicked;
        bool firstUnder, secondUnder;
    } clicks[] = {
        {first.get(), true, false},
        {second.get(), true, true},
        {first.get(), false, true},
        {first.get(), true, true},
        {second.get(), true, false},
    };
    for (const auto& c : clicks) {
        click(c.clicked);
        EXPECT_EQ(chatUnderTables(first.get()), c.firstUnder);
        EXPECT_EQ(chatUnderTables(second.get()), c.secondUnder);
        EXPECT_EQ(flag, AsRoom(c.clicked)->IsChatLayout() ? 0 : 1) << "the flag follows the room clicked";
    }
    flag = 1;
}

TEST_F(RoomView, TheLayoutModeButtonShowsTheHand)
{
    RoomPtr room = Enter(frame.AddServer(34, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    const struct {
        UINT id;
        LPCSTR cursor;
    } cases[] = {
        {IDC_ROOM_CHAT_LAYOUT, IDC_HAND},
        {IDC_ROOM_EXPRESSION, IDC_ARROW},
        {IDC_ROOM_SEND, IDC_ARROW},
    };
    for (const auto& c : cases) {
        HWND button = GetDlgItem(window, int(c.id));
        ASSERT_NE(button, nullptr) << c.id;
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        SendMessageA(button, WM_SETCURSOR, WPARAM(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.id;
    }
}

TEST_F(RoomView, ShowGameWindowAnswersWhetherItShowedTheGamesWindow)
{
    // No block before the room is bound.
    RoomPtr unbound(CreateRoomViewItem(frame));
    EXPECT_FALSE(unbound->ShowGameWindow(SW_SHOW));

    RoomPtr room = Enter(frame.AddServer(35, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->ShowGameWindow(SW_SHOW)) << "no game window in the block";
    HWND game = CreateWindowExA(0, "STATIC", "game", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(game, nullptr);
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, AsRoom(room.get())->GetShareName().c_str());
    ASSERT_NE(mapping, nullptr);
    BYTE* block = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kShareBlockSize));
    ASSERT_NE(block, nullptr);
    const DWORD handle = DWORD(UINT_PTR(game));
    std::memcpy(block + 2, &handle, 4);
    // Whatever the window was before, each command is done.
    const struct {
        int command;
        bool visible;
    } steps[] = {{SW_SHOW, true}, {SW_SHOW, true}, {SW_HIDE, false}, {SW_HIDE, false}};
    for (const auto& step : steps) {
        EXPECT_TRUE(room->ShowGameWindow(step.command)) << step.command;
        EXPECT_EQ(IsWindowVisible(game) != FALSE, step.visible) << step.command;
    }
    DestroyWindow(game);
    EXPECT_FALSE(room->ShowGameWindow(SW_SHOW)) << "the window is gone";
    UnmapViewOfFile(block);
    CloseHandle(mapping);
}

TEST_F(RoomView, EscapeAndTheDialogsCommandsLeaveTheRoomOpen)
{
    RoomPtr room = Enter(frame.AddServer(32, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    for (UINT id = 1; id <= 7; ++id) SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    MSG escape{window, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(AsRoom(room.get())->PreTranslateMessage(&escape));
    Pump();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(frame.posted.empty());
}

TEST_F(RoomView, TheConnectionsPacketsReachTheWindows)
{
    RoomPtr room = Enter(frame.AddServer(kServerId, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    SetWindowPos(window, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
    ASSERT_TRUE(Read(room.get(), 1, 100, {}));
    EXPECT_EQ(frame.hStatusOwner, window);
    EXPECT_EQ(frame.strStatus, "正在下载服务信息...");
    tagRoomConfig config{};
    config.wServerType = 1;
    config.wTableCount = 6;
    config.wChairCount = 4;
    ASSERT_TRUE(Read(room.get(), 3, 100, RoomRecordBytes(config)));
    ASSERT_NE(GetDlgItem(window, IDC_ROOM_TABLE_FRAME), nullptr);
    EXPECT_EQ(AsRoom(room.get())->GetTableFrame().GetTableCount(), 6);
    BYTE columns[2 * 20] = {};
    columns[0] = 80, columns[2] = 2;
    std::memcpy(&columns[4], "用户名", 6);
    columns[20] = 60, columns[22] = 100;
    std::memcpy(&columns[24], "桌号", 4);
    ASSERT_TRUE(Read(room.get(), 3, 103, RoomCountedBytes(2, columns, sizeof(columns))));
    HWND header = HWND(SendMessageA(GetDlgItem(window, IDC_ROOM_USER_LIST), LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4 + 2);
    ASSERT_TRUE(Read(room.get(), 4, 100, RoomCountedBytes(3, "\1\0\0\1\1\1", 6)));
    EXPECT_TRUE(AsRoom(room.get())->GetTableFrame().IsTableLocked(0));
    EXPECT_TRUE(AsRoom(room.get())->GetTableFrame().IsTablePlaying(2));
    ASSERT_TRUE(Read(room.get(), 3, 104, {}));
    ASSERT_TRUE(Read(room.get(), 1, 103, {}));
    EXPECT_TRUE(frame.strStatus.empty());
    ASSERT_EQ(frame.posted.size(), 1u);
    EXPECT_EQ(frame.posted[0].message, UINT(WM_ROOM_VIEW_ACTIVE));
    EXPECT_EQ(frame.posted[0].wParam, WPARAM(dynamic_cast<void*>(room.get())));

    ASSERT_TRUE(Read(room.get(), 10, 100, BuildSystemMessage(SMT_INFO | SMT_NOTICE, "欢迎光临")));
    for (int view = 0; view < 2; ++view) {
        char text[512] = "";
        GETTEXTEX get{sizeof(text), GT_DEFAULT, CP_ACP, nullptr, nullptr};
        SendMessageA(AsRoom(room.get())->GetChatMessage(view).GetSafeHwnd(), EM_GETTEXTEX, WPARAM(&get), LPARAM(text));
        const std::string shown(text);
        EXPECT_NE(shown.find("欢迎光临"), std::string::npos) << view << " " << shown;
        EXPECT_NE(shown.find("欢迎光临"), shown.rfind("欢迎光临")) << view << ": the line and the notice";
    }
}

TEST_F(RoomView, ChatMessagesAndTheChatBarReachTheRoomsChat)
{
    RoomPtr room = Enter(frame.AddServer(kServerId, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    CRoomViewItem* view = AsRoom(room.get());
    // From nobody in the room: kept, and nothing shown.
    ASSERT_TRUE(Read(room.get(), 2, 200, BuildUserChat(77, 0, false, "hello")));
    EXPECT_EQ(view->GetChatMessage(0).GetTextLength(), 0);
    RoomBytes disagreeing = BuildUserChat(77, 0, false, "hello");
    disagreeing[0] = BYTE(disagreeing[0] + 1);
    EXPECT_FALSE(Read(room.get(), 2, 200, disagreeing));
    SendMessageA(room->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDC_ROOM_PRIVATE, BN_CLICKED), 0);
    EXPECT_TRUE(view->GetChat().IsWhisper());
    SendMessageA(room->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDC_ROOM_RELATED, BN_CLICKED), 0);
    EXPECT_TRUE(view->GetChat().IsChatSwapped());
}

TEST_F(RoomView, ABoxIsShownAfterTheHandlerAndItsAnswerClosesTheRoom)
{
    RoomPtr room = Enter(frame.AddServer(kServerId, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(Read(room.get(), 1, 101, BuildLogonError(3, "账号已在别处登录")));
    EXPECT_TRUE(frame.posted.empty());
    // The box runs its own loop: a timer answers it once it shows.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, AnswerShownBox);
    EXPECT_TRUE(WaitFor([&] { return !frame.posted.empty(); }));
    KillTimer(nullptr, timer);
    ASSERT_EQ(frame.posted.size(), 1u);
    EXPECT_EQ(frame.posted[0].message, UINT(WM_ROOM_VIEW_CLOSE));
    EXPECT_EQ(frame.posted[0].wParam, WPARAM(static_cast<IRoomViewItem*>(room.get())));
}

TEST_F(RoomView, RemovingItsOwnServerLeavesTheRoomWithItsRecords)
{
    RoomPtr room = Enter(frame.AddServer(kServerId, "DemoCards.exe"));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(Read(room.get(), 12, 103, RoomRecordBytes(tagServerRemoveNotice{kKindId, kKindId, kServerId})));
    EXPECT_EQ(frame.serverList.SearchServerItem(kKindId, kServerId), nullptr);
    room->ReleaseServerItem(AsRoom(room.get())->GetSession().GetListServer());
    ASSERT_NE(room->GetServerRecord(), nullptr);
    char title[64];
    ASSERT_TRUE(room->GetRoomTitle(title, sizeof(title)));
    EXPECT_STREQ(title, "演示斗地主>新手房");
}

// Drives the password dialog while it runs: what it opened with, an empty
// OK and the box that refuses it, then an over-long password and OK.
struct tagCypherRun {
    int step = 0;
    std::string startText, boxText;
    bool passwordStyle = false;
    RECT rect{};
};
tagCypherRun g_Cypher;

bool Shown(HWND window)
{
    return window != nullptr && IsWindowVisible(window);
}

void CALLBACK DriveCypher(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = FindWindowA(nullptr, "输入密码");
    if (!Shown(dialog)) return;
    HWND edit = GetDlgItem(dialog, IDC_CYPHER_PASSWORD);
    HWND box = FindWindowA(nullptr, "桌子密码");
    char text[128] = "";
    if (g_Cypher.step == 0) {
        GetWindowTextA(edit, text, sizeof(text));
        g_Cypher.startText = text;
        g_Cypher.passwordStyle = (GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD) != 0;
        GetWindowRect(dialog, &g_Cypher.rect);
        SetWindowTextA(edit, "");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        g_Cypher.step = 1;
    } else if (g_Cypher.step == 1 && Shown(box)) {
        GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
        g_Cypher.boxText = text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        g_Cypher.step = 2;
    } else if (g_Cypher.step == 2 && !Shown(box)) {
        SetWindowTextA(edit, std::string(40, 'k').c_str());
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        g_Cypher.step = 3;
    }
}

TEST_F(RoomView, ThePasswordDialogRefusesAnEmptyEntryAndKeeps32Characters)
{
    ShowWindow(frame.hFrame, SW_SHOWNOACTIVATE);
    SetWindowPos(frame.hFrame, nullptr, 40, 30, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    CCypherDlg dialog(frame.hFrame);
    dialog.SetPassword("old", true);
    g_Cypher = {};
    UINT_PTR timer = SetTimer(nullptr, 0, 100, DriveCypher);
    const INT_PTR answer = dialog.DoModal();
    KillTimer(nullptr, timer);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(g_Cypher.startText, "old");
    EXPECT_TRUE(g_Cypher.passwordStyle);
    EXPECT_EQ(g_Cypher.boxText, "请输入桌子密码！");
    char password[64] = "";
    ASSERT_TRUE(dialog.GetPassword(password, sizeof(password)));
    EXPECT_EQ(std::string(password), std::string(32, 'k'));
    EXPECT_FALSE(dialog.GetPassword(password, 0));
    // Over the window that asked.
    EXPECT_NEAR((g_Cypher.rect.left + g_Cypher.rect.right) / 2, 40 + 400, 1);
    EXPECT_NEAR((g_Cypher.rect.top + g_Cypher.rect.bottom) / 2, 30 + 300, 1);
    ShowWindow(frame.hFrame, SW_HIDE);
}

// Presses Yes of the thread's shown box.
void CALLBACK AnswerShownBoxYes(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND box = FindShownBox()) PostMessageA(box, WM_COMMAND, IDYES, 0);
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) text = chars;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

POINT CentreOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A room in service, shown, with the local user (7) seated at table 1 and
// others at tables 2 and 3; the seat operations recorded.
class RoomUsers : public RoomView {
protected:
    void SetUp() override
    {
        RoomView::SetUp();
        Open(frame.AddServer(kServerId, "DemoCards.exe"));
    }
    // The room of that server shown, logged on with its four users.
    void Open(CListServer* server)
    {
        room = Enter(server);
        ASSERT_NE(room, nullptr);
        view = AsRoom(room.get());
        window = room->GetWindowHandle();
        ShowWindow(frame.hFrame, SW_SHOWNOACTIVATE);
        SetWindowPos(window, nullptr, 0, 0, 1000, 650, SWP_NOZORDER | SWP_SHOWWINDOW);
        LogOn();
        view->GetCommands().Hooks().SitDown = [this](WORD table, WORD chair) {
            seats.push_back({table, chair});
            return true;
        };
        Pump();
    }
    // What the room server sends from its logon's success to its end.
    void LogOn()
    {
        ASSERT_TRUE(Read(room.get(), 1, 100, {}));
        tagRoomConfig config{};
        config.wServerType = 1;
        config.wTableCount = 6;
        config.wChairCount = 4;
        ASSERT_TRUE(Read(room.get(), 3, 100, RoomRecordBytes(config)));
        BYTE column[20] = {80, 0, 2};
        std::memcpy(&column[4], "用户名", 6);
        ASSERT_TRUE(Read(room.get(), 3, 103, RoomCountedBytes(1, column, sizeof(column))));
        ASSERT_TRUE(Read(room.get(), 3, 104, {}));
        ASSERT_TRUE(Read(room.get(), 1, 103, {}));
        g_GlobalUnits.GetLogonUserData().dwUserID = 7;
        Add(7, "me", 1, 0, 2);
        Add(8, "other", 2, 1, 3);
        Add(9, "third", 3, 0, 2);
        Add(4000000000u, "big", 4, 0, 2);
    }
    void TearDown() override
    {
        if (IUserMenu* menu = view != nullptr ? view->GetCommands().GetUserMenu() : nullptr)
            menu->GetRootItem()->CloseMenu();
        room.reset();
        g_GlobalUnits.GetLogonUserData().dwUserID = 0;
        Pump();
    }
    IUserItem* Add(DWORD id, const char* name, WORD table, WORD chair, BYTE status)
    {
        tagRoomUserRecord user{};
        user.dwUserID = id;
        std::snprintf(user.szName, sizeof(user.szName), "%s", name);
        std::snprintf(user.szNickname, sizeof(user.szNickname), "%s_nick", name);
        user.wTableID = table, user.wChairID = chair, user.cbUserStatus = status;
        // As the server sends them: the first record names the local user.
        EXPECT_TRUE(Read(room.get(), 2, 100, EncodeUserEnter(user, 0))) << id;
        return User(id);
    }
    IUserItem* User(DWORD id) { return view->GetUserManager().FindUserItemByID(id); }
    void Command(UINT id) { SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // The room's game in its compact list (12/100).
    void ListTheGame()
    {
        tagGameKindItem kind{};
        kind.wTypeID = kTypeId;
        kind.wKindID = kKindId;
        std::snprintf(kind.szKindName, sizeof(kind.szKindName), "演示斗地主");
        ASSERT_TRUE(Read(room.get(), 12, 100, RoomRecordBytes(kind)));
    }
    // Rooms of the game added (12/101) and removed (12/103) on ids from 100,
    // each pair in a read of its own, as a socket may hand them over.
    void AddAndRemoveRooms(int pairs)
    {
        tagGameServerItem added = *view->GetServerRecord();
        for (int i = 0; i < pairs; ++i) {
            added.wServerID = WORD(100 + i);
            ASSERT_TRUE(Read(room.get(), 12, 101, RoomRecordBytes(added)));
            const tagServerRemoveNotice removed{added.wKindID, added.wListKindID, added.wServerID};
            ASSERT_TRUE(Read(room.get(), 12, 103, RoomRecordBytes(removed)));
            Pump();
        }
    }

    RoomPtr room;
    CRoomViewItem* view = nullptr;
    HWND window = nullptr;
    std::vector<std::pair<WORD, WORD>> seats;
};

TEST_F(RoomUsers, TheUserMenuHoldsTheEntriesOfThePlaceItOpensOn)
{
    const struct {
        const char* place;
        HWND under;
        UINT present, absent;
    } cases[] = {
        {"list", GetDlgItem(window, IDC_ROOM_USER_LIST), 1128, 1129},
        {"grid", GetDlgItem(window, IDC_ROOM_TABLE_FRAME), 1129, 1128},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.under, nullptr) << c.place;
        const POINT at = CentreOf(c.under);
        ASSERT_TRUE(view->ShowUserMenu(User(8), at.x, at.y)) << c.place;
        EXPECT_EQ(view->GetCommands().GetMenuUserID(), 8u);
        IUserMenuItem* root = view->GetCommands().GetUserMenu()->GetRootItem();
        // Title, separator, six lines, separator, actions, invite, join,
        // locate, copy, whisper, separator, friend, disliked.
        EXPECT_EQ(root->GetItemCount(), 18) << c.place;
        for (UINT id : {1u, 2u, 7u, 1130u, 1137u, 1125u, 1136u, 1132u, 1133u, c.present})
            EXPECT_TRUE(root->RemoveItem(id)) << c.place << " " << id;
        for (UINT id : {c.absent, 1135u, 1175u}) EXPECT_FALSE(root->RemoveItem(id)) << c.place << " " << id;
        EXPECT_NE(FindWindowA("UserMenu_Class", nullptr), nullptr);
        root->CloseMenu();
        Pump();
    }
    // On oneself: the lines and the actions, nothing to do to another.
    const POINT at = CentreOf(GetDlgItem(window, IDC_ROOM_USER_LIST));
    ASSERT_TRUE(view->ShowUserMenu(User(7), at.x, at.y));
    EXPECT_EQ(view->GetCommands().GetUserMenu()->GetRootItem()->GetItemCount(), 10);
    // A user who has left: a line in the chat, no menu.
    EXPECT_FALSE(view->ShowUserMenu(nullptr, at.x, at.y));
}

TEST_F(RoomUsers, CopyCommandsFillTheClipboard)
{
    const struct {
        DWORD user;
        UINT command;
        const char* text;
    } cases[] = {
        {8, 1125, "other"},
        {4000000000u, 1125, "big"},
        {4000000000u, 1134, "4000000000"},
        {9, 1134, "9"},
    };
    const POINT at = CentreOf(GetDlgItem(window, IDC_ROOM_USER_LIST));
    for (const auto& c : cases) {
        ASSERT_TRUE(view->ShowUserMenu(User(c.user), at.x, at.y));
        view->GetCommands().GetUserMenu()->GetRootItem()->CloseMenu();
        Command(c.command);
        EXPECT_EQ(ClipboardText(), c.text) << c.command;
    }
}

TEST_F(RoomUsers, AFriendMarkReachesTheFrameAndMovesTheRow)
{
    const POINT at = CentreOf(GetDlgItem(window, IDC_ROOM_USER_LIST));
    ASSERT_TRUE(view->ShowUserMenu(User(4000000000u), at.x, at.y));
    view->GetCommands().GetUserMenu()->GetRootItem()->CloseMenu();
    const int before = view->GetUserListView().FindUserRow(User(4000000000u));
    ASSERT_GT(before, 1);
    frame.posted.clear();
    Command(1132);
    ASSERT_EQ(frame.posted.size(), 1u);
    EXPECT_EQ(frame.posted[0], (tagPostedRequest{WM_USER_RELATION, WPARAM(4000000000u), 1}));
    // The frame hands it to every open room.
    ASSERT_TRUE(room->UpdateUserRelation(BYTE(frame.posted[0].lParam), DWORD(frame.posted[0].wParam)));
    EXPECT_EQ(view->GetUserListView().FindUserRow(User(4000000000u)), 1);
}

TEST_F(RoomUsers, AnInvitationIsAskedAfterItsHandlerAndYesSitsOnAFreeChair)
{
    ASSERT_TRUE(Read(room.get(), 2, 300, {2, 0, 8, 0, 0, 0}));
    // Nothing modal ran inside the handler: the balloon is up, the box comes.
    ASSERT_EQ(frame.calls.size(), 1u);
    EXPECT_EQ(frame.calls[0].rfind("ShowTrayBalloon 邀请消息|other_nick[other] 玩家邀请你加入", 0), 0u) << frame.calls[0];
    UINT_PTR timer = SetTimer(nullptr, 0, 100, AnswerShownBoxYes);
    EXPECT_TRUE(WaitFor([&] { return !seats.empty(); }));
    KillTimer(nullptr, timer);
    ASSERT_EQ(seats.size(), 1u);
    EXPECT_EQ(seats[0], (std::pair<WORD, WORD>{2, 0}));
    // A wrong size ends the connection.
    EXPECT_FALSE(Read(room.get(), 2, 300, {2, 0, 8, 0, 0}));
}

// The boxes the thread shows while the flood's box runs: how many at once
// at most, and how many were answered (No, after what the test does inside
// the first box's loop).
struct tagBoxCount {
    int most = 0;
    int answered = 0;
    std::function<void()> insideFirst;
};
tagBoxCount g_Boxes;

BOOL CALLBACK CountShownBox(HWND window, LPARAM count)
{
    if (IsWindowVisible(window) && GetDlgItem(window, 0xFFFF) != nullptr) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

void CALLBACK CountAndRefuseBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    int shown = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountShownBox, LPARAM(&shown));
    g_Boxes.most = std::max(g_Boxes.most, shown);
    if (HWND box = FindShownBox()) {
        if (g_Boxes.answered++ == 0 && g_Boxes.insideFirst) g_Boxes.insideFirst();
        PostMessageA(box, WM_COMMAND, IDNO, 0);
    }
}

// Answers the thread's shown box with Yes, or OK when it has no Yes, and
// counts it.
void CALLBACK CountAndAnswerYesOrOk(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = FindShownBox();
    if (box == nullptr) return;
    ++g_Boxes.answered;
    PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK, 0);
}

TEST_F(RoomUsers, AnInvitationOfTheSessionBeforeAReconnectIsNeitherAskedNorAnswered)
{
    // A room whose reconnect fails at once: no socket event can end the new
    // session behind the test's back.
    room.reset();
    CListServer* server = frame.AddServer(kServerId + 1, "DemoCards.exe");
    server->GetItemRecord()->dwServerAddr = INADDR_NONE;
    Open(server);
    ASSERT_TRUE(Read(room.get(), 2, 300, {2, 0, 8, 0, 0, 0}));
    ASSERT_EQ(view->GetBoxes().GetWaitingCount(), 1u);
    // Before its box shows, the room reconnects (the connect fails: a close
    // box waits behind it) and the server logs it on again: table 2 still
    // has a free chair in the new session.
    view->GetSession().OnReconnect();
    LogOn();
    ASSERT_EQ(view->GetSession().GetServiceStatus(), RoomStatusServing);
    int shown = 0;
    g_Boxes = {};
    UINT_PTR timer = SetTimer(nullptr, 0, 50, CountAndAnswerYesOrOk);
    EXPECT_TRUE(WaitFor([&] {
        shown = g_Boxes.answered;
        return view->GetBoxes().GetWaitingCount() == 0 && !view->GetBoxes().IsBoxUp();
    }));
    KillTimer(nullptr, timer);
    Pump();
    EXPECT_TRUE(seats.empty());
    // Only the failed connect's box was shown.
    EXPECT_EQ(shown, 1);
}

TEST_F(RoomUsers, AFloodOfInvitationsGetsOneBoxAndOneBalloon)
{
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(Read(room.get(), 2, 300, {2, 0, 8, 0, 0, 0})) << i;
    ASSERT_EQ(frame.calls.size(), 1u);
    EXPECT_EQ(frame.calls[0].rfind("ShowTrayBalloon 邀请消息|", 0), 0u) << frame.calls[0];
    EXPECT_EQ(view->GetBoxes().GetWaitingCount(), 1u);
    g_Boxes = {};
    // More of them while the box is up, from another inviter: dropped too.
    g_Boxes.insideFirst = [&] {
        EXPECT_TRUE(view->GetBoxes().IsBoxUp());
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(Read(room.get(), 2, 300, {3, 0, 9, 0, 0, 0}));
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, CountAndRefuseBoxes);
    EXPECT_TRUE(WaitFor([&] { return g_Boxes.answered > 0 && !view->GetBoxes().IsBoxUp(); }));
    KillTimer(nullptr, timer);
    g_Boxes.insideFirst = nullptr;
    EXPECT_EQ(g_Boxes.answered, 1);
    EXPECT_EQ(g_Boxes.most, 1);
    EXPECT_EQ(frame.calls.size(), 1u);
    EXPECT_EQ(view->GetBoxes().GetWaitingCount(), 0u);
    EXPECT_TRUE(seats.empty());
    // Its box closed, the next invitation is asked again, with its balloon.
    ASSERT_TRUE(Read(room.get(), 2, 300, {3, 0, 9, 0, 0, 0}));
    EXPECT_EQ(frame.calls.size(), 2u);
    EXPECT_TRUE(view->GetBoxes().IsInvitationWaiting());
    timer = SetTimer(nullptr, 0, 50, AnswerShownBoxYes);
    EXPECT_TRUE(WaitFor([&] { return !seats.empty(); }));
    KillTimer(nullptr, timer);
    ASSERT_EQ(seats.size(), 1u);
    EXPECT_EQ(seats[0], (std::pair<WORD, WORD>{3, 1}));
}

TEST_F(RoomUsers, ASignNoticeChangesTheUsersSign)
{
    ASSERT_TRUE(Read(room.get(), 2, 302, {8, 0, 0, 0, 2, 0}));
    EXPECT_EQ(User(8)->GetUserRecord()->wSignID, 2);
    ASSERT_TRUE(Read(room.get(), 2, 302, {99, 0, 0, 0, 2, 0}));
    EXPECT_FALSE(Read(room.get(), 2, 302, {8, 0, 0, 0, 2}));
}

std::string ViewText(CRoomViewItem* view, int index)
{
    char text[4096] = "";
    GETTEXTEX get{sizeof(text), GT_DEFAULT, CP_ACP, nullptr, nullptr};
    SendMessageA(view->GetChatMessage(index).GetSafeHwnd(), EM_GETTEXTEX, WPARAM(&get), LPARAM(text));
    return text;
}

TEST_F(RoomUsers, EnterAndLeaveNoticesReachTheViewsTheFilterLets)
{
    const std::string entered = "other_nick[other]进来了";
    EXPECT_NE(ViewText(view, 0).find(entered), std::string::npos) << ViewText(view, 0);
    EXPECT_EQ(ViewText(view, 1).find(entered), std::string::npos) << "the second view is for friends and club";
    // Hiding others' comings and goings keeps a friend's.
    ASSERT_TRUE(room->UpdateUserRelation(USER_RELATION_FRIEND, 9));
    CUserProfile& profile = g_GlobalOption.m_UserProfile;
    profile.m_dwChatFilter = CHAT_FILTER_USER_INOUT;
    for (DWORD id : {8u, 9u}) ASSERT_TRUE(Read(room.get(), 2, 101, RoomRecordBytes(tagUserStatusNotice{id, 0xFFFF, 0xFFFF, 0})));
    profile.m_dwChatFilter = 0;
    ASSERT_EQ(User(8), nullptr);
    EXPECT_EQ(ViewText(view, 0).find("other_nick[other]离开了"), std::string::npos);
    for (int i = 0; i < 2; ++i) EXPECT_NE(ViewText(view, i).find("third_nick[third]离开了"), std::string::npos) << i;
}

// A burst's notices go into the chat view at once while its drawing is held
// (the view reads hidden) until the room's refresh; a layout or a swap
// inside the burst still hides what it hides.
TEST_F(RoomUsers, ABurstsNoticesHoldTheChatViewsDrawingAndLeaveItsPlaceToTheLayout)
{
    HWND first = view->GetChatMessage(0).GetSafeHwnd(), second = view->GetChatMessage(1).GetSafeHwnd();
    const auto burstThen = [&](DWORD id, const char* name, const std::function<void()>& step) {
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(first) || IsWindowVisible(second); }));
        Add(id, name, 0xFFFF, 0xFFFF, 1);
        EXPECT_NE(ViewText(view, 0).find(std::string(name) + "_nick[" + name + "]进来了"), std::string::npos);
        EXPECT_FALSE(IsWindowVisible(first) || IsWindowVisible(second)) << "drawn before the refresh";
        step();
        Sleep(2 * CRoomRefresh::kDelayMilliseconds);
        Pump();
    };
    HWND vertical = GetDlgItem(window, IDC_ROOM_VERTICAL_SPLITTER);
    const auto collapse = [&] {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ROOM_VERTICAL_SPLITTER, SPLIT_NOTIFY_CLICK), LPARAM(vertical));
    };
    burstThen(20, "fourth", collapse);
    EXPECT_FALSE(IsWindowVisible(first)) << "the collapsed column's chat shows";
    collapse();
    Pump();
    EXPECT_TRUE(IsWindowVisible(first));
    burstThen(21, "fifth", [&] { Command(IDC_ROOM_RELATED); });
    EXPECT_FALSE(IsWindowVisible(first)) << "the view swapped out shows";
    EXPECT_TRUE(IsWindowVisible(second));
}

// The room's refresh on the test's clock: while the clock lives, the
// system's ticks of the refresh timer are dropped and the refresh comes
// when the test ticks it, so that what a test counts between two refreshes
// does not race the real clock (a loaded machine let the timer come due
// while a burst was read).
class CRefreshClock {
public:
    explicit CRefreshClock(HWND room) : m_hRoom(room)
    {
        s_RoomProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(room, GWLP_WNDPROC, LONG_PTR(Proc)));
    }
    ~CRefreshClock() { SetWindowLongPtrA(m_hRoom, GWLP_WNDPROC, LONG_PTR(s_RoomProc)); }
    CRefreshClock(const CRefreshClock&) = delete;
    CRefreshClock& operator=(const CRefreshClock&) = delete;

    // The refresh's time has come: its timer fires now.
    void Tick() { CallWindowProcA(s_RoomProc, m_hRoom, WM_TIMER, CRoomRefresh::kTimerId, 0); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_TIMER && wParam == CRoomRefresh::kTimerId) return 0;
        return CallWindowProcA(s_RoomProc, window, msg, wParam, lParam);
    }

    HWND m_hRoom;
    static inline WNDPROC s_RoomProc = nullptr;
};

// The tree's paints, counted on the way to its own procedure.
WNDPROC g_TreeProc = nullptr;
int g_nTreePaints = 0;

LRESULT CALLBACK CountTreePaints(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) ++g_nTreePaints;
    return CallWindowProcA(g_TreeProc, window, msg, wParam, lParam);
}

// A room server may add and remove rooms of its list by the thousand: the
// compact tree takes a burst of them with its drawing held and is drawn
// once, when the room brings its screen up to date; a hidden tree is left
// hidden.
TEST_F(RoomUsers, ABurstOfRoomsAddedAndRemovedDrawsTheCompactTreeOnce)
{
    HWND tree = view->GetServerTree().GetSafeHwnd();
    CRefreshClock clock(window);
    ASSERT_TRUE(IsWindowVisible(tree));
    ListTheGame();
    EXPECT_TRUE(view->GetServerTree().IsDrawingHeld());
    g_TreeProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(tree, GWLP_WNDPROC, LONG_PTR(CountTreePaints)));
    g_nTreePaints = 0;
    AddAndRemoveRooms(20);
    EXPECT_EQ(g_nTreePaints, 0) << "drawn inside the burst";
    EXPECT_EQ(TreeView_GetCount(tree), 1u) << "the kind alone";
    clock.Tick();
    Pump();
    EXPECT_FALSE(view->GetServerTree().IsDrawingHeld());
    EXPECT_GE(g_nTreePaints, 1) << "drawn once the burst ended";
    SetWindowLongPtrA(tree, GWLP_WNDPROC, LONG_PTR(g_TreeProc));

    // A tree the room hid (a match room's) is left hidden.
    ShowWindow(tree, SW_HIDE);
    AddAndRemoveRooms(3);
    EXPECT_FALSE(view->GetServerTree().IsDrawingHeld());
    clock.Tick();
    Pump();
    EXPECT_FALSE(IsWindowVisible(tree));
    EXPECT_EQ(TreeView_GetCount(tree), 1u);
}

// The nodes the compact tree is asked to make and delete, counted on the
// way to its own procedure.
int g_nTreeInserts = 0, g_nTreeDeletes = 0;

LRESULT CALLBACK CountTreeNodes(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == TVM_INSERTITEMA || msg == TVM_INSERTITEMW) ++g_nTreeInserts;
    if (msg == TVM_DELETEITEM) ++g_nTreeDeletes;
    return CallWindowProcA(g_TreeProc, window, msg, wParam, lParam);
}

// A room its server adds and removes again before the room's refresh costs
// the compact tree no node, and the refresh leaves the tree as it was.
TEST_F(RoomUsers, ARoomAddedAndRemovedWithinABurstCostsTheCompactTreeNoNode)
{
    HWND tree = view->GetServerTree().GetSafeHwnd();
    CRefreshClock clock(window);
    ListTheGame();
    ASSERT_TRUE(Read(room.get(), 12, 101, RoomRecordBytes(*view->GetServerRecord())));
    clock.Tick();
    Pump();
    ASSERT_EQ(TreeView_GetCount(tree), 2u) << "the game and the room";
    g_TreeProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(tree, GWLP_WNDPROC, LONG_PTR(CountTreeNodes)));
    g_nTreeInserts = g_nTreeDeletes = 0;
    AddAndRemoveRooms(20);
    clock.Tick();
    Pump();
    SetWindowLongPtrA(tree, GWLP_WNDPROC, LONG_PTR(g_TreeProc));
    EXPECT_EQ(g_nTreeInserts, 0);
    EXPECT_EQ(g_nTreeDeletes, 0);
    EXPECT_EQ(TreeView_GetCount(tree), 2u);
}

// The room's end lets every user go at once: the list is emptied in one
// step and nobody is announced as leaving (a crowd of 50,000 took minutes).
TEST_F(RoomUsers, TheRoomsEndLetsEveryUserGoWithoutLeaveNotices)
{
    ASSERT_GT(ListView_GetItemCount(view->GetUserListView().GetSafeHwnd()), 0);
    view->GetUsers().DeleteAllUserItems();
    EXPECT_EQ(ListView_GetItemCount(view->GetUserListView().GetSafeHwnd()), 0);
    EXPECT_EQ(view->GetUserManager().GetUserCount(), 0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ViewText(view, i).find("离开了"), std::string::npos) << ViewText(view, i);
}

TEST_F(RoomUsers, TheMenusChatEntriesSetAndClearTheChatTarget)
{
    HWND input = GetDlgItem(window, IDC_ROOM_CHAT_INPUT);
    ASSERT_NE(input, nullptr);
    const POINT at = CentreOf(GetDlgItem(window, IDC_ROOM_USER_LIST));
    const struct {
        DWORD menuUser;
        UINT command;
        DWORD target;
        const char* input;
    } steps[] = {
        {8, 1126, 8, "other_nick[other],"},
        {7, 1126, 8, "other_nick[other],"},  // never oneself
        {9, 1134, 9, "third_nick[third],"},
        {9, 1127, 0, "third_nick[third],"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(view->ShowUserMenu(User(step.menuUser), at.x, at.y));
        view->GetCommands().GetUserMenu()->GetRootItem()->CloseMenu();
        SetFocus(window);
        Command(step.command);
        EXPECT_EQ(view->GetChat().GetChatTargetID(), step.target) << step.command << " " << step.menuUser;
        char text[64] = "";
        GetWindowTextA(input, text, sizeof(text));
        EXPECT_STREQ(text, step.input) << step.command;
        if (step.target != 8 || step.menuUser == 8) {
            HWND focus = GetFocus();
            EXPECT_TRUE(focus == input || IsChild(input, focus)) << step.command << ": the input has the focus";
        }
    }
}

// The sign picker over twelve signs the user owns (sign 5 his current one,
// a prop of another kind before them), as a modeless dialog driven by the
// list's mouse, wheel and key messages.
class SignPicker : public RoomView {
protected:
    void SetUp() override
    {
        RoomView::SetUp();
        for (WORD n = 1; n <= 12; ++n) {
            tagSignItem& sign = signs[n - 1];
            sign.wSignID = n;
            sign.wKind = 1;
            std::snprintf(sign.szName, sizeof(sign.szName), "标志%d", n);
        }
        user.dwUserID = 7;
        user.wSignID = 5;
        const DWORD block[] = {0x00020009, 0x00010001, 0x00010002, 0x00010003, 0x00010004, 0x00010005, 0x00010006,
                               0x00010007, 0x00010008, 0x00010009, 0x0001000A, 0x0001000B, 0x0001000C, 0};
        std::memcpy(user.cbDataBlock, block, sizeof(block));
        dialog = std::make_unique<CSymbolDlg>(user, nullptr, frame.hFrame);
        for (const tagSignItem& sign : signs) dialog->AddSignItem(&sign);
        ASSERT_TRUE(dialog->Create(frame.hFrame));
        list = dialog->GetSymbolCtrl().GetSafeHwnd();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    }
    const CSymbolListModel& Model() { return dialog->GetSymbolCtrl().GetModel(); }
    // A row's middle, in the list's client coordinates as scrolled now.
    LPARAM Row(int row) { return MAKELPARAM(20, Model().RowTop(row) + 11); }
    void Click(int pressRow, int releaseRow)
    {
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, Row(pressRow));
        SendMessageA(list, WM_LBUTTONUP, 0, Row(releaseRow));
    }

    tagSignItem signs[12]{};
    tagRoomUserRecord user{};
    std::unique_ptr<CSymbolDlg> dialog;
    HWND list = nullptr;
};

TEST_F(SignPicker, OpensOnTheCurrentSignWithItsBar)
{
    char title[32] = "";
    GetWindowTextA(dialog->GetSafeHwnd(), title, sizeof(title));
    EXPECT_STREQ(title, "选择标志");
    EXPECT_EQ(Model().GetRowCount(), 12);
    EXPECT_EQ(Model().GetCurSel(), 4);
    EXPECT_EQ(Model().GetVisibleRows(), 10);
    EXPECT_TRUE(Model().IsScrollBarShown());
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom, 220);
}

TEST_F(SignPicker, MouseWheelAndKeysMoveAsTheListSays)
{
    // A press and a release on one row chooses it; across two rows nothing.
    Click(2, 2);
    EXPECT_EQ(Model().GetCurSel(), 2);
    EXPECT_EQ(dialog->GetChosenSign(), 3);
    Click(6, 7);
    EXPECT_EQ(Model().GetCurSel(), 2);
    EXPECT_EQ(dialog->GetChosenSign(), 3);

    const struct {
        UINT msg;
        WPARAM wParam;
        int position;
    } moves[] = {
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 24},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 44},  // the end: 264 - 220
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 20},
        {WM_KEYDOWN, VK_HOME, 0},
        {WM_KEYDOWN, VK_DOWN, 10},
        {WM_KEYDOWN, VK_UP, 0},
        {WM_KEYDOWN, VK_END, 44},
        {WM_KEYDOWN, VK_PRIOR, 0},
        {WM_KEYDOWN, VK_SPACE, 44},
        {WM_VSCROLL, SB_TOP, 0},
        {WM_VSCROLL, SB_PAGEDOWN, 44},
    };
    for (const auto& move : moves) {
        SendMessageA(list, move.msg, move.wParam, 0);
        EXPECT_EQ(Model().GetScrollPos(), move.position) << move.msg << " " << move.wParam;
    }
    // Scrolled, a click still takes the row under the mouse.
    Click(11, 11);
    EXPECT_EQ(dialog->GetChosenSign(), 12);

    // A double click chooses and ends the dialog with OK.
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, Row(9));
    EXPECT_EQ(dialog->GetChosenSign(), 10);
    EXPECT_EQ(dialog->GetResult(), IDOK);
    EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
}

TEST_F(SignPicker, DraggingTheThumbScrollsTheRows)
{
    // The lobby's skin gives the list its skinned bar; this program loads
    // no skin, so the bar is attached here (its picture only paints).
    // Pressed, the system's bar would run a loop of its own.
    HBITMAP picture = CreateBitmap(96, 114, 1, 32, nullptr);
    ASSERT_NE(picture, nullptr);
    if (GetPropA(list, kSkinScrollBarProperty) == nullptr) {
        ASSERT_TRUE(SkinScrollBarAttach(list, picture));
    }
    // The bar runs along the client's right edge; its thumb starts at the
    // top of the track, 16 pixels down. A captured list hears the drag in
    // client coordinates.
    RECT client{};
    GetClientRect(list, &client);
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    const int barX = client.right + 8;
    SendMessageA(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(origin.x + barX, origin.y + 16 + 5));
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX, 16 + 5 + 16));
    const int middle = Model().GetScrollPos();
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 44);
    EXPECT_EQ(middle, std::min(44, SkinScrollBarGetTrackPos(list, SB_VERT)));
    // To the track's end: the last row's bottom at the client's.
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX, client.bottom - 1));
    EXPECT_EQ(Model().GetScrollPos(), 44);
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(barX, client.bottom - 1));
    EXPECT_EQ(Model().GetScrollPos(), 44);
    EXPECT_EQ(GetCapture(), nullptr);
    // The rows moved with the thumb: a click takes the row under the mouse.
    Click(11, 11);
    EXPECT_EQ(dialog->GetChosenSign(), 12);
    dialog->DestroyWindow();
    DeleteObject(picture);
}

TEST_F(SignPicker, OkTakesTheSelectedRowAndNoRowsChooseNothing)
{
    SendMessageA(dialog->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->GetChosenSign(), 5);

    tagRoomUserRecord bare{};
    bare.wSignID = 2;
    CSymbolDlg empty(bare, nullptr, frame.hFrame);
    for (const tagSignItem& sign : signs) empty.AddSignItem(&sign);
    ASSERT_TRUE(empty.Create(frame.hFrame));
    EXPECT_EQ(empty.GetSymbolCtrl().GetModel().GetRowCount(), 0);
    EXPECT_FALSE(empty.GetSymbolCtrl().GetModel().IsScrollBarShown());
    SendMessageA(empty.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(empty.GetChosenSign(), 0);
}

// What happens in the picker's loop before its answer (the frame's messages).
std::function<void()> g_WhilePicking;

// Answers the picker that the room runs: the second row, then OK.
void CALLBACK ChooseSecondSign(HWND, UINT, UINT_PTR, DWORD)
{
    HWND picker = FindWindowA(nullptr, "选择标志");
    HWND list = picker != nullptr ? GetDlgItem(picker, IDC_SYMBOL_LIST) : nullptr;
    if (list == nullptr || !IsWindowVisible(picker)) return;
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 22 + 11));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(20, 22 + 11));
    if (g_WhilePicking) g_WhilePicking();
    PostMessageA(picker, WM_COMMAND, IDOK, 0);
}

// The local user owns signs 1 and 2 and shows the first; the strip of a
// user menu asks for the picker, which a timer answers.
class SignStrip : public RoomUsers {
protected:
    void SetUp() override
    {
        RoomUsers::SetUp();
        me = User(7)->GetUserRecord();
        const DWORD block[] = {0x00010001, 0x00010002, 0};
        std::memcpy(me->cbDataBlock, block, sizeof(block));
        me->wSignID = 1;
    }
    void TearDown() override
    {
        g_WhilePicking = nullptr;
        frame.pClosedRoom = nullptr;
        RoomUsers::TearDown();
    }
    // The user's menu opened (and closed again), then its strip clicked.
    void ClickStripOf(DWORD userId)
    {
        const POINT at = CentreOf(GetDlgItem(window, IDC_ROOM_USER_LIST));
        ASSERT_TRUE(view->ShowUserMenu(User(userId), at.x, at.y));
        view->GetCommands().GetUserMenu()->GetRootItem()->CloseMenu();
        UINT_PTR timer = SetTimer(nullptr, 0, 100, ChooseSecondSign);
        SendMessageA(window, WM_USERMENU_SIGN, 0, 0);
        KillTimer(nullptr, timer);
    }

    tagRoomUserRecord* me = nullptr;
};

TEST_F(SignStrip, OnOnesOwnMenuItRunsThePickerAndTakesItsChoice)
{
    // Another user's menu: the strip's message does nothing.
    ClickStripOf(8);
    EXPECT_EQ(me->wSignID, 1);
    ClickStripOf(7);
    EXPECT_EQ(me->wSignID, 2);
}

// The frame closes the room while its picker runs (as a kick does): the
// choice is not taken, and the room names no picker once the loop is over,
// though the room itself still lives until the frame releases it.
TEST_F(SignStrip, ARoomClosedInsideThePickerTakesNoChoiceAndKeepsNoPicker)
{
    CSymbolDlg* running = nullptr;
    g_WhilePicking = [&] {
        running = view->GetCommands().GetSymbolDlg();
        frame.pClosedRoom = room.get();
    };
    ClickStripOf(7);
    EXPECT_NE(running, nullptr);
    EXPECT_EQ(view->GetCommands().GetSymbolDlg(), nullptr);
    EXPECT_EQ(me->wSignID, 1);
}

// The probe: one room bound in this program's folder. 0 bound, 3 refused.
int ProbeInit()
{
    CWindowFrame frame;
    RoomPtr room(CreateRoomViewItem(frame));
    if (room == nullptr) return 2;
    return room->InitRoomViewItem(frame.AddServer(kServerId, "DemoCards.exe")) ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    InitSkinUi(SKINUI_LEVEL);
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    if (argc >= 2 && std::string(argv[1]) == "--probe-init") return ProbeInit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
