/*
 * Skins a system tree view. Create makes one with a client edge, and Attach subclasses an existing
 * one and repaints its frame. Reflected custom-draw notifications recolour the hot row's text and
 * then go to the shared skin answer. WM_NCPAINT lets the system draw its frame first and then
 * paints the skin border over it.
 */
#include "SkinTreeCtrl.h"
#include "SkinEdit.h"
#include "SkinPaint.h"
#include "SkinUi.h"

#include <commctrl.h>

bool CSkinTreeCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinTreeCtrl::Attach(HWND tree)
{
    if (!SubclassWindow(tree)) return false;
    // RDW_FRAME includes the non-client area, so the skin border shows at once rather than at the
    // next frame change.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return true;
}

bool CSkinTreeCtrl::OnReflectedNotify(NMHDR* header, LRESULT* result)
{
    // Other notifications answer false and stay with the caller.
    if (header->code != NM_CUSTOMDRAW) return false;
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    bool selected = (draw->nmcd.uItemState & CDIS_SELECTED) != 0;
    // The hot node (not selected) in the skin's frame colour.
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && !selected && (draw->nmcd.uItemState & CDIS_HOT) != 0)
        draw->clrText = GetSkinColor(2, 1);
    return AnswerSkinCustomDraw(draw->nmcd, selected, draw->clrText, draw->clrTextBk, result);
}

LRESULT CSkinTreeCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCPAINT) {
        // The default border is painted first, so the skin border drawn after it covers it; the
        // skin border is drawn only while the window keeps WS_EX_CLIENTEDGE.
        LRESULT result = Default(msg, wParam, lParam);
        if ((GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) PaintSkinBorder(m_hWnd, false);
        return result;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
