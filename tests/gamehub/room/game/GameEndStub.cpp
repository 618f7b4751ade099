// The game's end of the channel for the game-client link's tests: a small
// program started by the room under test. It finds the shared block by its
// /RoomToken, writes its window there, announces itself and logs every
// message the room sends ("main/sub size", one a line) and the room's answer
// to its readiness once its send has returned ("ready 1") to the file named by
// GAME_STUB_LOG. GAME_STUB_SCENARIO picks how it behaves:
//   (none)        exits on 4/2
//   ignore-close  never exits on 4/2
//   close-inside  answers 4/2 with 0/3, sent from inside the 4/2
//   child-ready   announces itself from a child window
//   close-ready   says 0/3 as soon as the room has sent 4/1, then exits
//   no-ready      neither writes its window into the block nor announces
//                 itself ("silent" once its window is up)
//   held          takes each message only once the event GAME_STUB_GATE
//                 names is set (20 s at most): a game slow to take them
#include "ChannelMessage.h"
#include "StandInBlock.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HWND g_hRoom = nullptr;
HWND g_hMain = nullptr;
std::string g_Scenario;
std::string g_LogPath;

void Log(const std::string& line)
{
    if (FILE* file = std::fopen(g_LogPath.c_str(), "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

LRESULT Send(HWND from, WORD main, WORD sub)
{
    std::vector<BYTE> bytes = WriteChannelMessage(main, sub, nullptr, 0);
    COPYDATASTRUCT data{CHANNEL_COPYDATA_TAG, DWORD(bytes.size()), bytes.data()};
    return ::SendMessageA(g_hRoom, WM_COPYDATA, WPARAM(from), LPARAM(&data));
}

std::string Environment(const char* name)
{
    char value[512] = {};
    const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

LRESULT CALLBACK StubProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_COPYDATA) return ::DefWindowProcA(window, msg, wParam, lParam);
    if (g_Scenario == "held") {
        if (HANDLE gate = ::OpenEventA(SYNCHRONIZE, FALSE, Environment("GAME_STUB_GATE").c_str())) {
            ::WaitForSingleObject(gate, 20000);
            ::CloseHandle(gate);
        }
    }
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    tagChannelMessage message;
    if (!ReadChannelMessage(data->dwData, data->lpData, data->cbData, message)) return FALSE;
    Log(std::to_string(message.wMainCmdID) + "/" + std::to_string(message.wSubCmdID) + " " +
        std::to_string(message.wDataSize));
    if (message.wMainCmdID == 4 && message.wSubCmdID == 1 && g_Scenario == "close-ready") {
        Send(g_hMain, 0, 3);
        ::PostQuitMessage(0);
    }
    if (message.wMainCmdID == 4 && message.wSubCmdID == 2 && g_Scenario != "ignore-close") {
        if (g_Scenario == "close-inside") Send(g_hMain, 0, 3);
        ::PostQuitMessage(0);
    }
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    g_Scenario = Environment("GAME_STUB_SCENARIO");
    g_LogPath = Environment("GAME_STUB_LOG");
    tagStandInBlock block;
    if (!OpenStandInBlock(block)) return 3;
    g_hRoom = block.hRoom;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StubProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "GameEndStub";
    ::RegisterClassA(&windowClass);
    g_hMain = ::CreateWindowA("GameEndStub", "stub", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance,
                              nullptr);
    if (g_Scenario != "no-ready") WriteStandInWindow(block, g_hMain);
    HWND announcer = g_hMain;
    if (g_Scenario == "child-ready")
        announcer = ::CreateWindowA("GameEndStub", "child", WS_CHILD, 0, 0, 10, 10, g_hMain, nullptr, instance, nullptr);
    if (g_Scenario == "no-ready") Log("silent");
    else Log("ready " + std::to_string(Send(announcer, 0, 1)));

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
    Log("exit");
    return 0;
}
