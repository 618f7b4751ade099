// The game of the rooms' game-packet benchmark (RoomGameBench.cpp): started
// by the room under measurement as its game client, from the program
// folder. It finds the shared block by its /RoomToken, writes its top-level
// window there and announces it with 0/1; then it only counts what the room
// sends (BenchGameWindow.h) and ends on 4/2, or when the room's window is
// gone (a benchmark that ended early leaves no game behind).
#include "BenchGameWindow.h"
#include "StandInBlock.h"

namespace {

constexpr UINT_PTR kTimerRoomGone = 1;
HWND g_hRoom = nullptr;

void CALLBACK CheckRoom(HWND, UINT, UINT_PTR, DWORD)
{
    if (!::IsWindow(g_hRoom)) ::PostQuitMessage(0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    tagStandInBlock block;
    if (!OpenStandInBlock(block)) return 3;
    g_hRoom = block.hRoom;
    if (!RegisterBenchGameClass(instance)) return 4;
    HWND window = ::CreateWindowA(kBenchGameClass, "bench game", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  instance, nullptr);
    if (window == nullptr) return 5;
    WriteStandInWindow(block, window);
    ::SetTimer(nullptr, kTimerRoomGone, 1000, CheckRoom);

    const std::vector<BYTE> ready = WriteChannelMessage(0, 1, nullptr, 0);
    COPYDATASTRUCT copy{CHANNEL_COPYDATA_TAG, DWORD(ready.size()), const_cast<BYTE*>(ready.data())};
    ::SendMessageA(g_hRoom, WM_COPYDATA, WPARAM(window), LPARAM(&copy));

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
    ::UnmapViewOfFile(block.pcbBlock);
    ::CloseHandle(block.hMapping);
    return 0;
}
