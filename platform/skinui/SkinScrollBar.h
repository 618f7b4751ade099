#pragma once
// Skinned scroll bars: a window's scroll-bar area drawn from the skin's
// scroll-bar picture (CSkinAttribute::m_DefaultScroll, cells of 19-pixel
// pitch) instead of the system's. Attaching puts SkinScrollBarWndProc in
// front of the window's procedure and keeps each bar's scroll state in a
// block under the window property "PROP_SkinSB"; the bars take 16 pixels of
// the client area and turn presses and drags into the ordinary WM_VSCROLL
// and WM_HSCROLL messages, so the window's own scrolling stays as it is.
// Its owner sets ranges and positions through the functions below instead
// of the system's.
//
// A thumb drag sends its position in the message's 16-bit high word; a
// window taller than that reads the 32-bit position with
// SkinScrollBarGetTrackPos. Timers 60000 (the first repeat of a held arrow
// or page area, after 400 ms) and 60001 (every 50 ms after it) are the
// bars' own; the window's other timers reach it unchanged.

#include "SkinUiApi.h"

constexpr const char* kSkinScrollBarProperty = "PROP_SkinSB";
constexpr UINT_PTR kSkinScrollBarFirstRepeat = 60000;
constexpr UINT_PTR kSkinScrollBarRepeat = 60001;

extern "C" {

// 0 for something that is not a window or is skinned already; 0 with the
// last error ERROR_INVALID_HANDLE for a null picture. The caller keeps the
// picture alive while the window is skinned.
SKINUI_API BOOL SkinScrollBarAttach(HWND window, HBITMAP picture);
// The window's own procedure and the system's scroll bars come back, with
// the bars' state. Done by itself when the window is destroyed.
SKINUI_API BOOL SkinScrollBarDetach(HWND window);
// The skinned counterpart of SetScrollInfo for SB_HORZ or SB_VERT; SB_CTL
// and windows that are not skinned answer 0.
SKINUI_API int SkinScrollBarSetInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// Stores the position as given; the previous one (0 for another bar).
SKINUI_API int SkinScrollBarSetPos(HWND window, int bar, int position, BOOL redraw);
// The position a thumb drag has reached (32 bits), the bar's position
// otherwise; 0 for another bar or a window that is not skinned.
SKINUI_API int SkinScrollBarGetTrackPos(HWND window, int bar);
// The bar's scroll information as the skinned bar keeps it.
SKINUI_API BOOL SkinScrollBarGetInfo(HWND window, int bar, SCROLLINFO* info);
SKINUI_API LRESULT CALLBACK SkinScrollBarWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
}
