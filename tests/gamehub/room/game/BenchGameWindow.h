#pragma once
// The window that stands for a game in the rooms' game-packet benchmark
// (RoomGameBench.cpp), in the stand-in game (BenchGame.cpp) and in the
// benchmark itself: it reads every channel message as a game does (the head
// checked, the data read in place while the message is handled) and counts
// them. kBenchGameTakeCount answers the count and starts it again; 4/2 ends
// the thread's loop, as it ends a game.

#include "ChannelMessage.h"

#include <windows.h>

constexpr const char* kBenchGameClass = "TaloriaBenchGame";
constexpr UINT kBenchGameTakeCount = WM_APP + 1;

inline LRESULT CALLBACK BenchGameProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kBenchGameTakeCount) return ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (msg != WM_COPYDATA) return ::DefWindowProcA(window, msg, wParam, lParam);
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    tagChannelMessage message;
    if (!ReadChannelMessage(copy->dwData, copy->lpData, copy->cbData, message)) return FALSE;
    // The relayed packet's own head, as a game reads it before its payload.
    if (message.wMainCmdID == 1 && message.wSubCmdID == 2 && message.wDataSize < 4) return FALSE;
    ::SetWindowLongPtrA(window, GWLP_USERDATA, ::GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
    if (message.wMainCmdID == 4 && message.wSubCmdID == 2) ::PostQuitMessage(0);
    return TRUE;
}

// The class in the calling module; false when it cannot be registered.
inline bool RegisterBenchGameClass(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BenchGameProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kBenchGameClass;
    return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
