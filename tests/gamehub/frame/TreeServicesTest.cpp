// What the frame and the plaza call under Wine besides the tree: the boss
// key's chords on a real window (a change gives up the old chord; a chord
// another window holds keeps the old one), the installed demo clients'
// versions, and mobile.dll keeping its sink and data and starting the mobile
// edition by its full path.
#include "BossKey.h"
#include "GameClientFile.h"
#include "HotKeyProbe.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "PortalAddress.h"
#include "RoomEntry.h"
#include "ServerListManager.h"
#include "TestRoomView.h"
#include "MobileApi.h"
#include "MobileEdition.h"
#include "ModuleFolders.h"
#include "ShellHelpers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The frame's side as it will be: the chord registered on its window as
// hot key 1325.
class CFrameHotKeys : public IBossKeyHost {
public:
    // Each instance creates its own probe window, on which the boss-key chord is registered.
    HWND m_hFrame = MakeProbeWindow();
    std::vector<std::string> m_Messages;
    // The hot key is unregistered before its window is destroyed.
    ~CFrameHotKeys()
    {
        UnregisterHotKey(m_hFrame, CBossKey::kHotKeyId);
        DestroyWindow(m_hFrame);
    }
    bool RegisterBossKey(WORD code) override
    {
        // The stored code holds both the modifiers and the virtual key, which RegisterHotKey takes
        // separately.
        tagHotKeyChord chord = HotKeyChordFromCode(code);
        return RegisterHotKey(m_hFrame, CBossKey::kHotKeyId, chord.nModifiers, chord.nVirtualKey) != FALSE;
    }
    void UnregisterBossKey() override { UnregisterHotKey(m_hFrame, CBossKey::kHotKeyId); }
    // Records the text instead of showing a box, and answers IDOK.
    int ShowMessage(const char* text, const char*, UINT) override
    {
        m_Messages.push_back(text);
        return IDOK;
    }
    bool IsFrameVisible() override { return IsWindowVisible(m_hFrame) != FALSE; }
    void HideFrame() override { ShowWindow(m_hFrame, SW_HIDE); }
    void ShowFrame() override { ShowWindow(m_hFrame, SW_SHOW); }
};

TEST(BossKeyChords, AChangeFreesTheOldChordAndAHeldOneKeepsIt)
{
    // Three chords with the same Ctrl+Alt modifiers and different letters.
    const WORD first = kCtrlAlt | 'L', second = kCtrlAlt | 'J', held = kCtrlAlt | 'K';
    CQuietSlotsHost none;
    CRoomViewSlots slots(none);
    CFrameHotKeys frame;
    CBossKey key(frame, slots);
    ASSERT_TRUE(key.Register(first));
    // ChordFree returning false means some window holds the chord.
    EXPECT_FALSE(ChordFree(first));

    ASSERT_TRUE(key.Change(second));
    EXPECT_TRUE(ChordFree(first));
    EXPECT_FALSE(ChordFree(second));

    // Another window holds a chord: the change is refused, the old chord
    // works again and the user is told.
    HWND other = MakeProbeWindow();
    tagHotKeyChord chord = HotKeyChordFromCode(held);
    // The foreign window holds the third chord under its own id 1, so registering it for the frame
    // must fail.
    ASSERT_TRUE(RegisterHotKey(other, 1, chord.nModifiers, chord.nVirtualKey));
    // The change is refused and the second chord stays registered: one conflict message,
    // ChordFree(second) false, and GetRegisteredCode still second.
    EXPECT_FALSE(key.Change(held));
    EXPECT_EQ(frame.m_Messages, (std::vector<std::string>{"老板键冲突！"}));
    EXPECT_FALSE(ChordFree(second));
    EXPECT_EQ(key.GetRegisteredCode(), second);
    UnregisterHotKey(other, 1);
    DestroyWindow(other);

    // The hot key's message both ways.
    ShowWindow(frame.m_hFrame, SW_SHOW);
    // OnHotKey toggles the frame: a visible frame is hidden, a hidden one is shown. It returns
    // true for the boss key's id both times.
    EXPECT_TRUE(key.OnHotKey(CBossKey::kHotKeyId));
    EXPECT_FALSE(IsWindowVisible(frame.m_hFrame));
    EXPECT_TRUE(key.OnHotKey(CBossKey::kHotKeyId));
    EXPECT_TRUE(IsWindowVisible(frame.m_hFrame));
}

TEST(GameClientFile, ReadsTheDemoClientsVersions)
{
    struct {
        const char* program;
        bool read;
        DWORD ms, ls;
    } cases[] = {
        {"DemoCards.exe", true, 0x00010002, 0x00030004}, {"DemoChess.exe", true, 0x00010002, 0x00030004},
        {"DemoStars.exe", true, 0x00010002, 0x00030009}, {"DemoMahjong.exe", true, 0x00010005, 0x00030004},
        {"Missing.exe", false, 0, 0}, {"..\\gamehub-tree\\DemoCards.exe", false, 0, 0},
        {"DemoCards", false, 0, 0}, {"mobile.dll", false, 0, 0},
    };
    // A missing file, a relative path into another folder, a name without an extension and a DLL
    // all return false, and their outputs are not checked.
    for (const auto& c : cases) {
        DWORD ms = 0, ls = 0;
        EXPECT_EQ(ReadGameClientVersion(c.program, ms, ls), c.read) << c.program;
        if (!c.read) continue;
        EXPECT_EQ(ms, c.ms) << c.program;
        EXPECT_EQ(ls, c.ls) << c.program;
    }
}

// Entering the demo games' rooms with the installed clients read for real:
// the version questions and the download requests they make.
class CDemoFrame : public IRoomEntryHost, public CQuietSlotsHost {
public:
    std::vector<std::string> m_Messages;
    std::vector<tagDownloadRequest> m_Requests;
    // The answer given to every question. Tests switch it between IDNO and IDYES to decline or
    // accept an update.
    int m_nAnswer = IDYES;
    RoomJournal m_Journal;
    // Must be set before any EnterRoom, because FindServerItem dereferences it.
    CServerListManager* m_pList = nullptr;

    bool IsLoggedOn() override { return true; }
    void ReleaseControls() override {}
    int ShowMessage(const char* text, const char*, UINT) override
    {
        m_Messages.push_back(text);
        return m_nAnswer;
    }
    bool ReadClientVersion(const char* program, DWORD& ms, DWORD& ls) override
    {
        return ReadGameClientVersion(program, ms, ls);
    }
    bool DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) override
    {
        tagDownloadRequest request;
        // When the request cannot be built, nothing is recorded and the download reports failure.
        if (!BuildDownloadRequest(program, title, kindId, version, ProgramFolder(), kPortalAddress, request))
            return false;
        m_Requests.push_back(request);
        return true;
    }
    CListServer* FindServerItem(WORD kindId, WORD serverId) override
    {
        return m_pList->SearchServerItem(kindId, serverId);
    }
    // Rooms are made with new here and released in DestroyRoomView.
    IRoomViewShell* CreateRoomView() override { return new CTestRoomView(m_Journal, "room", 1, 0, 0, ""); }
    void DestroyRoomView(IRoomViewShell* room) override { room->Release(); }
    void ShowConnectStatus(IRoomViewShell*, const char*) override {}
};

TEST(EnterDemoRooms, AsksForTheDemoClientsVersionsAndRequestsTheirDownloads)
{
    CServerListManager list;
    // The list runs with no sink, so inserting items notifies nobody.
    list.SetListSink(nullptr);
    tagGameTypeItem type = TypeRecord(1);
    list.InsertTypeItems(&type, 1);
    const char* programs[] = {"DemoCards.exe", "DemoStars.exe", "DemoMahjong.exe", "DemoGone.exe"};
    for (WORD i = 0; i < 4; ++i) {
        tagGameKindItem kind = KindRecord(WORD(10 + i), 1);
        std::snprintf(kind.szKindName, sizeof(kind.szKindName), "演示%u", unsigned(i));
        list.InsertKindItems(&kind, 1);
        tagGameServerItem room = RoomRecord(WORD(10 + i), 1, WORD(10 + i), 1);
        room.dwClientVersion = 0x04030201;  // 1.2.3.4, as the demo list names them
        std::snprintf(room.szProcessName, sizeof(room.szProcessName), "%s", programs[i]);
        list.InsertServerItems(&room, 1);
    }
    CDemoFrame frame;
    frame.m_pList = &list;
    CRoomViewSlots slots(frame);
    CRoomEntry entry(frame, slots);

    // The installed client matches: the room is created and connects.
    IRoomViewShell* room = entry.EnterRoom(list.SearchServerItem(10, 1));
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(frame.m_Messages.empty());
    // The slot is emptied before the room it held is released.
    slots.SetRoomViewItemCreate(nullptr);
    room->Release();

    // Part 4 differs, declined: entered all the same.
    frame.m_nAnswer = IDNO;
    room = entry.EnterRoom(list.SearchServerItem(11, 1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(frame.m_Messages.back(), "【演示1】已经更新为 1.2.3.4 版本，现在是否下载升级？");
    slots.SetRoomViewItemCreate(nullptr);
    room->Release();

    // Part 2 differs: declined, nothing; taken, the download.
    EXPECT_EQ(entry.EnterRoom(list.SearchServerItem(12, 1)), nullptr);
    EXPECT_EQ(frame.m_Messages.back(), "【演示2】已经更新为 1.2.3.4 版本，你的版本不能继续使用，现在是否下载？");
    EXPECT_TRUE(frame.m_Requests.empty());
    frame.m_nAnswer = IDYES;
    EXPECT_EQ(entry.EnterRoom(list.SearchServerItem(12, 1)), nullptr);
    ASSERT_EQ(frame.m_Requests.size(), 1u);
    // The file name is the program's stem, then the room's version, then .exe. The address carries
    // the kind id, and the target is the Download folder under the program folder.
    EXPECT_STREQ(frame.m_Requests[0].szFileName, "DemoMahjong1.2.3.4.exe");
    EXPECT_STREQ(frame.m_Requests[0].szTitle, "演示2");
    EXPECT_EQ(std::string(frame.m_Requests[0].szAddress), std::string(kPortalAddress) + "/dl/router.aspx?KindID=12");
    EXPECT_EQ(std::string(frame.m_Requests[0].szTargetFolder), ProgramFolder() + "\\Download");

    // Missing: "游戏尚未安装…", and its download.
    EXPECT_EQ(entry.EnterRoom(list.SearchServerItem(13, 1)), nullptr);
    // rfind with position 0 checks that the message starts with this text.
    EXPECT_EQ(frame.m_Messages.back().rfind("游戏尚未安装，下载安装前", 0), 0u);
    ASSERT_EQ(frame.m_Requests.size(), 2u);
    EXPECT_STREQ(frame.m_Requests[1].szFileName, "DemoGone1.2.3.4.exe");
}

// Records each event as "event count". The count is copied only for an online event that carries
// data, and stays 0 otherwise.
class CMobileSink : public ITCPMobileSink {
public:
    std::vector<std::string> m_Events;
    bool OnMobileEvent(DWORD, WORD event, const void* data) override
    {
        DWORD count = 0;
        if (event == MOBILE_EVENT_ONLINE && data != nullptr) std::memcpy(&count, data, sizeof(count));
        m_Events.push_back(std::to_string(event) + " " + std::to_string(count));
        return true;
    }
};

TEST(MobileService, KeepsItsSinkAndWhatItIsSent)
{
    // With no sink set, raising an event fails.
    EXPECT_FALSE(RaiseMobileEvent(MOBILE_EVENT_ONLINE, nullptr));
    CMobileSink sink;
    EXPECT_TRUE(SetupService(&sink));
    DWORD count = 321;
    EXPECT_TRUE(RaiseMobileEvent(MOBILE_EVENT_ONLINE, &count));
    EXPECT_TRUE(RaiseMobileEvent(MOBILE_EVENT_ACCOUNT, nullptr));
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"1 321", "2 0"}));

    // The literal holds an embedded NUL, and sizeof counts 6 + 1 + 4 + 1 = 12 bytes, so both names
    // and the final NUL are sent.
    const char names[] = "player\0room";
    EXPECT_TRUE(SendDataB(0, 1, 2, names, sizeof(names)));
    DWORD value = 9;
    WORD main = 0, sub = 0;
    char back[32] = {};
    // value starts at 9 to show the call overwrites it with the 0 that was sent; the return value
    // is the stored byte count.
    EXPECT_EQ(GetSentMobileData(&value, &main, &sub, back, sizeof(back)), int(sizeof(names)));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(main, 1);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(std::memcmp(back, names, sizeof(names)), 0);
    // Null data with a non-zero size is refused, and the earlier data stays stored, as the next
    // line shows.
    EXPECT_FALSE(SendDataB(0, 1, 2, nullptr, 4));
    // Null output pointers are accepted, and the stored byte count is still returned.
    EXPECT_EQ(GetSentMobileData(nullptr, nullptr, nullptr, nullptr, 0), int(sizeof(names)));
    // Clears the sink, so raising fails again and later tests start with none.
    SetupService(nullptr);
    EXPECT_FALSE(RaiseMobileEvent(MOBILE_EVENT_ONLINE, &count));
}

TEST(MobileService, StartsTheMobileEditionByItsFullPath)
{
    TempFolder folder;
    std::string root = folder.File("m");
    // Drops the trailing backslash and "m" to leave the temp folder's own path.
    root.resize(root.size() - 2);
    // A root with no edition folder inside, an empty path and a null path all fail to start.
    EXPECT_FALSE(StartService(root.c_str()));
    EXPECT_FALSE(StartService(""));
    EXPECT_FALSE(StartService(nullptr));

    std::string edition = root + "\\" + kMobileEditionFolder;
    ASSERT_TRUE(CreateDirectoryA(edition.c_str(), nullptr));
    std::string program = ProgramFolder();
    // A demo game copied under the edition program's name stands as the program to start.
    ASSERT_TRUE(CopyFileA((program + "\\DemoChess.exe").c_str(), (edition + "\\" + kMobileEditionProgram).c_str(), FALSE));
    ASSERT_TRUE(StartService(root.c_str()));
    HWND window = nullptr;
    // Polls for the started program's window class up to 200 times, 50 ms apart.
    for (int i = 0; i < 200 && window == nullptr; ++i) {
        window = FindWindowA("TaloriaDemoGame", nullptr);
        if (window == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, nullptr);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // The process handle is opened before WM_CLOSE so the wait can confirm the exit. If
    // OpenProcess fails, the wait is skipped.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (process != nullptr) {
        EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
        CloseHandle(process);
    }
}

}  // namespace
