#pragma once
// The edit part of the login window's boxes: a system edit control that
// reports its events to its container instead of handling them, blocks the
// clipboard and the context menu unless allowed, and shows a grey
// placeholder.

#include "WindowMessages.h"
#include "Wnd.h"

constexpr COLORREF kPlaceholderColour = 0x7F7F7F;

class CInnerEdit : public CWnd {
public:
    CInnerEdit() = default;
    ~CInnerEdit() override;

    bool CreateEdit(HWND container, const RECT& rect, UINT id, DWORD extraStyle);
    void SetColours(COLORREF text, COLORREF background);
    // The container's window text is this edit's: setting, getting and
    // measuring it go here. True when `msg` was one of those.
    bool ForwardText(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    bool m_bClipboardAllowed = true;
    bool m_bPlaceholder = false;
    bool m_bHasFocus = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedCommand(UINT code) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Report(UINT msg, WPARAM wParam = 0);

    HBRUSH m_hBackground = nullptr;
    COLORREF m_TextColour = 0;
    COLORREF m_BackColour = RGB(255, 255, 255);
};
