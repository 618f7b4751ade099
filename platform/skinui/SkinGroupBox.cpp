/*
 * Paints a group box in the skin: a one-pixel frame whose top edge runs through the title's middle
 * and breaks around it. OnPaint and WM_PRINTCLIENT both call DrawGroupBox. The box is made
 * transparent, and after a text change or Attach the parent area under it is invalidated with
 * erasing. DrawGroupBox also works without a window, then in the enabled colour and the default
 * font.
 */
#include "SkinGroupBox.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <algorithm>

bool CSkinGroupBox::Create(const char* title, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(WS_EX_TRANSPARENT, "BUTTON", title, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinGroupBox::Attach(HWND groupBox)
{
    if (!SubclassWindow(groupBox)) return false;
    // Transparent: a parent that clips its children still paints under it.
    SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    RECT rect = GetWindowRect();
    // MapWindowPoints turns the screen rectangle into the parent's client coordinates, its two
    // corners as two points.
    MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(::GetParent(m_hWnd), &rect, TRUE);
    return true;
}

void CSkinGroupBox::DrawGroupBox(CDC* dc, const RECT& rect, const char* title)
{
    if (dc == nullptr) return;
    HFONT font = m_hWnd != nullptr ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    // The font falls back from the window's font to the skin's default font and then to the stock
    // GUI font.
    if (font == nullptr) font = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    HGDIOBJ oldFont = dc->SelectObject(font != nullptr ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
    std::string text = title != nullptr ? title : "";
    RECT measured{0, 0, 0, 0};
    if (!text.empty()) ::DrawTextA(dc->m_hDC, text.c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    // DT_CALCRECT leaves the text height in `bottom`; with a 16-pixel title the frame's top sits
    // at rect.top + 8.
    int half = std::max<int>(measured.bottom / 2, 0);
    RECT frame{rect.left, rect.top + half, rect.right, rect.bottom};
    COLORREF border = GetSkinColor(1, 2);
    // The top edge leaves a gap where the title stands.
    int gapLeft = rect.left + 6, gapRight = text.empty() ? gapLeft : gapLeft + measured.right + 6;
    gapRight = std::min<int>(gapRight, rect.right - 4);
    dc->FillSolidRect({frame.left + 2, frame.top, gapLeft, frame.top + 1}, border);
    dc->FillSolidRect({gapRight, frame.top, frame.right - 2, frame.top + 1}, border);
    // Each straight edge stops 2 pixels from the corners, and the pixels set on the diagonals
    // below round them off.
    dc->FillSolidRect({frame.left + 2, frame.bottom - 1, frame.right - 2, frame.bottom}, border);
    dc->FillSolidRect({frame.left, frame.top + 2, frame.left + 1, frame.bottom - 2}, border);
    dc->FillSolidRect({frame.right - 1, frame.top + 2, frame.right, frame.bottom - 2}, border);
    // Soft corners: one pixel set in on each diagonal.
    for (auto [x, y] : {std::pair{frame.left + 1, frame.top + 1}, {frame.right - 2, frame.top + 1},
                        {frame.left + 1, frame.bottom - 2}, {frame.right - 2, frame.bottom - 2}})
        dc->FillSolidRect({x, y, x + 1, y + 1}, border);
    if (!text.empty()) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_hWnd == nullptr || IsWindowEnabled(m_hWnd) ? GetSkinColor(2, 1) : GetSysColor(COLOR_GRAYTEXT));
        dc->DrawText(text.c_str(), {gapLeft + 3, rect.top, gapRight, rect.top + measured.bottom},
                     DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
    }
    dc->SelectObject(oldFont);
}

void CSkinGroupBox::OnPaint()
{
    PAINTSTRUCT ps;
    HDC target = BeginPaint(m_hWnd, &ps);
    CDC dc(target);
    DrawGroupBox(&dc, GetClientRect(), GetWindowText().c_str());
    EndPaint(m_hWnd, &ps);
}

LRESULT CSkinGroupBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT: {
        // The system's group box would paint its own frame at once.
        LRESULT result = DefWindowProcA(m_hWnd, msg, wParam, lParam);
        RECT rect = GetWindowRect();
        MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
        // Erasing the parent area clears the old title and frame before the box paints again.
        InvalidateRect(::GetParent(m_hWnd), &rect, TRUE);
        return result;
    }
    case WM_ENABLE:
    case WM_UPDATEUISTATE:
        Invalidate();
        return 0;
    case WM_PRINTCLIENT: {
        // Draws into the DC supplied with the message instead of a painted window DC.
        CDC dc(reinterpret_cast<HDC>(wParam));
        DrawGroupBox(&dc, GetClientRect(), GetWindowText().c_str());
        return 0;
    }
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
