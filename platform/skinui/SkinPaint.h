#pragma once
// Drawing steps that several skinned controls share (inside the library).

#include <windows.h>
#include <commctrl.h>

#include <functional>

// A filled triangle in one colour.
void FillSkinTriangle(HDC dc, const POINT (&points)[3], COLORREF colour);

// WM_PAINT through an off-screen buffer of the client area: `paint` draws
// into it, the buffer lands on the window.
void PaintThroughBuffer(HWND hwnd, const std::function<void(HDC)>& paint);

// A selected row of a skinned list or tree.
COLORREF SkinSelectionText();
COLORREF SkinSelectionBack();

// The custom draw of a skinned list or tree: asks for each item's drawing,
// and shows a selected item in the skin's selection colours instead of the
// system's highlight. True when the stage was answered (`result` set).
bool AnswerSkinCustomDraw(NMCUSTOMDRAW& draw, bool selected, COLORREF& text, COLORREF& back, LRESULT* result);
