// The match panel and the match dialogs under Wine, driven by messages: the
// panel's buttons (1724 to the room; 1004 only for sub type 517), the
// room's answers to 1724 and 1039 over a recording room,
// the card exchange's count, the city choice's one tick and the profile
// form by mask, with the bytes each sends.
#include "CardChange.h"
#include "CircusWnd.h"
#include "CityChoice.h"
#include "MatchCommands.h"
#include "MatchDialogIds.h"
#include "PerfectDlg.h"
#include "SentRoomPacket.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "ShownBox.h"
#include "SocketInterface.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four distinct bytes, so the payload checks also prove the byte order: U32s gives 04 03 02 01 for
// this id.
constexpr DWORD kUserId = 0x01020304;
// One hour in milliseconds, the unit UpdateMatchTime takes for times of day.
constexpr DWORD kHour = 3600000;

// Drains the thread's queue so that messages posted by the panel reach RecordingProc before a test
// checks g_Posted.
void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The room's window as the panel sees it: it keeps what is posted to it.
std::vector<MSG> g_Posted;

// Keeps only WM_MATCH_ENROL, with its wParam naming the button and its lParam carrying the extra
// value. Every other message gets default handling, so the window still behaves as a plain window.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MATCH_ENROL) {
        g_Posted.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// RegisterClassA fails once the class exists from an earlier test. The result is ignored because
// creating a window of an already-registered class still works. The window has no WS_VISIBLE and
// stays hidden.
HWND CreateRecordingWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MatchTestRoom";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "MatchTestRoom", "room", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1000, 700, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

// The room's connection: it keeps what is sent.
class CRecordingSocket : public IClientSocket {
public:
    // Each SendData call, in order, with a copy of its bytes.
    std::vector<tagSentRoomPacket> sent;

    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID&, DWORD) override { return nullptr; }
    bool CloseSocket(bool) override { return true; }
    bool SetSocketSink(IUnknownEx*) override { return true; }
    bool ConnectHost(const char*, WORD) override { return false; }
    bool ConnectAddr(DWORD, WORD) override { return false; }
    // The bytes are copied at once, so a caller's buffer may go away after the call.
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        return true;
    }
    // The header-only form records an empty payload.
    bool SendData(WORD main, WORD sub) override { return SendData(main, sub, nullptr, 0); }
};

// Packs each value as four little-endian bytes, the layout the packet checks compare against.
std::vector<BYTE> U32s(std::initializer_list<DWORD> values)
{
    std::vector<BYTE> bytes;
    for (DWORD value : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(value >> (8 * i)));
    return bytes;
}

// What the match commands reach of their room: the logged-on user and the
// room's facts as a test sets them; the boxes posted and the packets sent.
class CRecordingMatchRoom : public IMatchCommandSide {
public:
    // The logged-on user's data, which tests change between calls to steer the commands, e.g. city
    // index, member order and card count.
    tagLogonUserData logon{};
    // The room facts that Configure fills and GetRoomFacts returns by value.
    tagRoomFacts facts;
    // Each message box the commands would show, in order, instead of a real box.
    std::vector<tagRoomBox> boxes;
    std::vector<tagSentRoomPacket> sent;

    const tagLogonUserData& GetLogonUserData() override { return logon; }
    tagRoomFacts GetRoomFacts() override { return facts; }
    void PostBox(const tagRoomBox& box) override { boxes.push_back(box); }
    // Records the packet in place of sending it, and always reports success.
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        return true;
    }
};

// Presses and releases the mouse in the middle of a windowless control.
void Click(HWND window, const RECT& rect)
{
    // The centre of the control's rectangle, packed as client coordinates. The move comes first so
    // that hover-aware controls see the pointer before the press.
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
}

// Runs once the modal loop of a dialog has started.
std::function<void()> g_InModal;

// A thread timer (no window) still fires inside a dialog's modal loop, because that loop
// dispatches the thread's messages. Killing the timer first makes the callback run once.
void CALLBACK RunInModal(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (g_InModal) g_InModal();
}

// "#32770" is the system dialog class, so this finds a dialog by its caption.
HWND FindDialog(const char* title)
{
    return FindWindowA("#32770", title);
}

// Each test gets a hidden recording room window, a user with a known id and city 3, and commands
// wired to the recording side, the frame double, the panel and the card dialog.
class MatchWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Posted.clear();
        room = CreateRecordingWindow();
        ASSERT_NE(room, nullptr);
        side.logon.dwUserID = kUserId;
        // City 3 lies in the valid range, so a city match does not ask for a city unless a test
        // changes this.
        side.logon.dwCityIndex = 3;
    }
    void TearDown() override
    {
        // The card dialog is destroyed only if created, since several tests never create it.
        panel.CloseMatchPanel();
        if (card.IsCreated()) card.DestroyWindow();
        DestroyWindow(room);
    }

    // A match room as its configuration makes it (the attribute word is the
    // sub type) and the panel it makes.
    void Configure(WORD matchType, WORD subType, BYTE mode = 1)
    {
        // Creating the panel may already produce boxes or packets, so both lists are cleared to
        // count only what the test itself triggers.
        side.facts.wServerAttrib = subType;
        side.facts.wServerType = kServerTypeMatchRoom;
        side.facts.bMatchRoom = true;
        side.facts.cbMatchMode = mode;
        ASSERT_TRUE(panel.CreateMatchPanel(room, 101, matchType, subType, mode));
        MoveWindow(panel.GetSafeHwnd(), 0, 0, 1000, 700, FALSE);
        panel.ShowWindow(SW_SHOW);
        side.sent.clear();
        side.boxes.clear();
    }

    HWND room = nullptr;
    CRoomFrameDouble frame;
    CRecordingMatchRoom side;
    CCircusWnd panel;
    CCardChange card;
    CRecordingSocket socket;
    // commands is declared after side, frame, panel and card, so the objects it refers to are
    // constructed before it.
    CMatchCommands commands{side, frame, panel, card};
};

TEST_F(MatchWindows, PanelButtonsPostEnrolAndQuitToTheRoomAndOnlySubType517ShowsTheFifth)
{
    struct {
        WORD type, sub;
    } const events[] = {{1031, 0}, {1031, 6}, {1071, 128}, {1071, 516}, {1071, 517}, {1101, 2}};
    for (const auto& event : events) {
        SCOPED_TRACE(std::to_string(event.type) + "/" + std::to_string(event.sub));
        ASSERT_TRUE(panel.CreateMatchPanel(room, 101, event.type, event.sub, 1));
        MoveWindow(panel.GetSafeHwnd(), 0, 0, 1000, 700, FALSE);
        // The extra button's visibility depends only on sub type 517, whatever the type.
        EXPECT_EQ(panel.GetButton(CCircusWnd::kExtraButton).IsVisible(), event.sub == 517);
        g_Posted.clear();

        // Before the start the enrol button shows but takes no click.
        panel.UpdateMatchTime(9 * kHour, 10 * kHour, 2);
        EXPECT_FALSE(panel.IsEnrolOpen());
        Click(panel.GetSafeHwnd(), panel.GetButton(CCircusWnd::kEnrolButton).GetControlRect());
        PumpMessages();
        EXPECT_TRUE(g_Posted.empty());

        // 11:00 falls inside 10:00 plus two hours, so enrolling opens.
        panel.UpdateMatchTime(11 * kHour, 10 * kHour, 2);
        ASSERT_TRUE(panel.IsEnrolOpen());
        EXPECT_FALSE(panel.GetButton(CCircusWnd::kQuitButton).IsVisible());
        Click(panel.GetSafeHwnd(), panel.GetButton(CCircusWnd::kEnrolButton).GetControlRect());
        // The room's answer to an enrol: the enrol button hides and the quit button shows, so the
        // quit click that follows can land.
        panel.SetMatchButton(CCircusWnd::kEnrolButton, false, true);
        panel.SetMatchButton(CCircusWnd::kQuitButton, true, true);
        Click(panel.GetSafeHwnd(), panel.GetButton(CCircusWnd::kQuitButton).GetControlRect());
        PumpMessages();
        // Two posts to the room, enrol as 1002 then quit as 1003, both with lParam 0.
        ASSERT_EQ(g_Posted.size(), 2u);
        EXPECT_EQ(g_Posted[0].hwnd, room);
        EXPECT_EQ(g_Posted[0].wParam, 1002u);
        EXPECT_EQ(g_Posted[1].wParam, 1003u);
        EXPECT_EQ(g_Posted[0].lParam, 0);
        EXPECT_EQ(g_Posted[1].lParam, 0);
        panel.CloseMatchPanel();
    }
}

// What each of the room's events leaves of the enrol and quit buttons and
// the panel flag, from the flag set and from it cleared.
TEST_F(MatchWindows, EachEnrolStateLeavesBothButtonsAndTheFlagAsItsEventSays)
{
    Configure(1071, 128);
    // A flag of 1 means set, 0 means cleared, and -1 means left as it was.
    const struct {
        const char* name;
        tagMatchEnrolState state;
        bool enrolShown, enrolEnabled, quitShown, quitEnabled;
        int flag;  // -1: as it was
    } cases[] = {
        {"enrolled", MatchEnrolledState(), false, true, true, true, 0},
        {"offered", MatchEnrolOfferedState(true), true, true, false, false, 1},
        {"refused for good", MatchEnrolOfferedState(false), true, false, false, false, 1},
        {"unavailable", MatchUnavailableState(), true, false, false, false, 0},
        {"back in a game", MatchInGameState(), false, true, false, true, 0},
        {"client seated", MatchClientSeatedState(), true, false, false, true, -1},
    };
    for (const auto& c : cases) {
        // Each event is checked from both flag values, so a flag it leaves alone shows up as
        // unchanged.
        for (const bool flagBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (flagBefore ? ", flag set" : ", flag clear"));
            panel.SetPanelFlag(flagBefore);
            // The buttons start in the opposite of each expected state, so every match below is
            // caused by SetEnrolState.
            panel.SetMatchButton(CCircusWnd::kEnrolButton, !c.enrolShown, !c.enrolEnabled);
            panel.SetMatchButton(CCircusWnd::kQuitButton, !c.quitShown, !c.quitEnabled);
            panel.SetEnrolState(c.state);
            const CCTLButton& enrol = panel.GetButton(CCircusWnd::kEnrolButton);
            const CCTLButton& quit = panel.GetButton(CCircusWnd::kQuitButton);
            EXPECT_EQ(enrol.IsVisible(), c.enrolShown);
            EXPECT_EQ(enrol.IsEnabled(), c.enrolEnabled);
            EXPECT_EQ(quit.IsVisible(), c.quitShown);
            EXPECT_EQ(quit.IsEnabled(), c.quitEnabled);
            EXPECT_EQ(panel.GetValues().bPanelFlag, c.flag < 0 ? flagBefore : c.flag == 1);
        }
    }
}

TEST_F(MatchWindows, EnrolAndQuitAnswers)
{
    Configure(1071, 128);
    // Posting 1002 outside the window shows a box with extra value 10 and sends nothing.
    panel.UpdateMatchTime(21 * kHour, 22 * kHour, 4);  // the evening before: not yet open
    commands.OnEnrolMessage(1002, 0, room);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, "抱歉,亲爱的玩家,本时段比赛结束,报名失败！");
    EXPECT_EQ(side.boxes[0].nExtra, 10);
    EXPECT_TRUE(side.sent.empty());

    // A 22:00 start with four hours runs to 02:00, so 01:00 is open, and enrol and quit go out as
    // 500/100 and 500/102 with the user id.
    panel.UpdateMatchTime(1 * kHour, 22 * kHour, 4);  // past midnight: open
    commands.OnEnrolMessage(1002, 0, room);
    commands.OnEnrolMessage(1003, 0, room);
    ASSERT_EQ(side.sent.size(), 2u);
    EXPECT_EQ(side.sent[0].main, 500);
    EXPECT_EQ(side.sent[0].sub, 100);
    EXPECT_EQ(side.sent[0].payload, U32s({kUserId}));
    EXPECT_EQ(side.sent[1].sub, 102);
    EXPECT_EQ(side.sent[1].payload, U32s({kUserId}));

    // Members only: a member enrols, anyone else is told where to become one.
    commands.OnEnrolMessage(1002, 1, room);
    ASSERT_EQ(side.boxes.size(), 2u);
    EXPECT_EQ(side.boxes[1].strText.rfind("抱歉，澄岚世界会员才可以参赛，立即成为会员    http", 0), 0u);
    EXPECT_NE(side.boxes[1].strText.find("/TaloriaTips/memberguide/"), std::string::npos);
    EXPECT_EQ(side.boxes[1].strCaption, "温馨提示");
    side.logon.cbMemberOrder = 1;
    commands.OnEnrolMessage(1002, 1, room);
    EXPECT_EQ(side.sent.size(), 3u);
}

TEST_F(MatchWindows, CityMatchWithoutACityAsksForOneAndKeepsOneTick)
{
    Configure(1071, 516);
    panel.UpdateMatchTime(11 * kHour, 10 * kHour, 2);
    // Index 14 is out of the 0 to 13 range, so enrolling in a city match first asks for a city.
    side.logon.dwCityIndex = 14;
    bool oneTick = false;
    g_InModal = [&] {
        HWND dialog = FindDialog("选择代表城市");
        ASSERT_NE(dialog, nullptr);
        auto* choice = dynamic_cast<CCityChoice*>(CWnd::FromHandle(dialog));
        ASSERT_NE(choice, nullptr);
        // Ticking 3 and then 12 must leave only 12 ticked.
        Click(dialog, choice->GetCheck(3).GetControlRect());
        Click(dialog, choice->GetCheck(12).GetControlRect());
        int ticked = 0;
        for (int i = 0; i < kCityCount; ++i) ticked += choice->GetCheck(i).GetCheck() ? 1 : 0;
        oneTick = ticked == 1 && choice->GetCheck(12).GetCheck();
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    // The timer is set before the call because the dialog's modal loop blocks until OK.
    SetTimer(nullptr, 0, 50, RunInModal);
    commands.OnEnrolMessage(1002, 0, room);
    g_InModal = nullptr;
    EXPECT_TRUE(oneTick);
    // The city goes out, and no enrol until the city is known.
    ASSERT_EQ(side.sent.size(), 1u);
    EXPECT_EQ(side.sent[0].main, 500);
    EXPECT_EQ(side.sent[0].sub, 108);
    // The city packet puts the chosen city before the user id, and no enrol packet goes out with
    // it.
    EXPECT_EQ(side.sent[0].payload, U32s({12, kUserId}));

    // Once a valid city is known, the same message goes straight to enrolling.
    side.logon.dwCityIndex = 13;
    commands.OnEnrolMessage(1002, 0, room);
    ASSERT_EQ(side.sent.size(), 2u);
    EXPECT_EQ(side.sent[1].sub, 100);
}

TEST_F(MatchWindows, CardExchangeCountsAndSends)
{
    Configure(1071, 517);
    ASSERT_TRUE(card.Create(room));
    card.SetConnection(&socket, kUserId);
    // Three cards owned at 1000 beans each, so the total shown is the typed count times 1000.
    card.SetCardInfo(3, 1000);
    card.Show();
    EXPECT_TRUE(card.IsShown());
    EXPECT_EQ(card.GetTotal(), 1000);
    HWND edit = GetDlgItem(card.GetSafeHwnd(), IDC_CARD_COUNT);
    struct {
        const char* typed;
        const char* shown;
        std::int64_t total;
        DWORD sent;
    } const cases[] = {
        {"2", "2", 2000, 2},
        {"4", "1", 1000, 1},  // more than owned: "1" back
        {"0", "0", 0, 0},     // nothing exchanged, still sent
        {"3", "3", 3000, 3},
    };
    // Typing more than the cards owned sets the field back to 1. Zero is kept and still sent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        socket.sent.clear();
        card.Show();
        SetWindowTextA(edit, c.typed);
        char shown[16] = "";
        GetWindowTextA(edit, shown, sizeof(shown));
        EXPECT_STREQ(shown, c.shown);
        EXPECT_EQ(card.GetTotal(), c.total);
        SendMessageA(card.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(card.IsShown());
        ASSERT_EQ(socket.sent.size(), 1u);
        EXPECT_EQ(socket.sent[0].main, 500);
        EXPECT_EQ(socket.sent[0].sub, 107);
        // The exchange packet carries the user id first and the count second, the reverse of the
        // city packet.
        EXPECT_EQ(socket.sent[0].payload, U32s({kUserId, c.sent}));
    }
}

// Without a connection OK says so in a box and hides the dialog; when the
// frame closed the room while the box was up, the dialog does nothing more.
TEST_F(MatchWindows, CardOkWithoutAConnectionHidesOnlyWhileTheRoomIsHeld)
{
    Configure(1071, 517);
    ASSERT_TRUE(card.Create(room));
    card.SetConnection(nullptr, kUserId);
    // The side object is passed as the room identity only as a pointer to compare with
    // pClosedRoom, never called through.
    const auto* shell = reinterpret_cast<const IRoomViewShell*>(&side);
    auto life = std::make_shared<const int>(0);
    // The hold ties the dialog to the frame and the room. When pClosedRoom equals this room after
    // the box, OK returns without hiding.
    card.SetRoomHold([&] { return CRoomHold(life, &frame, shell); });
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        frame.pClosedRoom = nullptr;
        card.Show();
        std::string text;
        g_InModal = [&] {
            HWND box = FindShownBox();
            ASSERT_NE(box, nullptr);
            char shown[128] = "";
            GetDlgItemTextA(box, 0xFFFF, shown, sizeof(shown));
            text = shown;
            if (closed) frame.pClosedRoom = shell;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        };
        SetTimer(nullptr, 0, 50, RunInModal);
        SendMessageA(card.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
        g_InModal = nullptr;
        EXPECT_EQ(text, "网络接口异常、请稍后再试！");
        // The dialog stays shown only in the case where the room closed while the box was up.
        EXPECT_EQ(card.IsShown(), closed);
    }
    card.SetRoomHold(nullptr);
}

TEST_F(MatchWindows, CardCommandIsRefusedWithAnotherBeanRoomOrWithoutCards)
{
    Configure(1071, 0);
    // With other room types refused, the command stops at a box even though cards are owned.
    frame.bOtherRoomTypesAllowed = false;
    side.logon.dwCards = 5;
    commands.OnCardExchange(nullptr, room);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, "请先关闭其他豆子或比赛房间后尝试！");
    frame.bOtherRoomTypesAllowed = true;
    // With no cards, a second box appears and the card dialog is never created.
    side.logon.dwCards = 0;
    commands.OnCardExchange(nullptr, room);
    ASSERT_EQ(side.boxes.size(), 2u);
    EXPECT_EQ(side.boxes[1].strText, "抱歉,您暂时没有获得过岚卡！");
    EXPECT_FALSE(card.IsCreated());
    side.logon.dwCards = 5;
    // With cards and rooms allowed, the dialog opens with the user's count and 1000 beans per
    // card, and no new box.
    commands.OnCardExchange(nullptr, room);
    EXPECT_EQ(side.boxes.size(), 2u);
    ASSERT_TRUE(card.IsShown());
    EXPECT_EQ(card.GetCards(), 5);
    EXPECT_EQ(card.GetBeansPerCard(), 1000);
}

TEST_F(MatchWindows, ProfileFormByMask)
{
    struct {
        BYTE mask;
        const char* typed[3];  // name, identity, telephone (null: leave as shown)
        bool ends;
        const char* sent[4];
    } const cases[] = {
        {0x00, {nullptr, nullptr, nullptr}, true, {"已验证", "已验证", "已验证", "澄岚用户"}},
        {0x07, {"张三", "110101199001011234", "13800138000"}, true,
         {"张三", "110101199001011234", "13800138000", "澄岚用户"}},
        {0x02, {nullptr, "", nullptr}, false, {}},  // an empty field stops OK
        {0x05, {"李四", nullptr, "021-1234"}, true, {"李四", "已验证", "021-1234", "澄岚用户"}},
    };
    // Mask bits 0, 1 and 2 enable the name, identity and telephone fields in that order.
    const int ids[3] = {IDC_PERFECT_NAME, IDC_PERFECT_IDENTITY, IDC_PERFECT_TELEPHONE};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mask));
        side.sent.clear();
        bool editable[3] = {};
        bool stoppedAtEmpty = false;
        g_InModal = [&] {
            HWND dialog = FindDialog("完善资料");
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < 3; ++i) {
                editable[i] = IsWindowEnabled(GetDlgItem(dialog, ids[i])) != FALSE;
                if (c.typed[i] != nullptr) SetDlgItemTextA(dialog, ids[i], c.typed[i]);
            }
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
            // A blank enabled field keeps the form open with focus on it, which is how the test
            // sees that OK was stopped.
            stoppedAtEmpty = GetFocus() == GetDlgItem(dialog, IDC_PERFECT_IDENTITY);
            // Ends a form that OK left open; an ended one never sees it.
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        SetTimer(nullptr, 0, 50, RunInModal);
        commands.RunProfileForm(c.mask, room);
        g_InModal = nullptr;
        // Each field is editable exactly when its mask bit is set.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(editable[i], (c.mask >> i & 1) != 0) << i;
        EXPECT_EQ(stoppedAtEmpty, !c.ends);
        if (!c.ends) {
            EXPECT_TRUE(side.sent.empty());
            continue;
        }
        ASSERT_EQ(side.sent.size(), 1u);
        const tagSentRoomPacket& sent = side.sent[0];
        EXPECT_EQ(sent.main, 500);
        EXPECT_EQ(sent.sub, 109);
        // A 116-byte payload: name at 0, identity at 32, telephone at 64, a fourth text at 80 and
        // the user id at 112. Fields outside the mask carry the text the form showed.
        ASSERT_EQ(sent.payload.size(), 116u);
        const int at[4] = {0, 32, 64, 80};
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(reinterpret_cast<const char*>(&sent.payload[std::size_t(at[i])]), c.sent[i]) << i;
        EXPECT_EQ(std::vector<BYTE>(sent.payload.begin() + 112, sent.payload.end()), U32s({kUserId}));
    }
}

// The city choice and the profile form run their own loops, in which the
// frame may close the room and release it with its commands: OK then sends
// nothing and nothing of the room is touched.
TEST_F(MatchWindows, ACityOrAProfileWhoseRoomWentInsideTheDialogIsNotSent)
{
    Configure(1071, 516);
    panel.UpdateMatchTime(11 * kHour, 10 * kHour, 2);
    side.logon.dwCityIndex = 14;
    const auto* shell = reinterpret_cast<const IRoomViewShell*>(&side);
    for (const bool city : {true, false}) {
        for (const bool released : {true, false}) {
            SCOPED_TRACE(std::string(city ? "city" : "profile") + (released ? ", released" : ", closed"));
            // A fresh commands object per case, so the released cases can destroy it from inside
            // the dialog.
            auto owned = std::make_unique<CMatchCommands>(side, frame, panel, card);
            auto life = std::make_shared<const int>(0);
            owned->SetRoomHold([&] { return CRoomHold(life, &frame, shell); });
            frame.pClosedRoom = nullptr;
            side.sent.clear();
            bool ran = false;
            g_InModal = [&] {
                HWND dialog = FindDialog(city ? "选择代表城市" : "完善资料");
                ASSERT_NE(dialog, nullptr);
                if (city) Click(dialog, dynamic_cast<CCityChoice*>(CWnd::FromHandle(dialog))->GetCheck(2).GetControlRect());
                // The frame reports this room closed while the dialog is up. In the released cases
                // the commands object and its hold's life are also dropped before OK.
                frame.pClosedRoom = shell;
                if (released) {
                    owned.reset();
                    life.reset();
                }
                ran = true;
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            };
            SetTimer(nullptr, 0, 50, RunInModal);
            // The call goes through a reference taken before the dialog opens, and the modal
            // callback may destroy the object it names.
            CMatchCommands& commands = *owned;
            if (city) commands.OnEnrolMessage(1002, 0, room);
            else commands.RunProfileForm(0x00, room);
            g_InModal = nullptr;
            EXPECT_TRUE(ran);
            // In every case nothing is sent once the room has gone while the dialog was open.
            EXPECT_TRUE(side.sent.empty());
        }
    }
}

TEST_F(MatchWindows, LocalUsersRecordReachesThePanelOnlyWhenNumbersShow)
{
    Configure(1101, 0, 1);
    tagRoomUserRecord user{};
    user.dwUserID = kUserId;
    user.dwMatchNumber = 10;
    user.cbMatchFlag = 1;
    // A score of 5,000,000,000 needs more than 32 bits, so the check below shows the panel keeps
    // all 64.
    user.lScore = 5000000000LL;
    tagRoomUserRecord other = user;
    other.dwUserID = 7;
    other.dwMatchNumber = 99;
    // A record for another user leaves the panel's number untouched.
    commands.OnUserRecord(other);
    EXPECT_EQ(panel.GetValues().dwMatchNumber, 0u);
    commands.OnUserRecord(user);
    EXPECT_EQ(panel.GetValues().dwMatchNumber, 10u);
    EXPECT_TRUE(panel.GetValues().bNumberFlag);
    EXPECT_EQ(panel.GetValues().lScore, 5000000000LL);
    // The room type comes from the room facts that Configure set, not from the record.
    EXPECT_EQ(panel.GetValues().dwRoomType, kServerTypeMatchRoom);
}

}  // namespace
