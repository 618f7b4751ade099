/*
 * Creates a system list box with a client edge, a vertical scroll bar and LBS_NOTIFY. Its colours
 * come from the reflected WM_CTLCOLORLISTBOX through AnswerFieldColour, and the skin's border is
 * painted over the system's after each non-client paint.
 */
#include "SkinListBox.h"
#include "SkinEdit.h"
#include "SkinUi.h"

bool CSkinListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(WS_EX_CLIENTEDGE, "LISTBOX", "", style | WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinListBox::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_CTLCOLORLISTBOX) return false;
    *result = AnswerFieldColour(wParam);
    return true;
}

LRESULT CSkinListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCPAINT) {
        // The system paints its frame first, and the skin border then goes over it.
        LRESULT result = Default(msg, wParam, lParam);
        PaintSkinBorder(m_hWnd, false);
        return result;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
