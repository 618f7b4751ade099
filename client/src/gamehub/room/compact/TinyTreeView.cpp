/*
 * Keeps the compact tree in step with a server list, through the sink calls Insert, Update and
 * Delete. Each node's parameter holds its CListItem pointer. When DrawingStale is set and the
 * window exists, the first change starts a burst: m_bInBurst is set and the hook is called once.
 * For the rest of the burst, rooms to insert wait in m_Deferred, updates are marked stale and real
 * tree edits turn drawing off. FlushDrawing then makes what waits, writes what is stale and draws
 * once. m_SiblingOrder keeps rooms under each parent in wSortID order, and clicks are forwarded to
 * ITreeCtrlSink.
 */
#include "TinyTreeView.h"

#include "ListKind.h"
#include "ListServer.h"
#include "SkinAttribute.h"
#include "TinyTreeText.h"

#include <commctrl.h>

#include <cstring>

namespace {

constexpr int kItemHeight = 21;
constexpr COLORREF kBackColor = 0xF9F4F4, kTextColor = 0x642B1E, kLineColor = 0x99A8AC;
// Pixels of this colour in the bitmap are passed as the image list's mask colour.
constexpr COLORREF kImageKey = RGB(255, 0, 255);

}  // namespace

LRESULT CTinyTreeView::TreeCall(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    // Before the window exists, every tree message yields 0, which callers read as failure or no
    // node.
    return m_hWnd != nullptr ? ::SendMessageA(m_hWnd, msg, wParam, lParam) : 0;
}

bool CTinyTreeView::InitTreeView(ITreeCtrlSink* sink)
{
    m_pITreeCtrlSink = sink;
    // The sink is kept even when there is no window yet, but the styling and image list then wait
    // for a later call.
    if (m_hWnd == nullptr) return true;
    TreeCall(TVM_SETITEMHEIGHT, kItemHeight);
    TreeCall(TVM_SETBKCOLOR, 0, kBackColor);
    TreeCall(TVM_SETTEXTCOLOR, 0, kTextColor);
    TreeCall(TVM_SETLINECOLOR, 0, kLineColor);
    // The tree styles are ORed onto the window's existing style rather than replacing it.
    SetWindowLongPtrA(m_hWnd, GWL_STYLE,
                      GetWindowLongPtrA(m_hWnd, GWL_STYLE) | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_INFOTIP |
                          TVS_FULLROWSELECT);
    // The image list is created only while it has no handle, so a repeated InitTreeView reuses it.
    // If the bitmap file fails to load, the list stays empty and is still attached.
    if (m_ImageList.GetSafeHandle() == nullptr && m_ImageList.Create(16, 16, 16, 4)) {
        std::string file = CSkinAttribute::ResourcePath("\\GameTree\\GameList2.bmp");
        if (auto bitmap = HBITMAP(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
            m_ImageList.Add(bitmap, kImageKey);
            DeleteObject(bitmap);
        }
    }
    TreeCall(TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(m_ImageList.GetSafeHandle()));
    return true;
}

CListItem* CTinyTreeView::GetNodeItem(HTREEITEM node) const
{
    if (node == nullptr) return nullptr;
    TVITEMA item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = node;
    // A failed TVM_GETITEM, or a node inserted without an item (InsertChildNode), gives a null
    // item.
    return TreeCall(TVM_GETITEMA, 0, LPARAM(&item)) ? reinterpret_cast<CListItem*>(item.lParam) : nullptr;
}

HTREEITEM CTinyTreeView::InsertNode(HTREEITEM parent, HTREEITEM after, const char* text, int image, CListItem* item)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    // The same image is used for selected and unselected states, so selecting a node keeps its
    // icon.
    insert.item.iSelectedImage = image;
    insert.item.lParam = reinterpret_cast<LPARAM>(item);
    return reinterpret_cast<HTREEITEM>(TreeCall(TVM_INSERTITEMA, 0, LPARAM(&insert)));
}

void CTinyTreeView::SetNode(HTREEITEM node, const char* text, int image)
{
    // A node that already shows it is left alone: a game's count that a
    // burst changed and changed back draws nothing.
    char shown[kTinyTextSize] = "";
    TVITEMA current{};
    current.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    current.hItem = node;
    current.pszText = shown;
    current.cchTextMax = sizeof(shown);
    // If reading the node fails, the write goes ahead. A node is rewritten only when its text or
    // either image differs.
    if (TreeCall(TVM_GETITEMA, 0, LPARAM(&current)) && current.iImage == image && current.iSelectedImage == image &&
        std::strcmp(shown, text) == 0)
        return;
    // Drawing is held only here, once a visible change is certain.
    HoldDrawing();
    TVITEMA item{};
    item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = node;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    item.iSelectedImage = image;
    TreeCall(TVM_SETITEMA, 0, LPARAM(&item));
}

bool CTinyTreeView::InsertListItem(CListItem* item, bool insertFirst)
{
    if (item == nullptr || m_hWnd == nullptr) return false;
    // A room may go again before anyone could see it: its node waits for
    // the refresh. (Kinds, few and first, take their place at once.)
    if (JoinBurst() && item->GetItemGenre() == ItemGenre_Server) {
        m_Deferred.Defer(item);
        return true;
    }
    // No burst, or a kind: the node is made now.
    return MakeNode(item, insertFirst);
}

bool CTinyTreeView::MakeNode(CListItem* item, bool insertFirst)
{
    // Called before the insert, so a burst's first real tree edit turns drawing off.
    HoldDrawing();
    char text[kTinyTextSize];
    HTREEITEM node = nullptr;
    if (item->GetItemGenre() == ItemGenre_Kind) {
        FormatTinyKindText(*static_cast<CListKind*>(item)->GetItemRecord(), text, sizeof(text));
        // Kinds go at the root, at the front when insertFirst is set and at the end otherwise.
        node = InsertNode(TVI_ROOT, insertFirst ? TVI_FIRST : TVI_LAST, text, TINY_IMAGE_GAME, item);
    } else if (item->GetItemGenre() == ItemGenre_Server) {
        const tagGameServerItem& room = *static_cast<CListServer*>(item)->GetItemRecord();
        CListItem* kind = item->GetParentItem();
        // A room whose kind has no node yet falls back to the root.
        HTREEITEM parent = kind != nullptr && kind->GetTreeItem() != nullptr ? kind->GetTreeItem() : TVI_ROOT;
        FormatTinyRoomText(room, text, sizeof(text));
        HTREEITEM after = TVI_LAST;
        // When the sort order names a node this room must precede, the room goes after that node's
        // previous sibling, or first when there is none. Otherwise it goes last.
        if (HTREEITEM before = m_SiblingOrder.FindInsertBefore(parent, room.wSortID)) {
            auto previous = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_PREVIOUS, LPARAM(before)));
            after = previous != nullptr ? previous : TVI_FIRST;
        }
        node = InsertNode(parent, after, text, TinyRoomImage(room, m_wCurrentServerID), item);
        // The sort order learns of the node only when the insert succeeded.
        if (node != nullptr) m_SiblingOrder.Inserted(parent, room.wSortID, node);
    }
    // Items that are neither kinds nor servers get no node and return false.
    if (node == nullptr) return false;
    item->SetTreeItem(node);
    return true;
}

bool CTinyTreeView::UpdateListItem(CListItem* item)
{
    if (item == nullptr) return false;
    if (!JoinBurst()) return WriteNode(item);
    // Written once, when the refresh comes (a room's node writes its game's
    // too), after the nodes that wait are made: what a node shows once it
    // was redrawn differs from what it is made with (a text-only entry).
    if (item->GetTreeItem() == nullptr && !m_Deferred.IsDeferred(item)) return false;
    m_Deferred.MarkStale(item);
    return true;
}

bool CTinyTreeView::WriteNode(CListItem* item)
{
    // Items without a node are ignored, so stale items whose deferred node failed to be made are
    // skipped quietly.
    if (item == nullptr || item->GetTreeItem() == nullptr) return false;
    char text[kTinyTextSize];
    if (item->GetItemGenre() == ItemGenre_Kind) {
        FormatTinyKindText(*static_cast<CListKind*>(item)->GetItemRecord(), text, sizeof(text));
        SetNode(item->GetTreeItem(), text, TINY_IMAGE_GAME);
        return true;
    }
    if (item->GetItemGenre() != ItemGenre_Server) return false;
    const tagGameServerItem& room = *static_cast<CListServer*>(item)->GetItemRecord();
    // The update text is used here, not the insert text, so a text-only entry changes its look on
    // its first rewrite.
    FormatTinyRoomUpdateText(room, text, sizeof(text));
    SetNode(item->GetTreeItem(), text, TinyRoomUpdateImage(room, m_wCurrentServerID));
    // The kind's count follows its rooms': the list keeps their sum in the
    // kind's record (CTinyListServer), so no walk over the kind's rooms here.
    auto* kind = static_cast<CListKind*>(item->GetParentItem());
    // A room whose parent is missing, or is not a kind, updates only itself.
    if (kind == nullptr || kind->GetItemGenre() != ItemGenre_Kind) return true;
    if (kind->GetTreeItem() != nullptr) {
        FormatTinyKindText(*kind->GetItemRecord(), text, sizeof(text));
        SetNode(kind->GetTreeItem(), text, TINY_IMAGE_GAME);
    }
    return true;
}

bool CTinyTreeView::DeleteListItem(CListItem* item)
{
    if (item == nullptr) return false;
    // A room that goes before its node was made costs the tree nothing.
    if (m_Deferred.Forget(item) || item->GetTreeItem() == nullptr) return false;
    // A deletion joins, or starts, the burst, and holds drawing like any real edit.
    JoinBurst();
    HoldDrawing();
    bool deleted = DeleteNode(item->GetTreeItem());
    // The item loses its node handle even if the delete message failed.
    item->SetTreeItem(nullptr);
    return deleted;
}

bool CTinyTreeView::ExpandListItem(CListItem* item, bool expand)
{
    // A kind opens on its rooms: theirs are made first.
    MakeDeferredNodes();
    // This runs after the waiting nodes are made, so a kind whose rooms were deferred can still be
    // expanded onto them.
    if (item == nullptr || item->GetTreeItem() == nullptr) return false;
    HoldDrawing();
    return TreeCall(TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(item->GetTreeItem())) != 0;
}

void CTinyTreeView::SetRedraw(bool redraw)
{
    // The burst's hold outlasts a change's own: the flush draws the tree
    // (and a hidden tree has nothing to draw before it).
    if (m_bInBurst) return;
    TreeCall(WM_SETREDRAW, redraw ? TRUE : FALSE);
    // Turning drawing back on also invalidates and erases the whole client area.
    if (redraw && m_hWnd != nullptr) InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CTinyTreeView::JoinBurst()
{
    if (m_bInBurst) return true;
    // Without the hook or a window, nothing is deferred and every change is applied at once.
    if (!DrawingStale || m_hWnd == nullptr) return false;
    // The flag is set before the hook runs, so any change the hook causes sees the burst as
    // already joined.
    m_bInBurst = true;
    DrawingStale();
    return true;
}

void CTinyTreeView::HoldDrawing()
{
    // A hidden tree (a match room's) stays hidden: turning drawing on again
    // would show it.
    if (!m_bInBurst || m_bDrawingHeld || m_hWnd == nullptr || (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE) == 0)
        return;
    TreeCall(WM_SETREDRAW, FALSE);
    m_bDrawingHeld = true;
}

void CTinyTreeView::MakeDeferredNodes()
{
    // Deferred rooms are made before the stale writes, so a room inserted and then updated in one
    // burst is created and then rewritten. Each deferred room is made with insertFirst false; its
    // place still comes from the sort order.
    for (CListItem* item : m_Deferred.TakeDeferred()) MakeNode(item, false);
    for (CListItem* item : m_Deferred.TakeStale()) WriteNode(item);
}

void CTinyTreeView::FlushDrawing()
{
    if (!m_bInBurst) return;
    // This runs while m_bInBurst is still true, so the inserts it makes can still hold drawing
    // before the flag is cleared.
    MakeDeferredNodes();
    m_bInBurst = false;
    if (!m_bDrawingHeld) return;
    m_bDrawingHeld = false;
    // Without a window, the held flag is still cleared so the next burst can hold again.
    if (m_hWnd == nullptr) return;
    TreeCall(WM_SETREDRAW, TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

bool CTinyTreeView::DeleteNode(HTREEITEM node)
{
    if (node == nullptr || m_hWnd == nullptr) return false;
    CListItem* item = GetNodeItem(node);
    if (item != nullptr && item->GetItemGenre() == ItemGenre_Server) {
        // A room's node leaves the sort order under its parent. The next sibling is passed along
        // only when it is a room with the same wSortID; otherwise null is passed.
        WORD sortId = static_cast<CListServer*>(item)->GetItemRecord()->wSortID;
        auto parent = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_PARENT, LPARAM(node)));
        auto next = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(node)));
        CListItem* nextItem = GetNodeItem(next);
        bool same = nextItem != nullptr && nextItem->GetItemGenre() == ItemGenre_Server &&
                    static_cast<CListServer*>(nextItem)->GetItemRecord()->wSortID == sortId;
        // A top-level node reports a null parent and is keyed as TVI_ROOT, as MakeNode does.
        m_SiblingOrder.Removed(parent != nullptr ? parent : TVI_ROOT, sortId, node, same ? next : nullptr);
    } else {
        // A kind's node takes its rooms' nodes with it.
        m_SiblingOrder.ForgetParent(node);
    }
    // Deleting a node in the control also removes its child nodes.
    return TreeCall(TVM_DELETEITEM, 0, LPARAM(node)) != 0;
}

bool CTinyTreeView::HasChildNode(HTREEITEM node)
{
    // Waiting rooms are made first, so a kind whose rooms are all deferred does not report itself
    // as empty.
    MakeDeferredNodes();
    return TreeCall(TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(node)) != 0;
}

HTREEITEM CTinyTreeView::InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage)
{
    // A null text becomes an empty label. These nodes carry no item, so GetNodeItem returns null
    // for them.
    HTREEITEM node = InsertNode(parent, TVI_LAST, text != nullptr ? text : "", image, nullptr);
    // The selected image is set with a second message only when it differs from the normal one.
    if (node != nullptr && selectedImage != image) {
        TVITEMA item{};
        item.mask = TVIF_HANDLE | TVIF_SELECTEDIMAGE;
        item.hItem = node;
        item.iSelectedImage = selectedImage;
        TreeCall(TVM_SETITEMA, 0, LPARAM(&item));
    }
    return node;
}

HTREEITEM CTinyTreeView::NodeUnderCursor() const
{
    TVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(m_hWnd, &hit.pt);
    // A point outside every node gives null, which RaiseClick passes on as it is.
    return reinterpret_cast<HTREEITEM>(TreeCall(TVM_HITTEST, 0, LPARAM(&hit)));
}

void CTinyTreeView::RaiseClick(bool (ITreeCtrlSink::*event)(CListItem*, HTREEITEM, CSkinTreeCtrl*))
{
    HTREEITEM node = NodeUnderCursor();
    CListItem* item = nullptr;
    if (node != nullptr) {
        // The clicked node is selected before the sink hears of it.
        TreeCall(TVM_SELECTITEM, TVGN_CARET, LPARAM(node));
        item = GetNodeItem(node);
    }
    // The sink is told even when the click hit no node, with a null item and node.
    if (m_pITreeCtrlSink != nullptr) (m_pITreeCtrlSink->*event)(item, node, this);
}

bool CTinyTreeView::OnReflectedNotify(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case NM_CLICK: RaiseClick(&ITreeCtrlSink::OnTreeLeftClick); break;
    case NM_RCLICK: RaiseClick(&ITreeCtrlSink::OnTreeRightClick); break;
    case NM_DBLCLK: RaiseClick(&ITreeCtrlSink::OnTreeDoubleClick); break;
    // Both the ANSI and wide forms of the expanding notification are handled.
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW: {
        // The node is in the same place in both forms of the notification.
        HTREEITEM node = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem;
        if (m_pITreeCtrlSink != nullptr) m_pITreeCtrlSink->OnTreeItemExpanding(GetNodeItem(node), node, this);
        *result = FALSE;
        return true;
    }
    // Every other notification goes to the skinned base tree.
    default: return CSkinTreeCtrl::OnReflectedNotify(header, result);
    }
    *result = 0;
    return true;
}
