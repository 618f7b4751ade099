/*
 * Wraps the system list view. Creating or attaching also hooks the view's header into a
 * CSkinHeaderCtrl, and when the list has a client edge the skin's border is painted after the
 * system's non-client paint. Notifications come back reflected from the parent: column clicks go
 * to OnColumnClick, custom draw is answered by AnswerSkinCustomDraw with the row's selection, and
 * WM_DRAWITEM for owner-drawn lists goes to DrawItem. The remaining methods are thin wrappers over
 * the list's own messages and turn null texts into empty ones.
 */
#include "SkinListCtrl.h"
#include "DC.h"
#include "SkinEdit.h"
#include "SkinPaint.h"
#include "SkinUi.h"

#include <commctrl.h>

bool CSkinListCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    if (!CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, id))
        return false;
    SkinHeader();
    return true;
}

bool CSkinListCtrl::Attach(HWND list)
{
    if (!SubclassWindow(list)) return false;
    SkinHeader();
    // RDW_FRAME makes the attached list repaint its border, so the skin border shows without
    // waiting for the next non-client paint.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return true;
}

void CSkinListCtrl::SkinHeader()
{
    // The list may answer no header, and then no header is skinned.
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header != nullptr) m_header.Attach(header);
}

COLORREF CSkinListCtrl::RowBackColour(bool selected) const
{
    return selected ? SkinSelectionBack() : COLORREF(SendMessage(LVM_GETTEXTBKCOLOR));
}

COLORREF CSkinListCtrl::RowTextColour(bool selected) const
{
    return selected ? SkinSelectionText() : COLORREF(SendMessage(LVM_GETTEXTCOLOR));
}

DWORD CSkinListCtrl::AddExtendedStyle(DWORD styles)
{
    // The mask equals the styles, so only these bits are turned on and all others keep their
    // state; the answer is the previous extended style.
    return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, styles, styles));
}

int CSkinListCtrl::InsertColumn(int column, const char* heading, int width, int format)
{
    LVCOLUMNA lv{};
    lv.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    lv.fmt = format;
    lv.cx = width;
    // A null heading becomes an empty one.
    lv.pszText = const_cast<char*>(heading != nullptr ? heading : "");
    lv.iSubItem = column;
    return int(SendMessage(LVM_INSERTCOLUMNA, WPARAM(column), LPARAM(&lv)));
}

int CSkinListCtrl::InsertItem(int row, const char* text, int image)
{
    LVITEMA lv{};
    // Without LVIF_IMAGE the control ignores iImage, so an image of -1 shows no picture.
    lv.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    lv.iItem = row;
    lv.pszText = const_cast<char*>(text != nullptr ? text : "");
    lv.iImage = image;
    return int(SendMessage(LVM_INSERTITEMA, 0, LPARAM(&lv)));
}

bool CSkinListCtrl::SetItemText(int row, int column, const char* text)
{
    LVITEMA lv{};
    lv.iSubItem = column;
    lv.pszText = const_cast<char*>(text != nullptr ? text : "");
    return SendMessage(LVM_SETITEMTEXTA, WPARAM(row), LPARAM(&lv)) != 0;
}

std::string CSkinListCtrl::GetItemText(int row, int column) const
{
    // The list answers the length it copied; a full buffer may hide more.
    std::string text(256, '\0');
    for (;;) {
        LVITEMA lv{};
        lv.iSubItem = column;
        lv.pszText = text.data();
        lv.cchTextMax = int(text.size());
        size_t got = size_t(SendMessage(LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&lv)));
        // The answer is the count copied without the terminator, so it is at most size - 1, and
        // only a shorter answer proves the text is whole. With 256 bytes and a 300-character text,
        // the first answer is 255, the buffer doubles to 512, and the second answer of 300 ends
        // the loop.
        if (got + 1 < text.size()) {
            text.resize(got);
            return text;
        }
        text.assign(text.size() * 2, '\0');
    }
}

bool CSkinListCtrl::SetItemData(int row, LPARAM data)
{
    LVITEMA lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = row;
    lv.lParam = data;
    return SendMessage(LVM_SETITEMA, 0, LPARAM(&lv)) != 0;
}

LPARAM CSkinListCtrl::GetItemData(int row) const
{
    LVITEMA lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = row;
    // A row that can't be read gives 0, the same as a row whose data is 0.
    return SendMessage(LVM_GETITEMA, 0, LPARAM(&lv)) != 0 ? lv.lParam : 0;
}

int CSkinListCtrl::GetItemCount() const
{
    return int(SendMessage(LVM_GETITEMCOUNT));
}

bool CSkinListCtrl::DeleteItem(int row)
{
    return SendMessage(LVM_DELETEITEM, WPARAM(row)) != 0;
}

int CSkinListCtrl::GetSelectedItem() const
{
    // Starting from -1 finds the first selected row; in a multi-selection list only that first one
    // is answered.
    return int(SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

bool CSkinListCtrl::SelectItem(int row)
{
    if (row < 0 || row >= GetItemCount()) return false;
    LVITEMA lv{};
    lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Only this row's state changes, so in a multi-selection list the other selected rows stay
    // selected.
    lv.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(LVM_SETITEMSTATE, WPARAM(row), LPARAM(&lv));
    SendMessage(LVM_SETSELECTIONMARK, 0, row);
    SendMessage(LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    return true;
}

bool CSkinListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM data)
{
    // LVM_SORTITEMS takes the caller's data in wParam and the comparison in lParam, the reverse of
    // this method's order; the comparison receives each row's item data.
    return SendMessage(LVM_SORTITEMS, WPARAM(data), reinterpret_cast<LPARAM>(compare)) != 0;
}

int CSkinListCtrl::FindItem(const char* text, int after, bool partial) const
{
    LVFINDINFOA find{};
    find.flags = LVFI_STRING | (partial ? LVFI_PARTIAL : 0);
    find.psz = text != nullptr ? text : "";
    return int(SendMessage(LVM_FINDITEMA, WPARAM(after), LPARAM(&find)));
}

HIMAGELIST CSkinListCtrl::SetImageList(HIMAGELIST images, int kind)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, WPARAM(kind), LPARAM(images)));
}

bool CSkinListCtrl::OnReflectedNotify(NMHDR* header, LRESULT* result)
{
    // A column click is answered by OnColumnClick, and false leaves it for the parent.
    if (header->code == LVN_COLUMNCLICK) return OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    if (header->code != NM_CUSTOMDRAW) return false;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    // Selection is queried only at the item prepaint stage; every other stage passes false.
    bool selected = draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
                    SendMessage(LVM_GETITEMSTATE, draw->nmcd.dwItemSpec, LVIS_SELECTED) != 0;
    return AnswerSkinCustomDraw(draw->nmcd, selected, draw->clrText, draw->clrTextBk, result);
}

bool CSkinListCtrl::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_DRAWITEM) return false;
    // Answering TRUE tells the parent's WM_DRAWITEM that the row has been drawn.
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void CSkinListCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    HDC dc = item->hDC;
    int row = int(item->itemID);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    CDC(dc).FillSolidRect(item->rcItem, RowBackColour(selected));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RowTextColour(selected));
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
    HWND header = m_header.m_hWnd != nullptr ? m_header.m_hWnd : reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // Without a header the row is drawn as one column.
    int columns = header != nullptr ? int(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    for (int column = 0; column < columns; ++column) {
        RECT cell{};
        // LVM_GETSUBITEMRECT reads the column from top and the part from left before it fills in
        // the rectangle.
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        if (!SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&cell))) continue;
        // For column 0, LVIR_BOUNDS spans the whole row, so the cell is cut at column 1's left
        // edge; with columns at 0..120 and 120..200, the first cell ends at 120.
        if (column == 0 && columns > 1) {
            RECT next{};
            next.top = 1;
            next.left = LVIR_BOUNDS;
            if (SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&next))) cell.right = next.left;
        }
        // Texts longer than 259 characters are cut here.
        char text[260] = "";
        LVITEMA lv{};
        lv.mask = LVIF_TEXT | LVIF_IMAGE;
        lv.iItem = row;
        lv.iSubItem = column;
        lv.pszText = text;
        lv.cchTextMax = sizeof(text);
        lv.iImage = -1;
        SendMessage(LVM_GETITEMA, 0, LPARAM(&lv));
        int left = cell.left + 4;
        if (images != nullptr && lv.iImage >= 0) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(images, &cx, &cy);
            // The picture is centred vertically: a 16-pixel icon in a row from 0 to 20 is drawn at
            // y 2, and the text starts 2 pixels after its right edge.
            ImageList_Draw(images, lv.iImage, dc, left, (cell.top + cell.bottom - cy) / 2, ILD_TRANSPARENT);
            left += cx + 2;
        }
        RECT label{left, cell.top, cell.right - 4, cell.bottom};
        DrawTextA(dc, text, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

LRESULT CSkinListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCPAINT) {
        LRESULT result = Default(msg, wParam, lParam);
        // The border is skinned only when the list has a client edge; an attached list without one
        // keeps the system frame.
        if ((GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) PaintSkinBorder(m_hWnd, false);
        return result;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
