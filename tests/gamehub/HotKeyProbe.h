#pragma once
// Whether a hot-key chord is taken, asked the only way the system answers:
// by trying to register it on a window of one's own.

#include "ShellHelpers.h"

#include <windows.h>

constexpr WORD kCtrlAlt = (2 | 4) << 8;  // HOTKEYF_CONTROL | HOTKEYF_ALT in a hot-key control's code

// A hidden top-level window to hold or try hot keys.
inline HWND MakeProbeWindow()
{
    return CreateWindowA("STATIC", "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// False while some window holds the chord (a hot-key control's code).
inline bool ChordFree(WORD code)
{
    HWND probe = MakeProbeWindow();
    tagHotKeyChord chord = HotKeyChordFromCode(code);
    bool free = RegisterHotKey(probe, 7, chord.nModifiers, chord.nVirtualKey) != FALSE;
    if (free) UnregisterHotKey(probe, 7);
    DestroyWindow(probe);
    return free;
}
