/*
 * Wraps the system combo box in the skin's colours and border. Colour requests from the box's own
 * edit and list arrive at the box itself, so WindowProc sends them to OnReflectedMessage, which
 * answers with the shared field colours. On WM_PAINT the system paints first and a one-pixel skin
 * frame is then drawn over the client edge.
 */
#include "SkinComboBox.h"
#include "SkinEdit.h"
#include "SkinUi.h"

bool CSkinComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(0, "COMBOBOX", "", style | WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinComboBox::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORLISTBOX && msg != WM_CTLCOLORSTATIC) return false;
    *result = AnswerFieldColour(wParam);
    return true;
}

LRESULT CSkinComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The edit and list of a combo box send their colour requests to the box.
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) {
        LRESULT result = 0;
        if (OnReflectedMessage(msg, wParam, lParam, &result)) return result;
    }
    if (msg == WM_PAINT) {
        // The system paints first so the frame drawn next lands on top of it.
        LRESULT result = Default(msg, wParam, lParam);
        HDC dc = GetDC(m_hWnd);
        RECT rect = GetClientRect();
        HBRUSH border = CreateSolidBrush(GetSkinColor(1, 2));
        FrameRect(dc, &rect, border);
        DeleteObject(border);
        ReleaseDC(m_hWnd, dc);
        return result;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
