/*
 * Gives system edits the skin's border and field colours, with helpers that the combo box shares.
 * PaintSkinBorder draws over the non-client edge after the system has painted it. WindowProc calls
 * it on WM_NCPAINT, and focus changes force a frame repaint so the border switches colour.
 */
#include "SkinEdit.h"
#include "SkinUi.h"

void PaintSkinBorder(HWND hwnd, bool hot)
{
    HDC dc = GetWindowDC(hwnd);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // Moves the rectangle to the window DC's own origin.
    OffsetRect(&rect, -rect.left, -rect.top);
    HBRUSH border = CreateSolidBrush(hot ? GetSkinColor(2, 0) : GetSkinColor(1, 2));
    FrameRect(dc, &rect, border);
    DeleteObject(border);
    // The system's inner edge gives way to the control's own background.
    InflateRect(&rect, -1, -1);
    HBRUSH inner = CreateSolidBrush(IsWindowEnabled(hwnd) ? RGB(255, 255, 255) : RGB(244, 244, 244));
    FrameRect(dc, &rect, inner);
    DeleteObject(inner);
    ReleaseDC(hwnd, dc);
}

LRESULT AnswerFieldColour(WPARAM dc)
{
    SetTextColor(reinterpret_cast<HDC>(dc), GetSkinColor(7, 0));
    SetBkColor(reinterpret_cast<HDC>(dc), RGB(255, 255, 255));
    // The system's own white brush: nothing of the library's to delete later.
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

bool CSkinEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    // WS_EX_CLIENTEDGE provides the non-client edge that PaintSkinBorder paints over.
    return CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinEdit::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return false;
    *result = AnswerFieldColour(wParam);
    return true;
}

LRESULT CSkinEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCPAINT: {
        LRESULT result = Default(msg, wParam, lParam);
        PaintSkinBorder(m_hWnd, m_focused);
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focused = msg == WM_SETFOCUS;
        // RDW_FRAME sends a fresh WM_NCPAINT, so the border is redrawn in the focus colour.
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
