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
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return true;
}

void CSkinListCtrl::SkinHeader()
{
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

bool CSkinListCtrl::OnReflectedNotify(NMHDR* header, LRESULT* result)
{
    if (header->code != NM_CUSTOMDRAW) return false;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    bool selected = draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
                    SendMessage(LVM_GETITEMSTATE, draw->nmcd.dwItemSpec, LVIS_SELECTED) != 0;
    return AnswerSkinCustomDraw(draw->nmcd, selected, draw->clrText, draw->clrTextBk, result);
}

bool CSkinListCtrl::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_DRAWITEM) return false;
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
    int columns = header != nullptr ? int(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    for (int column = 0; column < columns; ++column) {
        RECT cell{};
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        if (!SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&cell))) continue;
        if (column == 0 && columns > 1) {
            RECT next{};
            next.top = 1;
            next.left = LVIR_BOUNDS;
            if (SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&next))) cell.right = next.left;
        }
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
        if ((GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) PaintSkinBorder(m_hWnd, false);
        return result;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
