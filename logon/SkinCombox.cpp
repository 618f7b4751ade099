/*
 * A skinned combo box built from a child edit, an item store and a drop-down list window that
 * exists only while dropped. The box forwards text messages to the edit, takes the edit's and
 * list's notices as private messages and turns them into selection changes, which it reports to
 * its parent as WM_COMMAND with CBN_SELECTION. The drop button has states 0 normal, 1 hot and 2
 * pressed, each drawn as one frame of a strip picture. m_bSelecting and m_bProgramText let changes
 * made by the program be told apart from typing.
 */
#include "SkinCombox.h"

#include "FramedPaint.h"
#include "LogonIds.h"
#include "Object.h"

#include "WindowsX.h"

CSkinCombox::CSkinCombox()
{
    // A refused registration throws, so no box is built without its class.
    if (!RegisterWndClass(kSkinComboxClass, CS_PARENTDC, HBRUSH(GetStockObject(WHITE_BRUSH)),
                          LoadCursorA(nullptr, IDC_ARROW)))
        throw CResourceException();
}

CSkinCombox::~CSkinCombox()
{
    // The list is a window of its own, so it is ended separately, and before the box.
    if (m_List.IsWindow()) m_List.DestroyWindow();
    if (IsWindow()) DestroyWindow();
}

bool CSkinCombox::CreateBox(HWND parent, int x, int y, UINT id, const tagComboStyle& style)
{
    m_Style = style;
    m_Items.SetUnique(style.uniqueItems);
    // On failure nothing after this is set up and false comes back.
    if (!CreateEx(0, kSkinComboxClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, style.width, style.height,
                  parent, id))
        return false;
    m_DropImage.LoadFromFile(style.dropPicture);
    // The picture holds four frames side by side: a 64-pixel-wide strip gives 16-pixel frames.
    m_nFrameWidth = m_DropImage.GetWidth() / 4;
    m_nFrameHeight = m_DropImage.GetHeight();
    m_EditFont.CreateFont(14, "宋体");
    // The edit sits inside the style's margins and stops short of the drop button.
    RECT inner{style.left, style.top, style.width - m_nFrameWidth - style.right, style.height - style.bottom};
    if (!m_Edit.CreateEdit(m_hWnd, inner, IDC_COMBO_EDIT, 0)) return false;
    m_Edit.SetColours(style.text, style.background);
    m_Edit.SendMessage(WM_SETFONT, WPARAM(HFONT(m_EditFont)), TRUE);
    m_ListFont.CreateFont(14, "宋体");
    m_ListLargeFont.CreateFont(18, "宋体");
    tagListStyle list{style.background, style.border, style.text};
    list.deletePicture = style.deletePicture;
    m_List.SetListStyle(list, m_ListFont, m_ListLargeFont);
    // Read-only disables the edit and hides the list's delete buttons, so the items cannot be
    // typed over or removed.
    if (style.readOnly) {
        ::EnableWindow(m_Edit.m_hWnd, FALSE);
        m_List.SetDeleteButtons(false);
    }
    return true;
}

void CSkinCombox::NotifyParent(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageA(parent, msg, wParam, lParam);
}

void CSkinCombox::SetEditText(const char* text)
{
    // While m_bSelecting is set, OnEditChange ignores the edit's notice, so a selected item's text
    // does not rerun the lookup; restoring the old value keeps nested calls correct.
    bool selecting = m_bSelecting;
    m_bSelecting = true;
    m_Edit.SetWindowText(text);
    m_bSelecting = selecting;
}

int CSkinCombox::SetCurSel(int index)
{
    const ListItem* item = m_Items.GetItem(index);
    // An index with no item gives -1 and an empty edit; the parent is told in both cases.
    m_nCurSel = item != nullptr ? index : -1;
    m_Edit.m_bPlaceholder = false;
    SetEditText(item != nullptr ? item->szText : "");
    if (item != nullptr) m_Edit.SendMessage(EM_SETSEL, 0, -1);
    NotifyParent(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELECTION), LPARAM(m_hWnd));
    return m_nCurSel;
}

void CSkinCombox::SetText(const char* text)
{
    m_Edit.m_bPlaceholder = false;
    // Unlike SetEditText, the change notice still runs, so the selection follows the text, but
    // WM_EDIT_CHANGE is not sent to the parent.
    m_bProgramText = true;
    m_Edit.SetWindowText(text);
    m_bProgramText = false;
}

void CSkinCombox::SetEditFocus()
{
    ::SetFocus(m_Edit.m_hWnd);
    m_Edit.SendMessage(EM_SETSEL, 0, -1);
}

void CSkinCombox::RemovePlaceholder()
{
    if (!m_Edit.m_bPlaceholder) return;
    m_Edit.m_bPlaceholder = false;
    SetEditText("");
}

void CSkinCombox::ShowPlaceholder()
{
    m_Edit.m_bPlaceholder = true;
    SetEditText(kAccountPlaceholder);
}

RECT CSkinCombox::DropButtonRect() const
{
    RECT client = GetClientRect();
    int left = client.right - m_nFrameWidth - 2;
    // Centred vertically, 2 pixels from the right: a 100 by 24 client with 16 by 16 frames gives a
    // button at left 82, top 4.
    int top = (client.bottom - m_nFrameHeight) / 2;
    return RECT{left, top, left + m_nFrameWidth, top + m_nFrameHeight};
}

void CSkinCombox::SetButtonState(int state)
{
    // Repaints only the button's area, and only when the state really changes.
    if (state == m_nButtonState) return;
    m_nButtonState = state;
    RECT button = DropButtonRect();
    InvalidateRect(m_hWnd, &button, FALSE);
}

void CSkinCombox::FollowPointer(POINT screen)
{
    ScreenToClient(m_hWnd, &screen);
    RECT button = DropButtonRect();
    SetButtonState(PtInRect(&button, screen) ? 1 : 0);
}

void CSkinCombox::OnMouseMove(POINT point)
{
    if (!m_bTracking) {
        // Tracking is asked for once; WM_MOUSELEAVE clears m_bTracking so the next move asks
        // again.
        TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) != FALSE;
    }
    // The pressed state is not undone by moving the pointer.
    if (m_nButtonState == 2) return;
    RECT button = DropButtonRect();
    SetButtonState(PtInRect(&button, point) ? 1 : 0);
}

void CSkinCombox::OnButtonDown()
{
    if (!m_Style.readOnly) ::SetFocus(m_Edit.m_hWnd);
    // Drops only when the pointer is over the button (hot state); a press elsewhere only focuses
    // the edit.
    if (m_nButtonState != 1) return;
    DropDown();
    SetButtonState(2);
}

void CSkinCombox::DropDown()
{
    // An open list is left alone, so its rows are not added twice.
    if (m_List.IsWindow()) return;
    for (int i = 0; i < m_Items.GetCount(); ++i) m_List.AddRow(m_Items.GetItem(i)->szText, m_Items.GetItem(i)->szSecond);
    m_List.Drop(m_hWnd, GetWindowRect());
}

void CSkinCombox::CloseList()
{
    if (m_List.IsWindow()) m_List.DestroyWindow();
}

bool CSkinCombox::OnEnterKey()
{
    // False tells the caller the Enter key was not used.
    if (!m_List.IsWindow()) return false;
    int row = m_List.GetHighlight();
    POINT cursor;
    GetCursorPos(&cursor);
    CloseList();
    OnListChosen(row, cursor);
    return true;
}

void CSkinCombox::OnListChosen(int row, POINT screen)
{
    FollowPointer(screen);
    // Row -1 (no highlight) only updates the button.
    if (row != -1) SetCurSel(row);
}

void CSkinCombox::OnListDelete(int row)
{
    m_Items.RemoveItem(row);
    // The row before takes the selection; deleting row 0 selects the new row 0, or -1 when no item
    // is left.
    SetCurSel(row == 0 ? 0 : row - 1);
    SetButtonState(0);
}

void CSkinCombox::OnEditChange()
{
    if (m_bSelecting) return;
    ::GetWindowTextA(m_Edit.m_hWnd, m_szText, sizeof(m_szText));
    m_nCurSel = m_Items.FindItem(m_szText);
    NotifyParent(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELECTION), LPARAM(m_hWnd));
    // Typing is the user's edit: the parent may have to forget what the
    // program had filled in.
    if (!m_bProgramText) NotifyParent(WM_EDIT_CHANGE, WPARAM(GetDlgCtrlID()), LPARAM(m_hWnd));
}

void CSkinCombox::OnEditSetFocus()
{
    if (m_Style.readOnly) return;
    // The placeholder goes away on focus; real text is selected whole instead.
    if (m_Edit.m_bPlaceholder) RemovePlaceholder();
    else m_Edit.SendMessage(EM_SETSEL, 0, -1);
}

void CSkinCombox::OnEditKillFocus()
{
    // Focus leaving closes a dropped list, and the button then shows where the pointer is now.
    if (m_List.IsWindow()) {
        CloseList();
        POINT cursor;
        GetCursorPos(&cursor);
        FollowPointer(cursor);
    }
    if (!m_Style.readOnly && m_Edit.GetWindowText().empty()) ShowPlaceholder();
}

void CSkinCombox::OnArrowKey(WPARAM key)
{
    if (!m_List.IsWindow()) DropDown();
    // An empty list has no row to take; the typed text stays.
    if (m_List.GetRowCount() == 0) return;
    // Up and Down move the highlight by one and other keys leave it; moving above row 0 wraps to a
    // huge unsigned value and is refused. The edit then shows the highlighted row.
    int row = m_List.GetHighlight() + (key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0);
    if (unsigned(row) < unsigned(m_List.GetRowCount())) m_List.SetHighlight(row);
    m_List.Invalidate();
    SetCurSel(m_List.GetHighlight());
}

LRESULT CSkinCombox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Messages the edit takes over through ForwardText are answered there and go no further.
    if (m_Edit.ForwardText(msg, wParam, lParam, &result)) return result;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return 0;
    case WM_MOUSELEAVE:
        m_bTracking = false;
        // Only the hot state is reset on leaving; a pressed button stays pressed.
        if (m_nButtonState == 1) SetButtonState(0);
        return 0;
    case WM_MOUSEHOVER:
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown();
        return 0;
    case WM_LIST_CHOSEN:
        // lParam carries screen coordinates here, because FollowPointer converts them to client
        // ones.
        OnListChosen(int(wParam), point);
        return 0;
    case WM_LIST_DELETE:
        OnListDelete(int(wParam));
        return 0;
    case WM_EDIT_CHANGE:
        OnEditChange();
        return 0;
    case WM_EDIT_SETFOCUS:
        OnEditSetFocus();
        return 0;
    case WM_EDIT_KILLFOCUS:
        OnEditKillFocus();
        return 0;
    case WM_EDIT_ARROWKEY:
        OnArrowKey(wParam);
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CSkinCombox::OnPaint()
{
    PaintFramedBox(m_hWnd, m_Style.background, m_Style.border, [this](CDC& dc, const RECT&) {
        if (m_DropImage.IsNull()) return;
        RECT button = DropButtonRect();
        // The source x is the state times the frame width, so state 2 draws the third frame.
        m_DropImage.Draw(dc.m_hDC, button.left, button.top, m_nFrameWidth, m_nFrameHeight,
                         m_nButtonState * m_nFrameWidth, 0);
    });
}
