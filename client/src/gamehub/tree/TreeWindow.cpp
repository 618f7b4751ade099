/*
 * Drives a tree-view control through its HWND with TreeView messages; with no window attached,
 * each call does nothing and returns false or null.
 */
#include "TreeWindow.h"

#include <commctrl.h>

void CTreeWindow::SetRedraw(bool redraw)
{
    if (m_hWnd != nullptr) SendMessageA(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
}

bool CTreeWindow::DeleteNode(HTREEITEM node)
{
    return m_hWnd != nullptr && node != nullptr && SendMessageA(m_hWnd, TVM_DELETEITEM, 0, LPARAM(node)) != 0;
}

bool CTreeWindow::HasChildNode(HTREEITEM node)
{
    // TVGN_CHILD yields the first child's handle, or zero when the node has none.
    return m_hWnd != nullptr && SendMessageA(m_hWnd, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(node)) != 0;
}

HTREEITEM CTreeWindow::InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage)
{
    if (m_hWnd == nullptr) return nullptr;
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    // TVI_LAST puts each new node after its existing siblings.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.lParam = 0;  // no list item behind it
    return reinterpret_cast<HTREEITEM>(SendMessageA(m_hWnd, TVM_INSERTITEMA, 0, LPARAM(&insert)));
}
