/*
 * Runs the combo box's drop-down. The box adds rows and calls Drop; the list then holds the mouse,
 * tracks the highlighted row and its delete button, and reports through Close. Closing destroys
 * the window, which empties the rows, so each drop needs its rows added again. Moving the pointer
 * moves the highlight, and a press freezes it. A release on the highlighted row deletes it when
 * press and release both fell on its delete button; otherwise it chooses it.
 */
#include "InnerList.h"

#include "FramedPaint.h"
#include "LogonRecords.h"
#include "Object.h"

#include "WindowsX.h"

CInnerList::CInnerList()
{
    // A registration failure throws, so no list exists without its window class.
    if (!RegisterWndClass(kInnerListClass, 0, nullptr, LoadCursorA(nullptr, IDC_ARROW))) throw CResourceException();
}

CInnerList::~CInnerList()
{
    if (IsWindow()) DestroyWindow();
}

void CInnerList::SetListStyle(const tagListStyle& style, HFONT normal, HFONT highlighted)
{
    m_Style = style;
    m_hNormalFont = normal;
    m_hHighlightFont = highlighted;
    m_DeleteImage.Destroy();
    m_DeleteImage.LoadFromFile(style.deletePicture.c_str());
    // The delete picture holds four frames side by side, picked by m_nDeleteState. For example, a
    // 64-pixel-wide picture gives 16-pixel frames, and hover (1) draws from x 16.
    m_nDeleteFrameWidth = m_DeleteImage.GetWidth() / 4;
}

void CInnerList::SetDeleteButtons(bool on)
{
    m_bDeleteButtons = on;
    m_nExtraHeight = on ? 10 : 0;
}

void CInnerList::AddRow(const char* text, const char* second)
{
    tagListRow row{};
    CopyField(row.szText, sizeof(row.szText), text);
    CopyField(row.szSecond, sizeof(row.szSecond), second);
    m_Rows.push_back(row);
}

int CInnerList::ListHeight(int count) const
{
    // An empty list is sized for five rows. For example, 3 rows with delete buttons give 3 * 22 +
    // 10 + 4 = 80, the 4 being 2 pixels above and below.
    return (count > 0 ? count : kEmptyRows) * kRowHeight + m_nExtraHeight + 4;
}

bool CInnerList::Drop(HWND owner, const RECT& below)
{
    m_hOwnerBox = owner;
    // Every drop starts from a clean state, with the first row highlighted when there is one.
    m_nHighlight = m_Rows.empty() ? -1 : 0;
    m_nDeletePressedRow = -1;
    m_nButtonState = m_nDeleteState = 0;
    m_bMoved = m_bInside = false;
    int width = below.right - below.left;
    // The pop-up sits under the box, as wide as it, topmost and never activated. The capture then
    // makes clicks anywhere arrive here, which is how a click outside closes the list.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kInnerListClass, "", WS_POPUP, below.left,
                  below.bottom, width, ListHeight(GetRowCount()), owner))
        return false;
    ::SetCapture(m_hWnd);
    ShowWindow(SW_SHOWNOACTIVATE);
    return true;
}

void CInnerList::OnDestroy()
{
    // This runs when Close destroys the window, and the rows go with it.
    m_Rows.clear();
    m_nHighlight = -1;
}

void CInnerList::SetHighlight(int row)
{
    // -1 clears the highlight. An out-of-range or unchanged row is ignored and causes no repaint.
    if (row < -1 || row >= GetRowCount() || row == m_nHighlight) return;
    m_nHighlight = row;
    if (IsWindow()) Invalidate();
}

RECT CInnerList::RowRect(int row) const
{
    RECT client = GetClientRect();
    // Rows below the highlight are pushed down by the extra height, and the highlighted row is
    // that much taller. For example, with the highlight on row 1 and 10 extra pixels, rows span
    // 2-24, 24-56 and 56-78.
    int top = kTop + row * kRowHeight + (m_nHighlight >= 0 && row > m_nHighlight ? m_nExtraHeight : 0);
    int height = kRowHeight + (row == m_nHighlight ? m_nExtraHeight : 0);
    return RECT{2, top, client.right - 2, top + height};
}

int CInnerList::RowAt(POINT point) const
{
    RECT client = GetClientRect();
    // Points on the 2-pixel border belong to no row.
    InflateRect(&client, -2, -2);
    if (!PtInRect(&client, point)) return -1;
    for (int row = 0; row < GetRowCount(); ++row) {
        RECT rect = RowRect(row);
        if (point.y >= rect.top && point.y < rect.bottom) return row;
    }
    return -1;
}

RECT CInnerList::DeleteButtonRect() const
{
    if (m_nHighlight < 0 || !m_bDeleteButtons) return RECT{};
    RECT row = RowRect(m_nHighlight);
    RECT client = GetClientRect();
    int height = m_DeleteImage.GetHeight();
    // The button sits 9 pixels from the right edge, centred in the highlighted row. An empty
    // rectangle means there is no button.
    int left = client.right - m_nDeleteFrameWidth - 9;
    int top = row.top + (row.bottom - row.top - height) / 2;
    return RECT{left, top, left + m_nDeleteFrameWidth, top + height};
}

bool CInnerList::OverDeleteButton(POINT point) const
{
    RECT button = DeleteButtonRect();
    return m_bDeleteButtons && RowAt(point) == m_nHighlight && PtInRect(&button, point);
}

void CInnerList::Close(UINT msg, int row, POINT client)
{
    HWND owner = m_hOwnerBox;
    POINT screen = client;
    ClientToScreen(m_hWnd, &screen);
    // The screen point is computed while the window still exists, and the capture is released
    // before the owner is told. A deletion is sent with only the row, while a choice also carries
    // the screen point.
    ReleaseCapture();
    // The list's window goes before the box hears of a deletion, and after it
    // has taken a chosen row.
    if (msg == WM_LIST_DELETE) {
        DestroyWindow();
        ::SendMessageA(owner, msg, WPARAM(row), 0);
        return;
    }
    ::SendMessageA(owner, msg, WPARAM(row), MAKELPARAM(screen.x, screen.y));
    DestroyWindow();
}

void CInnerList::OnMouseMove(POINT point)
{
    RECT client = GetClientRect();
    m_bInside = PtInRect(&client, point) != 0;
    if (!m_bMoved) {
        m_bMoved = true;
        return;
    }
    // While the button is held, the highlight stays where the press left it.
    if (m_nButtonState == 2) return;
    int row = RowAt(point);
    SetHighlight(row);  // none outside the rows
    int state = OverDeleteButton(point) ? 1 : 0;
    if (state != m_nDeleteState) {
        m_nDeleteState = state;
        Invalidate();
    }
}

void CInnerList::OnButtonDown(POINT point)
{
    int row = RowAt(point);
    // Since the mouse is captured, a press outside every row, even outside the list, closes it
    // with row -1.
    if (row < 0) return Close(WM_LIST_CHOSEN, -1, point);
    m_nButtonState = 2;
    // A press on the delete button records its row, so the release can check that it is the same
    // one.
    if (row == m_nHighlight && OverDeleteButton(point)) {
        m_nDeleteState = 2;
        m_nDeletePressedRow = row;
        Invalidate();
    }
}

void CInnerList::OnButtonUp(POINT point)
{
    int row = RowAt(point);
    int pressedRow = m_nDeletePressedRow;
    m_nButtonState = 0;
    m_nDeletePressedRow = -1;
    // A release on the highlighted row closes the list. It is a deletion only when the press was
    // on this row's button and the pointer is still over it; otherwise it is a choice.
    if (row >= 0 && row == m_nHighlight) {
        if (m_bDeleteButtons && pressedRow == row && OverDeleteButton(point)) return Close(WM_LIST_DELETE, row, point);
        return Close(WM_LIST_CHOSEN, row, point);
    }
    // A release anywhere else keeps the list open and moves the highlight to the row under the
    // pointer, if there is one.
    m_nDeleteState = 0;
    if (row >= 0) SetHighlight(row);
    Invalidate();
}

LRESULT CInnerList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_MOUSEACTIVATE:
        // Clicks never activate the list.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(point);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(point);
        return 0;
    case WM_CANCELMODE: {
        // When the system takes the mouse away, the list closes as if nothing were chosen, at the
        // pointer's current place.
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(m_hWnd, &cursor);
        Close(WM_LIST_CHOSEN, -1, cursor);
        return 0;
    }
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CInnerList::OnPaint()
{
    PaintFramedBox(m_hWnd, m_Style.background, m_Style.border, [this](CDC& dc, const RECT& client) {
        dc.SetBkMode(TRANSPARENT);
        HGDIOBJ oldFont = dc.SelectObject(m_hNormalFont);
        for (int row = 0; row < GetRowCount(); ++row) {
            RECT rect = RowRect(row);
            bool highlighted = row == m_nHighlight;
            if (highlighted) dc.FillSolidRect(rect, m_Style.highlightBack);
            dc.SetTextColor(highlighted ? m_Style.highlightText : m_Style.text);
            // The highlighted font is used only when delete buttons are shown.
            dc.SelectObject(highlighted && m_bDeleteButtons ? m_hHighlightFont : m_hNormalFont);
            // The text keeps 8-pixel margins, ends in an ellipsis when too long, and shows & as
            // written.
            dc.DrawText(m_Rows[size_t(row)].szText, RECT{8, rect.top, client.right - 8, rect.bottom},
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (highlighted && m_bDeleteButtons && !m_DeleteImage.IsNull()) {
                RECT button = DeleteButtonRect();
                m_DeleteImage.Draw(dc.m_hDC, button.left, button.top, m_nDeleteFrameWidth, m_DeleteImage.GetHeight(),
                                   m_nDeleteState * m_nDeleteFrameWidth, 0);
            }
        }
        dc.SelectObject(oldFont);
    });
}
