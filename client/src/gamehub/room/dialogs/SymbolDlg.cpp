/*
 * Runs the sign picker. The room calls AddSignItem for its signs before the dialog shows.
 * OnInitDialog walks the user's data block against that map and fills the list. The list's
 * notifications and OK then set the chosen sign number that the room reads afterwards.
 */
#include "SymbolDlg.h"

#include "RoomTemplateIds.h"
#include "RoomUserRecord.h"
#include "SkinUi.h"

namespace {

constexpr int kListTop = 38, kListSide = 10, kListRows = 10;

}  // namespace

CSymbolDlg::CSymbolDlg(const tagRoomUserRecord& user, CImageList* signs, HWND parent)
    : CSkinDialog(IDD_SYMBOL, parent), m_User(user), m_pSigns(signs)
{
}

void CSymbolDlg::AddSignItem(const tagSignItem* sign)
{
    // The map is read only in OnInitDialog, so signs must be added before the dialog runs; a later
    // sign with the same key replaces the earlier one.
    if (sign != nullptr) m_SignMap[SignItemKey(*sign)] = sign;
}

BOOL CSymbolDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("选择标志");
    RECT client = GetClientRect();
    // Ten 22-pixel rows make the list 220 pixels high, starting 38 pixels down and inset 10 on
    // both sides.
    const RECT list{client.left + kListSide, kListTop, client.right - kListSide,
                    kListTop + kListRows * CSymbolListModel::kDefaultRowHeight};
    m_SymbolCtrl.Create(list, m_hWnd, kListId);
    m_SymbolCtrl.SetImageList(m_pSigns);
    const tagSignRows rows = WalkSignBlock(m_User.cbDataBlock, sizeof(m_User.cbDataBlock), m_User.wSignID, m_SignMap);
    // The control keeps the rows' items; the map holds the room's signs,
    // which outlive the dialog.
    for (const tagSignRow& row : rows.Rows)
        m_SymbolCtrl.AddItem(row.nImageIndex, row.strName.c_str(), const_cast<tagSignItem*>(row.pSign));
    // Stays -1 only when there are no rows, which leaves the list without a selection.
    if (rows.nSelected >= 0) {
        m_SymbolCtrl.SetCurSel(rows.nSelected);
        m_SymbolCtrl.EnsureVisible(rows.nSelected);
    }
    return TRUE;
}

WORD CSymbolDlg::SignOfRow(int row) const
{
    const tagSignItem* sign = const_cast<CSymbolCtrl&>(m_SymbolCtrl).GetItemData(row);
    // A row without an item, including -1, gives 0, which callers treat as no choice.
    return sign != nullptr ? sign->wSignID : 0;
}

bool CSymbolDlg::OnNotify(NMHDR* header, LRESULT* result)
{
    // Notifications from any other control go to the base dialog.
    if (header->idFrom != kListId) return CSkinDialog::OnNotify(header, result);
    const auto* notify = reinterpret_cast<const NMSYMBOLCTRL*>(header);
    if (header->code == UINT(CSymbolListModel::kNotify30Click)) {
        // A click on a row without a sign keeps the earlier choice.
        if (WORD sign = SignOfRow(notify->nRow)) m_wChosen = sign;
        return true;
    }
    if (header->code == UINT(CSymbolListModel::kNotify31DoubleClick)) {
        if (WORD sign = SignOfRow(notify->nRow)) {
            m_wChosen = sign;
            // The dialog closes only when the double click hit a sign.
            EndDialog(IDOK);
        }
        return true;
    }
    return false;
}

void CSymbolDlg::OnOK()
{
    // OK takes the selected row, even one chosen before any click.
    if (WORD sign = SignOfRow(m_SymbolCtrl.GetCurSel())) m_wChosen = sign;
    CSkinDialog::OnOK();
}

void CSymbolDlg::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    // The frame can be drawn before the list window exists.
    if (m_SymbolCtrl.GetSafeHwnd() == nullptr) return;
    RECT frame = m_SymbolCtrl.GetWindowRect();
    // Screen to dialog coordinates, then grown by 1 pixel, so the border sits just outside the
    // list.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    InflateRect(&frame, 1, 1);
    HBRUSH brush = CreateSolidBrush(GetSkinColor(2, 1));
    FrameRect(dc->GetSafeHdc(), &frame, brush);
    DeleteObject(brush);
}
