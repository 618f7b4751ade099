// The room's dialogs under Wine, opened by the room's commands
// (CRoomDialogCommands) over a room of real users, with a connection that
// records what is sent, and driven by window messages: the manager
// dialogs, the whisper, the finders and the table rule. Message boxes are
// answered (and their texts kept) by a timer while they run.
#include "ClientUserManager.h"
#include "GameOption.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalRoomLobby.h"
#include "GlobalUnits.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "RoomDialogCommands.h"
#include "RoomDialogIds.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomTemplateIds.h"
#include "RoomTestUsers.h"
#include "ServerOption.h"
#include "ShellObjects.h"
#include "ShownBox.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "UserRule.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every right bit set. The local manager's record and the default m_dwManagerRight both use it, so
// every manager command is allowed unless a test lowers it.
constexpr DWORD kManagerAll = 0xFFFFFFFF;
// The target's ID. In a payload it appears little-endian: 2002 is 0x07D2, sent as D2 07 00 00.
constexpr DWORD kTargetId = 2002;

// One packet as the room sent it: main and sub command, and a copy of its bytes.
struct tagSent {
    WORD main, sub;
    std::vector<BYTE> payload;
};

// The room's connection: keeps every packet.
class CRecordingSocket : public IClientSocket {
public:
    // Every socket call reports success, so a dialog's send never fails and only its own checks
    // can stop a packet.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID& iid, DWORD version) override
    {
        return QueryServedInterface<IClientSocket>(this, iid, version);
    }
    bool CloseSocket(bool) override { return true; }
    bool SetSocketSink(IUnknownEx*) override { return true; }
    bool ConnectHost(const char*, WORD) override { return true; }
    bool ConnectAddr(DWORD, WORD) override { return true; }
    // The bytes are copied at once, so the payload outlives the caller's buffer. A call of size 0
    // with null data records an empty payload.
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        return true;
    }
    // A send without data is recorded like any other, with an empty payload.
    bool SendData(WORD main, WORD sub) override { return SendData(main, sub, nullptr, 0); }

    std::vector<tagSent> sent;
};

// Dispatches whatever is queued and returns when the queue is empty. It does not wait, so only
// messages already posted are handled.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The texts of the boxes answered while a dialog ran them, and what runs
// inside a box before it is answered.
std::vector<std::string> g_BoxTexts;
std::function<void()> g_InsideBox;

// Runs from the 30 ms thread timer, also inside a message box's own modal loop. It returns quietly
// when no box is up, and runs g_InsideBox before posting IDOK so the hook sees the box still
// showing.
void CALLBACK AnswerShownBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = FindShownBox();
    if (box == nullptr) return;
    char text[512] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
    g_BoxTexts.push_back(text);
    if (g_InsideBox) g_InsideBox();
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Returns an empty string when the clipboard cannot be opened or holds no CF_TEXT data.
std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Goes through the same global copy the dialogs use, so a later ClipboardText shows whether a
// dialog overwrote it.
void SetClipboardText(const char* text)
{
    g_GlobalUnits.CopyToClipboard(text);
}

// Reads at most 1023 bytes of a control's text and gives an empty string when the control has
// none.
std::string DialogText(HWND dialog, int id)
{
    char text[1024] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// Builds a room of two users, a manager and a target, and hands the dialog commands lambdas that
// read the fixture's fields at call time. Tests therefore change rights, membership or seat supply
// between Opens without rebuilding anything.
class RoomDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_BoxTexts.clear();
        m_hRoom = CreateWindowExA(0, "STATIC", "room", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(m_hRoom, nullptr);
        // A thread timer with no window fires in any message loop on this thread, including the
        // modal loops of message boxes, so every box is answered and its text kept.
        m_Timer = SetTimer(nullptr, 0, 30, AnswerShownBox);
        // The option pointers must be set before any dialog opens, since GameOption and
        // ServerOption hand them out.
        BindOptions();
        Add(Local());
        Add(Target());
        tagRoomDialogLinks links;
        links.hRoomView = m_hRoom;
        links.pUserManager = &m_Users;
        links.pGlobalOption = &m_Options;
        links.pLobby = &GetGlobalRoomLobby();
        links.Connection = [this]() -> IUnknownEx* { return &m_Socket; };
        links.MenuUserID = [this] { return m_dwMenuUser; };
        links.ManagerRight = [this] { return m_dwManagerRight; };
        links.ServerType = [] { return WORD(1); };
        links.KindID = [] { return WORD(10); };
        links.GameOption = [this] { return m_pGameOption; };
        links.ServerOption = [this] { return m_pServerOption; };
        links.IsMember = [this] { return m_bMember; };
        links.SendWhisper = [this](DWORD user, const std::string& text) { m_Whispers.push_back({user, text}); };
        // The fake finder always answers table start+2, chair 1: a search from 0 finds 2, one from
        // 3 finds 5, and one from 5 finds 7.
        links.Seats.FindSeat = [this](tagSeatSearch& search) {
            m_SearchStarts.push_back(search.wStartTable);
            if (!m_bSeatFree) return false;
            search.wFoundTable = WORD(search.wStartTable + 2);
            search.wFoundChair = 1;
            return true;
        };
        links.Seats.ShowSeat = [this](WORD table, WORD chair) { m_Shown.push_back({table, chair}); };
        // m_WhileSitting runs inside the sit-down, where a test can close or release the room
        // before the finder regains control.
        links.Seats.SitDown = [this](WORD table, WORD chair) {
            m_Seated.push_back({table, chair});
            if (m_WhileSitting) m_WhileSitting();
        };
        // Each call makes a hold from the room's life token, the frame double and this fixture's
        // shell pointer. Tests let the room go by setting m_Frame.pClosedRoom or resetting m_Life.
        links.Hold = [this] { return CRoomHold(m_Life, &m_Frame, Shell()); };
        links.TableRule.BossKeyChanged = [this] { ++m_nBossKeyPosts; };
        // The rule the room sends once the options are written.
        links.TableRule.RuleApplied = [this](bool changed) {
            m_Applied.push_back(changed);
            // The rule is built from the options after the dialog has written them, so it shows
            // what OK stored.
            m_Rules.push_back(MakeUserRule(m_pGameOption, m_Options, m_pServerOption));
        };
        m_Commands = std::make_unique<CRoomDialogCommands>(std::move(links));
    }
    // The timer stops first so no box is answered during teardown. The dialogs go before the room
    // window they post to, and Pump drains messages the destroyed windows left queued.
    void TearDown() override
    {
        KillTimer(nullptr, m_Timer);
        m_Commands.reset();
        DestroyWindow(m_hRoom);
        Pump();
    }

    // The options of the room's game and of the room.
    void BindOptions()
    {
        // Registers type 1, kind 10 and a server under them, so SearchServerItem(10, 1) finds the
        // room whose game and room options the dialogs edit.
        tagGameTypeItem type = TypeRecord(1);
        m_Frame.serverList.InsertTypeItems(&type, 1);
        tagGameKindItem kind = KindRecord(10, 1);
        std::snprintf(kind.szModuleName, sizeof(kind.szModuleName), "DemoCards.exe");
        m_Frame.serverList.InsertKindItems(&kind, 1);
        tagGameServerItem server = RoomRecord(10, 1, 10, 1);
        std::snprintf(server.szProcessName, sizeof(server.szProcessName), "DemoCards.exe");
        m_Frame.serverList.InsertServerItems(&server, 1);
        CListServer* room = m_Frame.serverList.SearchServerItem(10, 1);
        // The options are taken from the global options for this kind and room; both must exist or
        // every dialog test would stop here.
        m_pGameOption = m_Options.GetGameOption(room->GetKindItem());
        m_pServerOption = m_Options.GetServerOption(room);
        ASSERT_NE(m_pGameOption, nullptr);
        ASSERT_NE(m_pServerOption, nullptr);
    }
    // Returns the manager's item, or null if it could not add the record.
    IUserItem* Add(const tagRoomUserRecord& record) { return m_Users.AddUserItem(&record); }
    // The room as the frame holds it (the dialogs' hold asks for it).
    const IRoomViewShell* Shell() const { return reinterpret_cast<const IRoomViewShell*>(this); }

    // The local user, 1001, holding every manager right.
    static tagRoomUserRecord Local()
    {
        tagRoomUserRecord user = TestUser(1001, "manager");
        user.dwManagerRight = kManagerAll;
        return user;
    }
    // The user the commands act on. Its right bits are set per case by the rights test.
    static tagRoomUserRecord Target(DWORD userRight = 0)
    {
        tagRoomUserRecord user = TestUser(kTargetId, "target");
        user.dwUserRight = userRight;
        return user;
    }

    // SendMessage runs the click handler, and any box it raises, before Click returns, so a test
    // can check results on the next line.
    static void Click(CWnd* dialog, int id)
    {
        HWND window = dialog->GetSafeHwnd();
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(window, id)));
    }
    // Sets the user the command acts on, then asserts OnCommand handled the command, even when it
    // refuses to open a dialog. Pump lets posted follow-ups run.
    void Open(UINT command, DWORD menuUser = kTargetId)
    {
        m_dwMenuUser = menuUser;
        ASSERT_TRUE(m_Commands->OnCommand(command));
        Pump();
    }

    HWND m_hRoom = nullptr;
    UINT_PTR m_Timer = 0;
    // Items come from the lobby's global pool, the same pool the room's code uses.
    CClientUserManager m_Users{GetGlobalRoomLobby().GetUserItemPool()};
    CRoomFrameDouble m_Frame;
    CGlobalOption m_Options;
    CGameOption* m_pGameOption = nullptr;
    CServerOption* m_pServerOption = nullptr;
    CRecordingSocket m_Socket;
    DWORD m_dwMenuUser = kTargetId;
    // Read by the ManagerRight link each time a command is opened, so a test lowers it before
    // Open.
    DWORD m_dwManagerRight = kManagerAll;
    bool m_bMember = true;
    bool m_bSeatFree = true;
    std::vector<std::pair<DWORD, std::string>> m_Whispers;
    // Start tables of each FindSeat call, compared against the expected walk.
    std::vector<WORD> m_SearchStarts;
    std::vector<std::pair<WORD, WORD>> m_Shown, m_Seated;
    int m_nBossKeyPosts = 0;
    std::vector<bool> m_Applied;
    std::vector<tagUserRule> m_Rules;
    // The room's life, and what runs inside a sit-down (whose password
    // dialog may let the room go).
    std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);
    // Run inside SitDown. Left empty, a sit-down only records the seat.
    std::function<void()> m_WhileSitting;
    std::unique_ptr<CRoomDialogCommands> m_Commands;
};

// Command 1177 opens the warning dialog for the menu user, filled with that user's name and ID.
TEST_F(RoomDialogs, AWarningIsCutTo511BytesSentForTheTargetAndOverwritesTheClipboard)
{
    Open(1177);
    CDlgManagerWarning* warning = m_Commands->GetWarningDialog();
    ASSERT_NE(warning, nullptr);
    HWND window = warning->GetSafeHwnd();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(DialogText(window, IDC_MANAGER_USER_NAME), "target");
    EXPECT_EQ(DialogText(window, IDC_MANAGER_USER_ID), "2002");

    SetClipboardText("before");
    const std::string typed(600, 'w');
    SetDlgItemTextA(window, IDC_MANAGER_WARNING_TEXT, typed.c_str());
    Click(warning, IDOK);
    ASSERT_EQ(m_Socket.sent.size(), 1u);
    const tagSent& sent = m_Socket.sent[0];
    EXPECT_EQ(sent.main, 5);
    EXPECT_EQ(sent.sub, 1);
    // 600 typed letters are cut to 511. The payload is a 2-byte length, 4-byte target, 511 letters
    // and a NUL: 2+4+511+1 = 511+7.
    ASSERT_EQ(sent.payload.size(), 511u + 7);
    // The length is little-endian and counts the NUL: 511+1 = 512.
    EXPECT_EQ(sent.payload[0] | sent.payload[1] << 8, 512);
    DWORD target = 0;
    std::memcpy(&target, &sent.payload[2], 4);
    EXPECT_EQ(target, kTargetId);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent.payload[6])), std::string(511, 'w'));
    // The clipboard now holds the sent text, replacing "before", and the text box is cleared after
    // sending.
    EXPECT_EQ(ClipboardText(), std::string(511, 'w'));
    EXPECT_EQ(DialogText(window, IDC_MANAGER_WARNING_TEXT), "");

    // Empty: the box, nothing sent. Close hides the window, the object stays.
    Click(warning, IDOK);
    EXPECT_EQ(m_Socket.sent.size(), 1u);
    // One box so far: the empty text was refused before anything was sent.
    ASSERT_EQ(g_BoxTexts.size(), 1u);
    EXPECT_EQ(g_BoxTexts[0], "警告消息不能为空，请写入警告消息内容！");
    Click(warning, IDCANCEL);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(RoomDialogs, AWarningReachesATargetWhoLeftAndCameBackUnderTheSameId)
{
    Open(1177);
    CDlgManagerWarning* warning = m_Commands->GetWarningDialog();
    HWND window = warning->GetSafeHwnd();
    // He leaves: his item goes back to the pool; a newcomer may take it.
    ASSERT_TRUE(m_Users.DeleteUserItem(m_Users.FindUserItemByID(kTargetId)));
    Add(TestUser(3003, "newcomer"));
    SetDlgItemTextA(window, IDC_MANAGER_WARNING_TEXT, "注意言行");
    Click(warning, IDOK);
    // Refused while no user with the target's ID is in the room, even though a newcomer may now
    // use the freed item.
    EXPECT_TRUE(m_Socket.sent.empty());
    ASSERT_EQ(g_BoxTexts.size(), 1u);
    EXPECT_EQ(g_BoxTexts[0], "目标用户已经离开了游戏房间，无法向此用户发送警告通知！");

    // Back under the same ID, the same open dialog sends to him again.
    Add(Target());
    Click(warning, IDOK);
    ASSERT_EQ(m_Socket.sent.size(), 1u);
    DWORD target = 0;
    std::memcpy(&target, &m_Socket.sent[0].payload[2], 4);
    EXPECT_EQ(target, kTargetId);
}

TEST_F(RoomDialogs, ManagerCommandsNeedTheirRightAndAUserStillInTheRoom)
{
    // With only the kick bit, commands 1175, 1176, 1177 and 1181 open nothing.
    m_dwManagerRight = 0x0020;  // kick only
    for (UINT command : {1175u, 1176u, 1177u, 1181u}) Open(command);
    EXPECT_EQ(m_Commands->GetMessageDialog(), nullptr);
    EXPECT_EQ(m_Commands->GetServerDialog(), nullptr);
    EXPECT_EQ(m_Commands->GetWarningDialog(), nullptr);
    m_dwManagerRight = kManagerAll;
    // With every right but a menu user (4242) who is not in the room, no dialog opens either.
    for (UINT command : {1136u, 1174u, 1177u}) Open(command, 4242);
    EXPECT_EQ(m_Commands->GetWhisperDialog(), nullptr);
    EXPECT_EQ(m_Commands->GetUserRightDialog(), nullptr);
    EXPECT_EQ(m_Commands->GetWarningDialog(), nullptr);
    // A command the room dialogs do not handle returns false.
    EXPECT_FALSE(m_Commands->OnCommand(1178));
}

TEST_F(RoomDialogs, RightsFollowTheManagersBitsAndTheBanStaysDisabled)
{
    const struct {
        DWORD manager, user;
        bool playEnabled, playTicked, chatEnabled, chatTicked, okEnabled;
    } cases[] = {
        {0x0010, 0x0001, false, true, true, false, true},   // no bit 0: 1079 disabled, ticked by the user's bit
        {0x0001, 0x0010, true, false, false, true, true},
        {0x0040, 0x0011, false, true, false, true, true},   // bit 6 enables nothing: the ban is sent by no request
        {0xFFFFFFFF, 0, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        // The room is emptied and the target re-added with this case's bits, so the dialog reads
        // fresh rights.
        m_Users.DeleteAllUserItems();
        Add(Target(c.user));
        m_dwManagerRight = c.manager;
        Open(1174);
        HWND window = m_Commands->GetUserRightDialog()->GetSafeHwnd();
        ASSERT_TRUE(IsWindow(window));
        const std::string label = std::to_string(c.manager) + "/" + std::to_string(c.user);
        EXPECT_EQ(DialogText(window, IDC_MANAGER_USER_NAME), "target") << label;
        EXPECT_EQ(DialogText(window, IDC_MANAGER_USER_ID), "2002") << label;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDC_RIGHT_PLAY)) != 0, c.playEnabled) << label;
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_RIGHT_PLAY) != 0, c.playTicked) << label;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDC_RIGHT_GAME_CHAT)) != 0, c.chatEnabled) << label;
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_RIGHT_GAME_CHAT) != 0, c.chatTicked) << label;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDOK)) != 0, c.okEnabled) << label;
        for (int id : {IDC_RIGHT_LOGON, IDC_RIGHT_MINUTES_CHAT, IDC_RIGHT_MINUTES_PLAY, IDC_RIGHT_MINUTES_LOGON})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, id))) << label << " " << id;
        // Cancel destroys the rights dialog, where the warning dialog's Cancel only hides it.
        Click(m_Commands->GetUserRightDialog(), IDCANCEL);
        EXPECT_FALSE(IsWindow(window));
    }
    // Opening and cancelling the rights dialog send nothing in any case.
    EXPECT_TRUE(m_Socket.sent.empty());
}

TEST_F(RoomDialogs, RightsOkSendsTheTwoTicksAndClosesOrRefusesAGoneTarget)
{
    Open(1174);
    CDlgManagerUserRight* rights = m_Commands->GetUserRightDialog();
    HWND window = rights->GetSafeHwnd();
    CheckDlgButton(window, IDC_RIGHT_PLAY, BST_CHECKED);
    Click(rights, IDOK);
    ASSERT_EQ(m_Socket.sent.size(), 1u);
    EXPECT_EQ(m_Socket.sent[0].main, 5);
    EXPECT_EQ(m_Socket.sent[0].sub, 6);
    // Bytes 0 to 3 carry 2002 (D2 07 00 00). With only play ticked, the one nonzero byte after the
    // ID is the 1 at index 8.
    EXPECT_EQ(m_Socket.sent[0].payload, (std::vector<BYTE>{0xD2, 0x07, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    // An accepted OK destroys the dialog.
    EXPECT_FALSE(IsWindow(window));

    Open(1174);
    window = rights->GetSafeHwnd();
    // Removed after the dialog opened: OK refuses with a box, sends nothing and leaves the dialog
    // open.
    ASSERT_TRUE(m_Users.DeleteUserItem(m_Users.FindUserItemByID(kTargetId)));
    Click(rights, IDOK);
    EXPECT_EQ(m_Socket.sent.size(), 1u);
    ASSERT_EQ(g_BoxTexts.size(), 1u);
    EXPECT_EQ(g_BoxTexts[0], "目标用户已经离开了游戏房间，用户权限设置失败！");
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(RoomDialogs, RoomMessagesAreSentAndCopiedTheGlobalPreviewOnlyAsksTheRoom)
{
    Open(1175);
    CDlgManagerMessage* message = m_Commands->GetMessageDialog();
    HWND window = message->GetSafeHwnd();
    SetDlgItemTextA(window, IDC_MANAGER_MESSAGE_TEXT, "十分钟后维护");
    Click(message, IDOK);
    ASSERT_EQ(m_Socket.sent.size(), 1u);
    EXPECT_EQ(m_Socket.sent[0].sub, 2);
    const std::string text = "十分钟后维护";
    // The 2-byte little-endian length counts the NUL, and this text's length fits in the low byte.
    std::vector<BYTE> expected{BYTE(text.size() + 1), 0};
    expected.insert(expected.end(), text.begin(), text.end());
    expected.push_back(0);
    EXPECT_EQ(m_Socket.sent[0].payload, expected);
    // The room message, like the warning, is copied to the clipboard once sent.
    EXPECT_EQ(ClipboardText(), text);

    // Command 1181 reuses the same message dialog object, switched to the global message.
    Open(1181);
    EXPECT_EQ(m_Commands->GetMessageDialog(), message);
    SetDlgItemTextA(window, IDC_MANAGER_MESSAGE_TEXT, "全服公告");
    Click(message, IDC_MANAGER_PREVIEW);
    MSG posted{};
    ASSERT_TRUE(PeekMessageA(&posted, m_hRoom, WM_ROOM_MESSAGE_PREVIEW, WM_ROOM_MESSAGE_PREVIEW, PM_REMOVE));
    // The global preview only posts to the room (wParam 9) and keeps the text for it. No packet is
    // sent and no box is shown.
    EXPECT_EQ(posted.wParam, 9u);
    EXPECT_EQ(m_Commands->GetManagerMessageText(), "全服公告");
    EXPECT_EQ(m_Socket.sent.size(), 1u);
    EXPECT_TRUE(g_BoxTexts.empty());
    Click(message, IDOK);
    ASSERT_EQ(m_Socket.sent.size(), 2u);
    // The global message goes out as sub 9, where the room message used sub 2.
    EXPECT_EQ(m_Socket.sent[1].sub, 9);
}

// A room message's preview box hands the focus back to the text, unless the
// frame closed the room while the box was up.
TEST_F(RoomDialogs, TheMessagePreviewRefocusesTheTextOnlyWhileTheRoomIsHeld)
{
    Open(1175);
    CDlgManagerMessage* message = m_Commands->GetMessageDialog();
    HWND window = message->GetSafeHwnd();
    SetDlgItemTextA(window, IDC_MANAGER_MESSAGE_TEXT, "十分钟后维护");
    // The room message's preview shows a box, so g_BoxTexts grows by one per pass: one after the
    // first, two after the second.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        m_Frame.pClosedRoom = nullptr;
        SetFocus(GetDlgItem(window, IDOK));
        g_InsideBox = [&] {
            // Marking the room closed while the box is up is what must stop the focus from being
            // moved afterwards.
            if (closed) m_Frame.pClosedRoom = Shell();
        };
        Click(message, IDC_MANAGER_PREVIEW);
        g_InsideBox = nullptr;
        EXPECT_EQ(g_BoxTexts.size(), closed ? 2u : 1u);
        EXPECT_EQ(GetFocus() == GetDlgItem(window, IDC_MANAGER_MESSAGE_TEXT), !closed);
    }
    // A preview never sends, whether or not the room was closed.
    EXPECT_TRUE(m_Socket.sent.empty());
}

TEST_F(RoomDialogs, EachRoomOptionButtonSendsItsOptionAndState)
{
    Open(1176);
    CDlgManagerServer* server = m_Commands->GetServerDialog();
    ASSERT_NE(server, nullptr);
    const struct {
        int button;
        BYTE option, on;
    } cases[] = {{1081, 6, 1}, {1093, 6, 0}, {1083, 1, 0}, {1097, 1, 1}, {1086, 2, 0}, {1101, 2, 1}, {1082, 3, 0},
                 {1095, 3, 1}, {1084, 4, 0}, {1099, 4, 1}, {1090, 5, 0}, {1105, 5, 1}, {1085, 7, 0}, {1100, 7, 1}};
    for (const auto& c : cases) {
        m_Socket.sent.clear();
        Click(server, c.button);
        ASSERT_EQ(m_Socket.sent.size(), 1u) << c.button;
        EXPECT_EQ(m_Socket.sent[0].main, 5);
        EXPECT_EQ(m_Socket.sent[0].sub, 7);
        EXPECT_EQ(m_Socket.sent[0].payload, (std::vector<BYTE>{c.option, c.on})) << c.button;
    }
    m_Socket.sent.clear();
    // OK on the room options dialog sends nothing and leaves it visible, since each button has
    // already sent its own change.
    Click(server, IDOK);
    EXPECT_TRUE(m_Socket.sent.empty());
    EXPECT_TRUE(IsWindowVisible(server->GetSafeHwnd()));
}

TEST_F(RoomDialogs, TheWhisperHandsTheChosenTextToTheRoomAndAnEmptyOkStays)
{
    Open(1136);
    CWhisperDlg* whisper = m_Commands->GetWhisperDialog();
    HWND window = whisper->GetSafeHwnd();
    HWND combo = GetDlgItem(window, IDC_WHISPER_TEXT);
    // The combo starts with five entries and none chosen, so OK first finds no text.
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 5);
    Click(whisper, IDOK);
    ASSERT_EQ(g_BoxTexts.size(), 1u);
    EXPECT_EQ(g_BoxTexts[0], "请输入悄悄话内容！");
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(m_Whispers.empty());

    // Entry 1 is the text the test expects to reach SendWhisper.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    Click(whisper, IDOK);
    ASSERT_EQ(m_Whispers.size(), 1u);
    EXPECT_EQ(m_Whispers[0].first, kTargetId);
    EXPECT_EQ(m_Whispers[0].second, "bye");
    // A sent whisper goes to the menu user and destroys the dialog.
    EXPECT_FALSE(IsWindow(window));

    Open(1136);
    Click(m_Commands->GetWhisperDialog(), IDCANCEL);
    // Cancel hands nothing to the room.
    EXPECT_EQ(m_Whispers.size(), 1u);
}

TEST_F(RoomDialogs, TheSeatFinderGoesOnFromItsLastTableAndSitsOnTheSeatShown)
{
    Open(1235);
    CChairWicket* chairs = m_Commands->GetChairWicket();
    HWND window = chairs->GetSafeHwnd();
    for (int id : {IDC_CHAIR_ONE_FREE, IDC_CHAIR_TWO_FREE, IDC_CHAIR_ALL_FREE})
        EXPECT_TRUE(IsDlgButtonChecked(window, id)) << id;
    EXPECT_FALSE(IsDlgButtonChecked(window, IDC_CHAIR_PARTLY_FREE));
    Click(chairs, IDC_CHAIR_FIND);
    Click(chairs, IDC_CHAIR_FIND);
    Click(chairs, IDC_CHAIR_SIT);
    // Find starts at 0 and shows 2. The next Find starts one past it at 3 and shows 5. Sit starts
    // on 5 itself, finds 7, shows it and sits there, then the finder closes.
    EXPECT_EQ(m_SearchStarts, (std::vector<WORD>{0, 3, 5}));
    EXPECT_EQ(m_Shown, (std::vector<std::pair<WORD, WORD>>{{2, 1}, {5, 1}, {7, 1}}));
    EXPECT_EQ(m_Seated, (std::vector<std::pair<WORD, WORD>>{{7, 1}}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(g_BoxTexts.empty());

    // Nothing found: the message, and the next search starts at table 0.
    Open(1235);
    m_bSeatFree = false;
    m_SearchStarts.clear();
    Click(m_Commands->GetChairWicket(), IDC_CHAIR_FIND);
    Click(m_Commands->GetChairWicket(), IDC_CHAIR_SIT);
    // Each miss resets the next start to 0, so both the Find and the Sit after it begin at table
    // 0.
    EXPECT_EQ(m_SearchStarts, (std::vector<WORD>{0, 0}));
    EXPECT_EQ(g_BoxTexts, (std::vector<std::string>{"找不到符合条件的游戏桌！", "找不到符合条件的游戏桌！"}));
    EXPECT_EQ(m_Seated.size(), 1u);
    // After a miss, Sit neither sits nor closes the finder.
    EXPECT_TRUE(IsWindow(m_Commands->GetChairWicket()->GetSafeHwnd()));
}

// The sit-down may run a locked table's password dialog, in whose loop the
// frame may close the room or release it with its finder: the finder then
// does nothing more (it neither closes itself nor is touched).
TEST_F(RoomDialogs, TheSeatFinderDoesNothingMoreAfterASitDownThatLetTheRoomGo)
{
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "closed");
        m_Frame.pClosedRoom = nullptr;
        Open(1235);
        HWND window = m_Commands->GetChairWicket()->GetSafeHwnd();
        m_WhileSitting = [&] {
            // In the closed case the finder's window must survive even though a sit-down otherwise
            // closes it.
            m_Frame.pClosedRoom = Shell();
            if (released) {
                // In the released case the commands, and with them the finder, are gone before
                // SitDown returns.
                m_Commands.reset();
                m_Life.reset();
            }
        };
        Click(m_Commands->GetChairWicket(), IDC_CHAIR_SIT);
        m_WhileSitting = nullptr;
        // m_Seated accumulates over both passes: one seat after the first, two after the second.
        EXPECT_EQ(m_Seated.size(), released ? 2u : 1u);
        EXPECT_EQ(IsWindow(window) != FALSE, !released);
    }
    EXPECT_TRUE(g_BoxTexts.empty());
}

TEST_F(RoomDialogs, TheUserFinderListsExactNamesAndFollowsDepartures)
{
    Add(TestUser(3003, "ABC"));
    Add(TestUser(3004, "abcd"));
    Add(TestUser(3005, "abc"));
    // Column data must be set before the finder opens, since its list is built from it.
    tagColumnItem columns[2] = {{80, 2, "用户名"}, {60, 100, "桌号"}};
    m_Commands->SetColumnData(columns, 2);
    Open(1047);
    CUserWicket* finder = m_Commands->GetUserWicket();
    HWND window = finder->GetSafeHwnd();
    HWND list = GetDlgItem(window, IDC_FINDER_LIST);
    ASSERT_NE(list, nullptr);
    Click(finder, IDOK);
    EXPECT_EQ(g_BoxTexts, (std::vector<std::string>{"请输入要查找的用户名！"}));
    SetDlgItemTextA(window, IDC_FINDER_NAME, "abc");
    Click(finder, IDOK);
    // ABC and abc match, abcd does not.
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
    // Removing a user through the commands also removes his row from an open finder.
    m_Commands->DeleteUserItem(m_Users.FindUserItemByID(3003));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
    SetDlgItemTextA(window, IDC_FINDER_NAME, "nobody");
    Click(finder, IDOK);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    // A search that finds nothing empties the list and says so in a box.
    EXPECT_EQ(g_BoxTexts.back(), "找不到适合条件的用户信息！");
    Click(finder, IDCANCEL);
    EXPECT_FALSE(IsWindow(window));
    // Command 1131 opens the user finder too.
    Open(1131);
    EXPECT_TRUE(IsWindowVisible(m_Commands->GetUserWicket()->GetSafeHwnd()));
}

// Found users of the local user's club come right after him, before the
// others, as in the room's list: his club is read from his own record.
TEST_F(RoomDialogs, TheUserFinderPutsTheLocalUsersClubFirst)
{
    tagRoomUserRecord me = TestUser(3010, "abc");
    me.dwClubID = 9;
    Add(me);
    Add(TestUser(3011, "abc"));
    tagRoomUserRecord member = TestUser(3012, "abc");
    member.dwClubID = 9;
    Add(member);
    // The logon ID is global. Restore puts it back when the test ends, including an early ASSERT
    // exit.
    DWORD& logonId = g_GlobalUnits.GetLogonUserData().dwUserID;
    const struct Restore {
        DWORD& id;
        DWORD old;
        ~Restore() { id = old; }
    } restore{logonId, logonId};
    // The local user is 3010, so his record's club 9 decides who is listed first.
    logonId = 3010;
    tagColumnItem columns[1] = {{80, 2, "用户名"}};
    m_Commands->SetColumnData(columns, 1);
    Open(1047);
    CUserWicket* finder = m_Commands->GetUserWicket();
    HWND list = GetDlgItem(finder->GetSafeHwnd(), IDC_FINDER_LIST);
    SetDlgItemTextA(finder->GetSafeHwnd(), IDC_FINDER_NAME, "abc");
    Click(finder, IDOK);
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    std::vector<DWORD> rows;
    for (int row = 0; row < 3; ++row) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, LPARAM(&item)));
        // Each row's lParam holds the found user's item.
        rows.push_back(reinterpret_cast<IUserItem*>(item.lParam)->GetUserID());
    }
    // The local user comes first, his club member 3012 next, and the non-member 3011 last,
    // although 3011 was added before 3012.
    EXPECT_EQ(rows, (std::vector<DWORD>{3010, 3012, 3011}));
    Click(finder, IDCANCEL);
}

class TableRule : public RoomDialogs {
protected:
    void SetUp() override
    {
        RoomDialogs::SetUp();
        // Set before Open so the dialog starts from this key: it shows it as L.
        m_Options.m_wBossHotKey = 0x064C;
        Open(1053);
        rule = m_Commands->GetTableRuleDialog();
        ASSERT_NE(rule, nullptr);
        window = rule->GetSafeHwnd();
    }
    void TypeBossKey(const char* text) { SetDlgItemTextA(window, IDC_RULE_BOSS_KEY, text); }

    CDlgTableRule* rule = nullptr;
    HWND window = nullptr;
};

TEST_F(TableRule, TheBossKeyKeepsTheLastLetterInUpperCaseAndANewOneIsAnnounced)
{
    EXPECT_EQ(DialogText(window, IDC_RULE_BOSS_KEY), "L");
    // OK stays disabled until something in the dialog changes.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDOK)));
    EXPECT_EQ(GetWindowLongA(GetDlgItem(window, IDC_RULE_PASSWORD), GWL_STYLE) & ES_PASSWORD, ES_PASSWORD);
    TypeBossKey("Lk");
    // Of the typed "Lk" only the last letter is kept, in upper case.
    EXPECT_EQ(DialogText(window, IDC_RULE_BOSS_KEY), "K");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDOK)));
    Click(rule, IDOK);
    // Only the key's low byte changed, 0x4C to 0x4B, matching the shown L to K.
    EXPECT_EQ(m_Options.m_wBossHotKey, 0x064B);
    EXPECT_EQ(m_nBossKeyPosts, 1);
    // BossKeyChanged runs once, and RuleApplied runs once with false.
    EXPECT_EQ(m_Applied, std::vector<bool>{false});
    EXPECT_FALSE(IsWindow(window));
}

// The same-address check opens from its own option; the choice of parts
// beside it from the stored count (open unless it is off).
TEST_F(TableRule, TheSameAddressCheckOpensFromItsOwnOption)
{
    const struct {
        bool checkSameIP;
        BYTE frontSameIP;
        bool choiceOpen;
        int shown;  // 0 "3", 1 "4"
    } cases[] = {{true, 255, false, 0}, {false, 4, true, 1}, {true, 3, true, 0}, {false, 255, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.frontSameIP));
        // Closed and reopened so the dialog reads the options just set.
        Click(rule, IDCANCEL);
        m_Options.m_bCheckSameIP = c.checkSameIP;
        m_Options.m_cbFrontSameIP = c.frontSameIP;
        Open(1053);
        rule = m_Commands->GetTableRuleDialog();
        window = rule->GetSafeHwnd();
        EXPECT_EQ(IsDlgButtonChecked(window, IDC_RULE_CHECK_SAME_IP) != 0, c.checkSameIP);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDC_RULE_FRONT_SAME_IP)) != 0, c.choiceOpen);
        EXPECT_EQ(SendDlgItemMessageA(window, IDC_RULE_FRONT_SAME_IP, CB_GETCURSEL, 0, 0), c.shown);
    }
}

TEST_F(TableRule, ADigitOrAMissingPasswordKeepsTheDialogOpen)
{
    const struct {
        const char* bossKey;
        bool passwordOn;
        const char* message;
    } cases[] = {
        {"7", false, "老板键码范围 a~z或者A~Z，请重新设置！"},
        {"", true, "桌子携带密码没有设置，请输入设置桌子携带密码！"},
    };
    for (const auto& c : cases) {
        g_BoxTexts.clear();
        TypeBossKey(c.bossKey);
        CheckDlgButton(window, IDC_RULE_PASSWORD_ON, c.passwordOn ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemTextA(window, IDC_RULE_PASSWORD, "");
        Click(rule, IDOK);
        // Each case raises exactly one box and keeps the dialog open.
        EXPECT_EQ(g_BoxTexts, std::vector<std::string>{c.message}) << c.bossKey;
        EXPECT_TRUE(IsWindow(window));
    }
    // A refused OK writes nothing: the key is unchanged and no rule is applied.
    EXPECT_EQ(m_Options.m_wBossHotKey, 0x064C);
    EXPECT_TRUE(m_Applied.empty());
}

// A refused OK puts the focus on the value to mend after its box, unless
// the frame closed the room while the box was up.
TEST_F(TableRule, ARefusedOkMovesTheFocusOnlyWhileTheRoomIsHeld)
{
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        m_Frame.pClosedRoom = nullptr;
        // The focus starts elsewhere, so a move onto the key box can be seen.
        SetFocus(GetDlgItem(window, IDC_RULE_WITH_MEMBER));
        TypeBossKey("7");
        g_InsideBox = [&] {
            if (closed) m_Frame.pClosedRoom = Shell();
        };
        Click(rule, IDOK);
        g_InsideBox = nullptr;
        // Boxes accumulate over both passes: one after the first, two after the second.
        EXPECT_EQ(g_BoxTexts.size(), closed ? 2u : 1u);
        EXPECT_EQ(GetFocus() == GetDlgItem(window, IDC_RULE_BOSS_KEY), !closed);
    }
}

TEST_F(TableRule, ANonMemberSeesTheTipAndTheMembersBoxUnticks)
{
    // The fixture's dialog is closed so a new one opens for a non-member.
    Click(rule, IDCANCEL);
    m_bMember = false;
    Open(1053);
    rule = m_Commands->GetTableRuleDialog();
    window = rule->GetSafeHwnd();
    for (int id : {IDC_RULE_WITH_MEMBER, IDC_RULE_PASSWORD_ON}) {
        Click(rule, id);
        // For a non-member, a click on a members' box leaves it unticked and points the tooltip at
        // that box.
        EXPECT_FALSE(IsDlgButtonChecked(window, id)) << id;
        ASSERT_NE(rule->GetToolTip().GetCurrentTool(), nullptr);
        EXPECT_EQ(rule->GetToolTip().GetCurrentTool()->GetSafeHwnd(), GetDlgItem(window, id));
    }
}

// The options the dialog writes back are the ones the room's rule (2/202)
// carries.
TEST_F(TableRule, OkWritesTheOptionsTheRulePacketCarries)
{
    // Set before the clicks so the click on the limit detest box unticks it.
    m_Options.m_bLimitDetest = true;
    // A click on a check box ticks it (the skinned box toggles itself).
    for (int id : {IDC_RULE_WITH_MEMBER, IDC_RULE_LIMIT_WIN, IDC_RULE_LIMIT_SCORE, IDC_RULE_CHECK_SAME_IP,
                   IDC_RULE_PASSWORD_ON, IDC_RULE_LIMIT_DETEST})
        Click(rule, id);
    ASSERT_FALSE(IsDlgButtonChecked(window, IDC_RULE_LIMIT_DETEST));
    // Ticking the win limit enables its rate entry.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_RULE_WIN_RATE)));
    SetDlgItemTextA(window, IDC_RULE_WIN_RATE, "35");
    // Far below the 32-bit range, so the stored score is INT32_MIN.
    SetDlgItemTextA(window, IDC_RULE_LESS_SCORE, "-99999999999");
    // Choice index 1 stores a count of 4.
    SendDlgItemMessageA(window, IDC_RULE_FRONT_SAME_IP, CB_SETCURSEL, 1, 0);
    SetDlgItemTextA(window, IDC_RULE_PASSWORD, "pw12");
    Click(rule, IDOK);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(g_BoxTexts.empty());

    ASSERT_EQ(m_Rules.size(), 1u);
    std::vector<BYTE> expected(42, 0);
    expected[0] = 0x01 | 0x08 | 0x20 | 0x40 | 0x80;  // member, win, same address, score, password
    expected[2] = 35;                                // win rate
    expected[3] = 50;                                // flee rate as it was
    expected[4] = 4;                                 // the address's first four parts
    const std::int32_t lowest = INT32_MIN;           // the entry clamps
    std::memcpy(&expected[5], &lowest, 4);
    std::memcpy(&expected[9], "pw12", 4);
    // A 42-byte record: flags at 0, rates at 2 and 3, count at 4, the 32-bit score at 5 and the
    // password's bytes from 9.
    EXPECT_EQ(RoomRecordBytes(m_Rules[0]), expected);
    // OK left the boss key as it was, so no change is announced.
    EXPECT_EQ(m_nBossKeyPosts, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    // The skin and its resource directory are set up once before any test creates a skinned
    // dialog.
    InitSkinUi(SKINUI_LEVEL);
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
