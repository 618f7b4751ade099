// A stand-in game client for the demo list. Started alone it is a small
// window named after its game (the lobby reads its version resource and its
// "GAME_LOGO" bitmap). Started by a room with /RoomToken it speaks the
// room's channel (ChannelMessage.h): it writes its window into the room's
// shared block, announces itself (0/1), shows the room's data, its table and
// the last game packets, sends what its buttons ask for, says 0/3 when the
// user closes it and ends on the room's 4/2.
//
// Tests drive it through two environment variables, which a lobby under test
// passes on: HUB_DEMO_GAME_LOG names a file that gets one line per message
// sent or received, HUB_DEMO_GAME_SCENARIO a misbehaviour (see kScenarios).
#include "ChannelMessage.h"
#include "DemoCommandLine.h"
#include "DemoGameBoard.h"
#include "RoomGameRecords.h"
#include "WindowMessages.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Misbehaviours chosen by HUB_DEMO_GAME_SCENARIO; None is the well-behaved game.
enum class enScenario { None, NoReady, ChildReady, ForeignReady, Hung, IgnoreClose, ExitSilent, CloseInside, Malformed };

struct tagScenarioName {
    const char* name;
    enScenario scenario;
} const kScenarios[] = {
    {"no-ready", enScenario::NoReady},       {"child-ready", enScenario::ChildReady},
    {"foreign-ready", enScenario::ForeignReady}, {"hung", enScenario::Hung},
    {"ignore-close", enScenario::IgnoreClose}, {"exit-silent", enScenario::ExitSilent},
    {"close-inside", enScenario::CloseInside}, {"malformed", enScenario::Malformed},
};

// Control IDs of the four buttons and the hidden child window, numbered from 100 in this order.
enum : int { IDC_SEND_PACKET = 100, IDC_ASK_SEAT, IDC_SET_FRIEND, IDC_RE_ENROL, IDC_CHILD };
// Board lines start below the button row, which spans y 10 to 36.
constexpr int kBoardTop = 44;
// Hung keeps the message loop blocked this long.
constexpr DWORD kHangMilliseconds = 8000;
// Milliseconds each send to the room may wait; with SMTO_ABORTIFHUNG a room that is already hung
// fails the send at once.
constexpr UINT kSendTimeout = 3000;

// All state of the one game window, shared by the window procedure and WinMain; view is non-null
// only while the room's block is mapped and accepted.
struct tagGame {
    enScenario scenario = enScenario::None;
    FILE* log = nullptr;
    HANDLE block = nullptr;
    BYTE* view = nullptr;
    HWND room = nullptr;    // the room view, offset 10 of the block
    HWND window = nullptr;
    HWND child = nullptr;
    CDemoGameBoard board;
} g_Game;

void Log(const std::string& line)
{
    // Without HUB_DEMO_GAME_LOG nothing is logged; each line is flushed so tests can read the file
    // while the game runs.
    if (g_Game.log == nullptr) return;
    std::fprintf(g_Game.log, "%s\n", line.c_str());
    std::fflush(g_Game.log);
}

// One WM_COPYDATA to the room with the given bytes, logged with its answer.
bool SendBytes(const char* what, DWORD tag, const void* bytes, DWORD size, HWND source)
{
    COPYDATASTRUCT copy{tag, size, const_cast<void*>(bytes)};
    DWORD_PTR answer = 0;
    // With no room window nothing is sent and the answer is logged as none; the source window goes
    // in wParam, as WM_COPYDATA expects.
    const bool sent = g_Game.room != nullptr &&
                      SendMessageTimeoutA(g_Game.room, WM_COPYDATA, WPARAM(source), LPARAM(&copy),
                                          SMTO_ABORTIFHUNG | SMTO_NORMAL, kSendTimeout, &answer) != 0;
    Log(std::string("send ") + what + " answer=" + (sent ? std::to_string(answer) : std::string("none")));
    // Only a nonzero answer from the room counts as accepted.
    return sent && answer != 0;
}

bool Send(WORD main, WORD sub, const void* data = nullptr, WORD size = 0, HWND source = nullptr)
{
    const std::vector<BYTE> bytes = WriteChannelMessage(main, sub, data, size);
    char what[48];
    // Logged as main/sub and data size, for example main 3 and sub 1 without data gives "3/1
    // size=0".
    std::snprintf(what, sizeof(what), "%u/%u size=%u", unsigned(main), unsigned(sub), unsigned(size));
    // The game window is the source unless a scenario names another window.
    return SendBytes(what, CHANNEL_COPYDATA_TAG, bytes.data(), DWORD(bytes.size()),
                     source != nullptr ? source : g_Game.window);
}

void SendMalformed()
{
    // A well-formed sit-down with 4 data bytes is the base of the damaged copies; bytes 2 and 3 of
    // a message hold its data size, low byte first.
    std::vector<BYTE> good = WriteChannelMessage(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_SIT_DOWN, "\x00\x00\x01\x00", 4);
    // Only the first 5 bytes of the message are passed.
    SendBytes("short-head", CHANNEL_COPYDATA_TAG, good.data(), 5, g_Game.window);
    std::vector<BYTE> disagrees = good;
    // The size field now says 9 while only 4 data bytes follow.
    disagrees[2] = 9;
    SendBytes("size-disagrees", CHANNEL_COPYDATA_TAG, disagrees.data(), DWORD(disagrees.size()), g_Game.window);
    std::vector<BYTE> oversized(CHANNEL_HEAD_SIZE + CHANNEL_DATA_MAX + 1, 0);
    std::memcpy(oversized.data(), good.data(), CHANNEL_HEAD_SIZE);
    // Both the size field and the bytes that follow claim one byte more than CHANNEL_DATA_MAX.
    oversized[2] = BYTE((CHANNEL_DATA_MAX + 1) & 0xFF), oversized[3] = BYTE((CHANNEL_DATA_MAX + 1) >> 8);
    SendBytes("oversized", CHANNEL_COPYDATA_TAG, oversized.data(), DWORD(oversized.size()), g_Game.window);
    Send(CHANNEL_MAIN_RELAY, CHANNEL_SUB_TO_SERVER, "\x64", 1);  // a relayed packet without its head
    Send(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_SIT_DOWN, "\x01\x00", 2);
    Send(9, 1);
    Send(0xFFFF, 0xFFFF, "x", 1);
}

void SendPacket()
{
    // The relayed packet begins with its own head: main 100 and sub 1 as little-endian words, then
    // the 4 payload bytes.
    static const BYTE packet[] = {100, 0, 1, 0, 'd', 'e', 'm', 'o'};  // main 100, sub 1, payload
    Send(CHANNEL_MAIN_RELAY, CHANNEL_SUB_TO_SERVER, packet, sizeof(packet));
}

void AskSeat()
{
    // 0xFFFF means no table yet and asks for table 0; at table 3 it asks for table 4. The second
    // field stays 0.
    tagGameSitRequest request{WORD(g_Game.board.GetLocalTableID() == 0xFFFF ? 0 : g_Game.board.GetLocalTableID() + 1), 0};
    Send(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_SIT_DOWN, &request, sizeof(request));
}

void SetFriend()
{
    // The first listed user other than the local one gets the request, and only that one.
    for (const tagDemoSeatUser& user : g_Game.board.GetUsers()) {
        if (user.dwUserID == g_Game.board.GetLocalUserID()) continue;
        tagGameRelation relation{1, user.dwUserID};
        Send(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_SET_RELATION, &relation, sizeof(relation));
        return;
    }
    Log("no player to befriend");
}

void Announce()
{
    switch (g_Game.scenario) {
    case enScenario::NoReady: Log("ready not sent"); return;
    // The child and desktop sources test whether the room checks which window announced itself.
    case enScenario::ChildReady: Send(CHANNEL_MAIN_CLIENT, CHANNEL_SUB_READY, nullptr, 0, g_Game.child); return;
    case enScenario::ForeignReady: Send(CHANNEL_MAIN_CLIENT, CHANNEL_SUB_READY, nullptr, 0, GetDesktopWindow()); return;
    default: Send(CHANNEL_MAIN_CLIENT, CHANNEL_SUB_READY); return;
    }
}

// A message from the room, read while it is handled; also inside the game's
// own sends, which handle the messages sent to it meanwhile.
LRESULT OnCopyData(HWND sender, const COPYDATASTRUCT* copy)
{
    tagChannelMessage message;
    // Bytes that do not read as a channel message get FALSE back, which the sender sees as
    // refused.
    if (copy == nullptr || !ReadChannelMessage(copy->dwData, copy->lpData, copy->cbData, message)) {
        Log("recv refused: no channel message");
        return FALSE;
    }
    // A message from another window is still handled; the difference is only logged.
    if (sender != g_Game.room) Log("recv from another window than the room's");
    Log(g_Game.board.OnRoomMessage(message.wMainCmdID, message.wSubCmdID, message.pcbData, message.wDataSize));
    InvalidateRect(g_Game.window, nullptr, TRUE);
    // Posted rather than run here, so the room's send is answered first and the step runs later
    // from the message loop.
    if (message.wMainCmdID == CHANNEL_MAIN_CONTROL && message.wSubCmdID == CHANNEL_SUB_ALL_SENT &&
        (g_Game.scenario == enScenario::Hung || g_Game.scenario == enScenario::Malformed))
        PostMessageA(g_Game.window, WM_DEMO_GAME_SCENARIO, 0, 0);
    if (message.wMainCmdID == CHANNEL_MAIN_CONTROL && message.wSubCmdID == CHANNEL_SUB_CLOSE) {
        switch (g_Game.scenario) {
        case enScenario::IgnoreClose: Log("close ignored"); break;
        // The closing message is sent while the room's own close message is still being handled.
        case enScenario::CloseInside:
            Send(CHANNEL_MAIN_CLIENT, CHANNEL_SUB_CLOSING);
            DestroyWindow(g_Game.window);
            break;
        // Any other scenario ends the game without answering; WM_DESTROY then posts the quit.
        default: DestroyWindow(g_Game.window); break;
        }
    }
    return TRUE;
}

void OnScenarioStep()
{
    if (g_Game.scenario == enScenario::Malformed) {
        SendMalformed();
        return;
    }
    // Hung: no message is handled for a while; the room's sends give up.
    Log("hung");
    Sleep(kHangMilliseconds);
    Log("awake");
}

void PaintBoard(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Started alone there is no board, only one centred line of text.
    if (g_Game.view == nullptr) {
        RECT client;
        GetClientRect(window, &client);
        DrawTextA(dc, "演示游戏：这里是游戏的牌桌", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        int y = kBoardTop;
        for (const std::string& line : g_Game.board.Describe()) {
            TextOutA(dc, 12, y, line.c_str(), int(line.size()));
            // One board line every 18 pixels from kBoardTop down.
            y += 18;
        }
    }
    EndPaint(window, &paint);
}

void CreateButtons(HWND window)
{
    const struct {
        int id;
        const char* text;
    } buttons[] = {{IDC_SEND_PACKET, "发送游戏包"}, {IDC_ASK_SEAT, "换个座位"}, {IDC_SET_FRIEND, "加为好友"},
                   {IDC_RE_ENROL, "重新报名"}};
    // Buttons are 96 wide at steps of 104, so x is 12, 116, 220 and 324.
    int x = 12;
    for (const auto& button : buttons) {
        HWND control = CreateWindowA("BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 10, 96, 26, window,
                                     HMENU(INT_PTR(button.id)), nullptr, nullptr);
        SendMessageA(control, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        x += 104;
    }
    // Without WS_VISIBLE and at 1 by 1 pixel, this window serves only as the source window of the
    // child-ready scenario.
    g_Game.child = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 1, 1, window, HMENU(INT_PTR(IDC_CHILD)), nullptr, nullptr);
}

void OnCommand(int id)
{
    switch (id) {
    case IDC_SEND_PACKET: SendPacket(); break;
    case IDC_ASK_SEAT: AskSeat(); break;
    case IDC_SET_FRIEND: SetFriend(); break;
    case IDC_RE_ENROL: Send(CHANNEL_MAIN_RELAY, CHANNEL_SUB_REENROL); break;
    }
}

LRESULT CALLBACK DemoProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintBoard(window); return 0;
    case WM_COPYDATA: return OnCopyData(HWND(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    case WM_DEMO_GAME_SCENARIO: OnScenarioStep(); return 0;
    case WM_CLOSE:
        // The room hears of the close only when the game was started from its block, and not under
        // exit-silent.
        if (g_Game.view != nullptr && g_Game.scenario != enScenario::ExitSilent) Send(CHANNEL_MAIN_CLIENT, CHANNEL_SUB_CLOSING);
        DestroyWindow(window);
        return 0;
    // Ends the message loop in WinMain, which then unmaps the block and closes the log.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, msg, wParam, lParam);
    }
}

enScenario ScenarioOf(const char* name)
{
    // A name not in kScenarios, or no name, gives the ordinary behaviour.
    if (name != nullptr)
        for (const tagScenarioName& known : kScenarios)
            if (std::strcmp(known.name, name) == 0) return known.scenario;
    return enScenario::None;
}

// The room's block: 14 bytes, its size first; the room view at offset 10.
bool OpenBlock(const std::string& name)
{
    g_Game.block = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name.c_str());
    if (g_Game.block == nullptr) return false;
    g_Game.view = static_cast<BYTE*>(MapViewOfFile(g_Game.block, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
    MEMORY_BASIC_INFORMATION region{};
    WORD size = 0;
    // VirtualQuery checks that the mapping holds 14 bytes before any is read; a smaller one leaves
    // size at 0 and is refused.
    if (g_Game.view != nullptr && VirtualQuery(g_Game.view, &region, sizeof(region)) == sizeof(region) &&
        region.RegionSize >= 14)
        std::memcpy(&size, g_Game.view, 2);
    if (size != 14) {
        Log("block refused: size " + std::to_string(size));
        // The mapping handle stays open and is closed when the game ends.
        if (g_Game.view != nullptr) UnmapViewOfFile(g_Game.view);
        g_Game.view = nullptr;
        return false;
    }
    DWORD room = 0;
    // The room window is stored as 4 bytes, so the handle is widened back from a DWORD.
    std::memcpy(&room, g_Game.view + 10, 4);
    g_Game.room = HWND(ULONG_PTR(room));
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    char logPath[MAX_PATH] = "", scenario[64] = "";
    // GetEnvironmentVariableA gives 0 when the variable is missing and the needed size when it
    // does not fit; minus 1 in unsigned arithmetic turns 0 into 0xFFFFFFFF, so only a value of 1
    // to 259 characters passes.
    if (GetEnvironmentVariableA("HUB_DEMO_GAME_LOG", logPath, sizeof(logPath)) - 1 < sizeof(logPath) - 1)
        g_Game.log = std::fopen(logPath, "ab");
    // The same test admits a scenario name of 1 to 63 characters.
    if (GetEnvironmentVariableA("HUB_DEMO_GAME_SCENARIO", scenario, sizeof(scenario)) - 1 < sizeof(scenario) - 1)
        g_Game.scenario = ScenarioOf(scenario);

    CDemoCommandLine line;
    // The full command line is read, program path included, since the quoted path is passed over
    // as a word.
    const bool fromRoom = line.Read(GetCommandLineA());
    (void)commandLine;
    if (fromRoom) {
        Log("start token=" + line.GetRoomToken() + " type=" + std::to_string(line.GetServerType()) +
            " attribute=" + std::to_string(line.GetAttribute()) + " scenario=" + (scenario[0] ? scenario : "none"));
        // As the room wrote it: tests check the program's path and its quoting.
        Log(std::string("command ") + GetCommandLineA());
        // Without the block the game runs as if started alone: no buttons, no announcement and no
        // closing message.
        if (!OpenBlock(line.GetRoomToken())) Log("no room block");
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "TaloriaDemoGame";
    RegisterClassA(&wc);
    char title[64] = "";
    LoadStringA(instance, 1, title, sizeof(title));
    g_Game.window = CreateWindowA(wc.lpszClassName, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 480, 320,
                                  nullptr, nullptr, instance, nullptr);
    if (g_Game.view != nullptr) {
        CreateButtons(g_Game.window);
        // The game window goes into the block at offset 2 as 4 bytes before Announce, so the block
        // already holds it when the room gets the ready message.
        const DWORD window = DWORD(ULONG_PTR(g_Game.window));
        std::memcpy(g_Game.view + 2, &window, 4);
    }
    ShowWindow(g_Game.window, show);
    if (g_Game.view != nullptr) Announce();
    MSG msg;
    // GetMessageA returns -1 on error, so only a positive result keeps the loop going.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Log("exit");
    // Cleanup after the loop, in the reverse order of opening.
    if (g_Game.view != nullptr) UnmapViewOfFile(g_Game.view);
    if (g_Game.block != nullptr) CloseHandle(g_Game.block);
    if (g_Game.log != nullptr) std::fclose(g_Game.log);
    return 0;
}
