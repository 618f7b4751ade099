/*
 * Draws the server list as an owner-painted tree control with three levels: the hall (Inside),
 * games (Kind) and rooms (Server). The model adds, updates, deletes and expands items through the
 * sink methods. During a burst, merged rooms wait in m_Deferred and updates are marked stale. Both
 * are applied when the burst timer fires or when a call needs the tree whole, such as an expand or
 * a child check. Games and rooms are placed among their siblings by sort id through
 * m_SiblingOrder. Painting, hover, the enter button and the control's notifications are handled
 * here and passed on to ITreeCtrlSink.
 */
#include "ServerListView.h"

#include "BoundedText.h"
#include "DC.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListServer.h"
#include "ModuleFolders.h"
#include "PlainName.h"
#include "ServerListManager.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WindowsX.h"

#include <cstring>

#ifndef LOAD_LIBRARY_AS_IMAGE_RESOURCE
// The value is the flag LoadLibraryEx takes; it is defined here only when the headers in use lack
// it.
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#endif

namespace {

// Magenta is the transparent key for GameList.bmp, the game logos and enter.png. COLORREF literals
// are in 0x00BBGGRR form.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kHallOuter = 0xFFD778, kHallInner = 0xF3C455;
constexpr COLORREF kSelectedFill = 0x93E9FF, kSelectedFrame = 0x15BAFF;
constexpr COLORREF kRedName = 0x0000C3, kCountColor = 0x828282;
// Icons are square, and the same size places the icon to the left of the label in DrawRow.
constexpr int kImageSize = 18;

// The sort id a node with an item is ordered by among its siblings.
bool SortIdOf(const CListItem* item, WORD* sortId)
{
    // Only games and rooms have a sort id. Null items, hall nodes and placeholders give false, and
    // DeleteNode then skips the sibling-order bookkeeping for them.
    if (item == nullptr) return false;
    if (item->GetItemGenre() == ItemGenre_Kind) {
        *sortId = static_cast<const CListKind*>(item)->GetItemRecord()->wSortID;
        return true;
    }
    if (item->GetItemGenre() == ItemGenre_Server) {
        *sortId = static_cast<const CListServer*>(item)->GetItemRecord()->wSortID;
        return true;
    }
    return false;
}

RECT ToRect(const tagTreeRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// The call goes to the control's default procedure, not back through WindowProc. Default is
// non-const, hence the cast.
LRESULT CServerListView::TreeCall(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    // Straight to the control: the view's own calls need no dispatch of the
    // window object (a look-up of the window's binding each time).
    return const_cast<CServerListView*>(this)->Default(msg, wParam, lParam);
}

bool CServerListView::GetNodeRect(HTREEITEM node, bool label, RECT* rect) const
{
    // TVM_GETITEMRECT takes the node handle in the first bytes of the RECT it fills. wParam TRUE
    // asks for the label only, FALSE for the whole row.
    std::memcpy(rect, &node, sizeof(node));
    return node != nullptr && TreeCall(TVM_GETITEMRECT, label ? TRUE : FALSE, LPARAM(rect)) != 0;
}

CServerListView::~CServerListView()
{
    // The window goes before the fonts and pictures it paints with.
    DropWindow();
}

bool CServerListView::InitTreeView(ITreeCtrlSink* sink, CServerListManager* manager)
{
    TreeCall(TVM_SETITEMHEIGHT, kTreeItemHeight);
    TreeCall(TVM_SETBKCOLOR, 0, LPARAM(RGB(255, 255, 255)));
    TreeCall(TVM_SETLINECOLOR, 0, LPARAM(0));
    TreeCall(TVM_SETTEXTCOLOR, 0, LPARAM(kTreeTextColor));
    // Fonts, the image list and the images are created only once, so calling this again just
    // rebinds the sink and manager and reapplies the styles.
    if (m_FontHall.GetSafeHandle() == nullptr) {
        m_FontHall.CreateFont(13, "微软雅黑", FW_NORMAL);
        m_FontKind.CreateFont(14, "微软雅黑", FW_MEDIUM);
        m_FontItem.CreateFont(12, "微软雅黑", FW_NORMAL);
    }
    m_pITreeCtrlSink = sink;
    m_pServerListManager = manager;
    LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    // The lines at the root are dropped, and expand buttons, info tips and full-row selection are
    // added.
    style = (style & ~LONG_PTR(TVS_LINESATROOT)) | TVS_HASBUTTONS | TVS_INFOTIP | TVS_FULLROWSELECT;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, style);
    if (m_ImageList.GetSafeHandle() == nullptr && m_ImageList.Create(kImageSize, kImageSize, 16, 16)) {
        std::string list = CSkinAttribute::ResourcePath("\\GameTree\\GameList.bmp");
        if (auto bitmap = HBITMAP(LoadImageA(nullptr, list.c_str(), IMAGE_BITMAP, 0, 0,
                                             LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
            m_ImageList.Add(bitmap, kKey);
            DeleteObject(bitmap);
        }
        // The list is attached even if GameList.bmp failed to load, so game logos added later
        // still have a list to go into.
        TreeCall(TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(m_ImageList.GetSafeHandle()));
    }
    if (m_ImageExpand.IsNull()) m_ImageExpand.LoadFromFile(CSkinAttribute::ResourcePath("\\GameTree\\Expand.png").c_str());
    if (m_ImageEnter.IsNull() &&
        m_ImageEnter.LoadFromFile(CSkinAttribute::ResourcePath("\\GameTree\\enter.png").c_str())) {
        AttachSkinImage(&m_ImageEnter, kKey, 0);
        // enter.png holds two frames side by side, so one frame is half the width; for example, 40
        // px wide gives 20 px frames. DrawRow draws the second frame.
        m_nEnterWidth = m_ImageEnter.GetWidth() / 2;
        m_nEnterHeight = m_ImageEnter.GetHeight();
    }
    return true;
}

bool CServerListView::IsNodeExpanded(HTREEITEM node) const
{
    return node != nullptr && (UINT(TreeCall(TVM_GETITEMSTATE, WPARAM(node), TVIS_EXPANDED)) & TVIS_EXPANDED) != 0;
}

CListItem* CServerListView::GetNodeItem(HTREEITEM node) const
{
    if (node == nullptr) return nullptr;
    TVITEMA item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = node;
    // lParam is the CListItem pointer InsertNode stored. Placeholder nodes from InsertChildNode
    // hold null.
    if (!TreeCall(TVM_GETITEMA, 0, LPARAM(&item))) return nullptr;
    return reinterpret_cast<CListItem*>(item.lParam);
}

HTREEITEM CServerListView::GetItemUnderCursor() const
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    TVHITTESTINFO hit{point, 0, nullptr};
    // Click notifications carry no point, so the node is found from the current cursor position.
    return reinterpret_cast<HTREEITEM>(TreeCall(TVM_HITTEST, 0, LPARAM(&hit)));
}

bool CServerListView::GetEnterButtonRect(HTREEITEM node, RECT* rect) const
{
    CListItem* item = GetNodeItem(node);
    // Only room rows have an enter button.
    if (item == nullptr || item->GetItemGenre() != ItemGenre_Server) return false;
    RECT row{};
    if (!GetNodeRect(node, false, &row)) return false;
    *rect = ToRect(EnterButtonRect({row.left, row.top, row.right, row.bottom}, m_nEnterWidth, m_nEnterHeight));
    return true;
}

HTREEITEM CServerListView::HitTest(POINT point, UINT* flags) const
{
    TVHITTESTINFO hit{point, 0, nullptr};
    auto node = reinterpret_cast<HTREEITEM>(TreeCall(TVM_HITTEST, 0, LPARAM(&hit)));
    UINT code = hit.flags;
    RECT enter;
    // A hit on the enter button replaces the control's TVHT flags entirely, so callers compare the
    // result for equality with kHitEnterButton.
    if (node != nullptr && GetEnterButtonRect(node, &enter) && PtInRect(&enter, point)) code = kHitEnterButton;
    if (flags != nullptr) *flags = code;
    return node;
}

// ---------------------------------------------------------------------------
// The model's sink

HTREEITEM CServerListView::InsertNode(HTREEITEM parent, HTREEITEM after, const std::string& text, int image,
                                      CListItem* item, bool childCallback)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.lParam = reinterpret_cast<LPARAM>(item);
    if (childCallback) {
        insert.item.mask |= TVIF_CHILDREN;
        // With I_CHILDRENCALLBACK the control asks through TVN_GETDISPINFO whether the node has
        // children, so a game gets its button before it has any rooms.
        insert.item.cChildren = I_CHILDRENCALLBACK;
    }
    return reinterpret_cast<HTREEITEM>(TreeCall(TVM_INSERTITEMA, 0, LPARAM(&insert)));
}

HTREEITEM CServerListView::InsertSorted(HTREEITEM parent, WORD sortId, const std::string& text, int image,
                                        CListItem* item, bool childCallback)
{
    HTREEITEM after = TVI_LAST;
    // The control can only insert after a node. The sibling to go in front of is therefore turned
    // into its previous sibling, or into TVI_FIRST when it is the first child. With no such
    // sibling the node goes last.
    if (HTREEITEM before = m_SiblingOrder.FindInsertBefore(parent, sortId)) {
        auto previous = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_PREVIOUS, LPARAM(before)));
        after = previous != nullptr ? previous : TVI_FIRST;
    }
    HTREEITEM node = InsertNode(parent, after, text, image, item, childCallback);
    // The position is recorded only for a node that was actually made.
    if (node != nullptr) m_SiblingOrder.Inserted(parent, sortId, node);
    return node;
}

void CServerListView::PrepareKindText(CListKind* kind)
{
    FormatKindDisplayText(*kind->GetItemRecord(), kind->GetDisplayBuffer(), 32);
}

bool CServerListView::InsertListItem(CListItem* item, bool insertFirst)
{
    if (item == nullptr || m_hWnd == nullptr) return false;
    // A room a room's server adds may go again before anyone could see it.
    if (item->GetItemGenre() == ItemGenre_Server && static_cast<CListServer*>(item)->IsMerged() && JoinBurst()) {
        m_Deferred.Defer(item);
        return true;
    }
    return MakeNode(item, insertFirst);
}

bool CServerListView::MakeNode(CListItem* item, bool insertFirst)
{
    CListItem* parentItem = item->GetParentItem();
    // A parent item that has no node yet places the item at the root.
    HTREEITEM parent = parentItem != nullptr && parentItem->GetTreeItem() != nullptr ? parentItem->GetTreeItem()
                                                                                      : TVI_ROOT;
    HTREEITEM node = nullptr;
    switch (item->GetItemGenre()) {
    case ItemGenre_Kind: {
        // Games always go under the hall, whatever their parent. With no hall yet, nothing is
        // inserted and false is returned.
        if (m_hHallItem == nullptr) return false;
        auto* kind = static_cast<CListKind*>(item);
        const tagGameKindItem* record = kind->GetItemRecord();
        // Flag 1 is what DrawRow reads to paint the game's name in red.
        if (record->wKindFlags & KIND_FLAG_RED_NAME) kind->SetItemFlag(1);
        PrepareKindText(kind);
        node = InsertSorted(m_hHallItem, record->wSortID, std::string(FieldText(record->szKindName)),
                            GetKindImage(*record), item, (record->wKindFlags & KIND_FLAG_SHOW_ONLINE) != 0);
        break;
    }
    case ItemGenre_Server: {
        const tagGameServerItem* record = static_cast<CListServer*>(item)->GetItemRecord();
        char text[128];
        // A text-only room shows its name alone. Other rooms get formatted text, which includes
        // the online count when m_bShowOnline is set.
        if (record->wServerID == SERVER_ID_TEXT_ONLY)
            CopyGbkText(text, sizeof(text), FieldText(record->szServerName));
        else
            FormatRoomText(*record, m_bShowOnline, text, sizeof(text));
        // The room type kept in the item flag picks the tag that DrawRow draws in front of the
        // name.
        item->SetItemFlag(record->wRoomType);
        node = InsertSorted(parent, record->wSortID, text, RoomImage(*record), item, false);
        break;
    }
    case ItemGenre_Inside: {
        const tagGameInsideItem* record = static_cast<CListInside*>(item)->GetItemRecord();
        // Hall nodes are placed by insertFirst, not by sort id, so m_SiblingOrder holds no record
        // of them. The first one made becomes the hall.
        node = InsertNode(parent, insertFirst ? TVI_FIRST : TVI_LAST, std::string(FieldText(record->szDisplayName)),
                          int(record->dwImageIndex), item, false);
        if (node != nullptr && m_hHallItem == nullptr) m_hHallItem = node;
        break;
    }
    default: return false;
    }
    if (node == nullptr) return false;
    // WriteNode, DeleteListItem and ExpandListItem all find the node through this.
    item->SetTreeItem(node);
    return true;
}

void CServerListView::SetNodeText(HTREEITEM node, const std::string& text)
{
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = node;
    item.pszText = const_cast<char*>(text.c_str());
    TreeCall(TVM_SETITEMA, 0, LPARAM(&item));
}

void CServerListView::SetNodeImage(HTREEITEM node, int image)
{
    TVITEMA item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = node;
    item.iImage = image;
    item.iSelectedImage = image;
    TreeCall(TVM_SETITEMA, 0, LPARAM(&item));
}

bool CServerListView::UpdateListItem(CListItem* item)
{
    if (item == nullptr) return false;
    // Outside a burst the node is written at once.
    if (!m_bInBurst) return WriteNode(item);
    // An item that has neither a node nor a place in the waiting list has nothing to update.
    if (item->GetTreeItem() == nullptr && !m_Deferred.IsDeferred(item)) return false;
    // What the model reads of it now (a game's count, the text beside it)
    // is set at once; the node is written at the burst's end, after the
    // nodes that wait are made.
    if (item->GetItemGenre() == ItemGenre_Kind) PrepareKindText(static_cast<CListKind*>(item));
    if (item->GetItemGenre() == ItemGenre_Server)
        if (CListKind* kind = static_cast<CListServer*>(item)->GetKindItem()) {
            kind->GetItemRecord()->dwOnLineCount = kind->GetRoomOnlineSum();
            PrepareKindText(kind);
        }
    // Marked items are written at the flush, after the waiting nodes are made, so a room that was
    // waiting has its node by then.
    m_Deferred.MarkStale(item);
    return true;
}

bool CServerListView::WriteNode(CListItem* item)
{
    if (item == nullptr || item->GetTreeItem() == nullptr) return false;
    HTREEITEM node = item->GetTreeItem();
    switch (item->GetItemGenre()) {
    case ItemGenre_Kind: {
        auto* kind = static_cast<CListKind*>(item);
        // The image is looked up again, which may load the game's logo the first time.
        SetNodeImage(node, GetKindImage(*kind->GetItemRecord()));
        PrepareKindText(kind);
        // The node's text is the bare game name; DrawRow draws the count beside it from the
        // display text.
        SetNodeText(node, std::string(FieldText(kind->GetItemRecord()->szKindName)));
        break;
    }
    case ItemGenre_Server: {
        auto* server = static_cast<CListServer*>(item);
        const tagGameServerItem* record = server->GetItemRecord();
        char text[128];
        if (record->wServerID == SERVER_ID_TEXT_ONLY)
            CopyGbkText(text, sizeof(text), FieldText(record->szServerName));
        else
            FormatRoomText(*record, m_bShowOnline, text, sizeof(text));
        SetNodeText(node, text);
        CListKind* kind = server->GetKindItem();
        if (kind == nullptr) break;
        // The sum the list keeps: a walk over the game's rooms for each room
        // of an online update would cost a burst of them the square.
        kind->GetItemRecord()->dwOnLineCount = kind->GetRoomOnlineSum();
        // The count beside the game's name follows the sum it shows.
        PrepareKindText(kind);
        if (kind->GetTreeItem() != nullptr)
            SetNodeText(kind->GetTreeItem(), std::string(FieldText(kind->GetItemRecord()->szKindName)));
        break;
    }
    case ItemGenre_Inside:
        SetNodeText(node, std::string(FieldText(static_cast<CListInside*>(item)->GetItemRecord()->szDisplayName)));
        break;
    default: return false;
    }
    return true;
}

bool CServerListView::DeleteListItem(CListItem* item)
{
    // A room that goes before its node was made costs the tree nothing.
    if (item == nullptr || m_Deferred.Forget(item) || item->GetTreeItem() == nullptr) return false;
    HTREEITEM node = item->GetTreeItem();
    // The item loses its node before the node goes, so no later call uses the dead handle.
    item->SetTreeItem(nullptr);
    return DeleteNode(node);
}

bool CServerListView::ResetListItem(CListItem* item)
{
    // The hall is forgotten whatever item is reset, so games inserted afterwards fail until a new
    // hall node is made.
    m_hHallItem = nullptr;
    return DeleteListItem(item);
}

bool CServerListView::ExpandListItem(CListItem* item, bool expand)
{
    // A game opens on its rooms: theirs are made first.
    FlushNodes();
    if (item == nullptr || item->GetTreeItem() == nullptr) return false;
    return TreeCall(TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(item->GetTreeItem())) != 0;
}

// ---------------------------------------------------------------------------
// The tree window the model drives

void CServerListView::SetRedraw(bool redraw)
{
    ::SendMessageA(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
    // WM_SETREDRAW TRUE does not repaint by itself; Invalidate shows the changes made while
    // drawing was off.
    if (redraw) Invalidate();
}

// Walks the subtree depth first. Each descendant's item loses its node, each parent's sibling
// records are dropped, and the hover is cleared if it points inside. The node itself is left for
// DeleteNode.
void CServerListView::ForgetSubtree(HTREEITEM node)
{
    m_SiblingOrder.ForgetParent(node);
    for (auto child = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(node)));
         child != nullptr; child = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(child)))) {
        if (CListItem* item = GetNodeItem(child)) item->SetTreeItem(nullptr);
        if (child == m_hHoverItem) m_hHoverItem = nullptr;
        ForgetSubtree(child);
    }
}

bool CServerListView::DeleteNode(HTREEITEM node)
{
    if (node == nullptr || m_hWnd == nullptr) return false;
    // Its children go with it: their items lose their nodes, so that none is
    // deleted twice.
    ForgetSubtree(node);
    WORD sortId = 0;
    if (SortIdOf(GetNodeItem(node), &sortId)) {
        // A root node has no parent handle, so TVI_ROOT is used instead, matching the key
        // InsertSorted recorded it under.
        auto parent = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_PARENT, LPARAM(node)));
        auto next = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(node)));
        WORD nextSort = 0;
        // The next sibling is handed over only when it shares the deleted node's sort id;
        // otherwise null is passed.
        bool same = next != nullptr && SortIdOf(GetNodeItem(next), &nextSort) && nextSort == sortId;
        m_SiblingOrder.Removed(parent != nullptr ? parent : TVI_ROOT, sortId, node, same ? next : nullptr);
    }
    // Both handles are cleared so that neither outlives the node.
    if (node == m_hHallItem) m_hHallItem = nullptr;
    if (node == m_hHoverItem) m_hHoverItem = nullptr;
    return TreeCall(TVM_DELETEITEM, 0, LPARAM(node)) != 0;
}

bool CServerListView::HasChildNode(HTREEITEM node)
{
    // The plaza gives a game without rooms a placeholder: rooms that wait
    // count.
    FlushNodes();
    return TreeCall(TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(node)) != 0;
}

HTREEITEM CServerListView::InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage)
{
    // Placeholder nodes carry no item, and GetNodeItem returns null for them.
    HTREEITEM node = InsertNode(parent, TVI_LAST, text != nullptr ? text : "", image, nullptr, false);
    // The selected image is set separately only when it differs from the normal one.
    if (node != nullptr && selectedImage != image) {
        TVITEMA item{};
        item.mask = TVIF_SELECTEDIMAGE | TVIF_HANDLE;
        item.hItem = node;
        item.iSelectedImage = selectedImage;
        TreeCall(TVM_SETITEMA, 0, LPARAM(&item));
    }
    return node;
}

bool CServerListView::JoinBurst()
{
    if (m_bInBurst) return true;
    // The timer starts with the first deferral and is not restarted by later ones, so a burst
    // lasts at most kBurstDelayMilliseconds. If SetTimer fails, no burst begins and the caller
    // does its work at once.
    if (m_hWnd == nullptr || ::SetTimer(m_hWnd, kBurstTimerId, kBurstDelayMilliseconds, nullptr) == 0) return false;
    m_bInBurst = true;
    return true;
}

void CServerListView::FlushNodes()
{
    if (!m_bInBurst) return;
    // The flag is cleared first, so any update that arrives while flushing is written directly
    // instead of waiting again.
    m_bInBurst = false;
    if (m_hWnd != nullptr) ::KillTimer(m_hWnd, kBurstTimerId);
    // Waiting rooms are made first, each at its sorted place, and then stale items are written, so
    // the writes find their nodes.
    for (CListItem* item : m_Deferred.TakeDeferred()) MakeNode(item, false);
    for (CListItem* item : m_Deferred.TakeStale()) WriteNode(item);
}

// ---------------------------------------------------------------------------
// Logos

int CServerListView::GetKindImage(const tagGameKindItem& kind)
{
    // A fixed image wins. Otherwise the logo cache is searched by kind id, compared as a WORD, and
    // only then is the module read.
    int fixed = FixedKindImage(kind);
    if (fixed >= 0) return fixed;
    for (int i = 0; i < m_LogoImages.GetCount(); ++i)
        if (WORD(m_LogoImages[i].dwKindID) == kind.wKindID) return int(m_LogoImages[i].dwImageIndex);
    return LoadKindLogo(kind);
}

int CServerListView::LoadKindLogo(const tagGameKindItem& kind)
{
    // The module named by the server is read for its picture only: a plain
    // name in the program folder, mapped as data, never run.
    std::string module(FieldText(kind.szModuleName));
    if (!IsPlainName(module)) return TREE_IMAGE_NO_MODULE;
    // The module is looked for only in the program folder.
    std::string path = ProgramFolder() + "\\" + module;
    HMODULE library = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (library == nullptr) return TREE_IMAGE_NO_MODULE;
    int index = -1;
    // The logo is the module's bitmap resource named GAME_LOGO.
    if (auto logo = HBITMAP(LoadImageA(library, "GAME_LOGO", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        index = m_ImageList.Add(logo, kKey);
        DeleteObject(logo);
    }
    FreeLibrary(library);
    // An index of 0 or below, including -1 when the bitmap did not load, is returned as
    // TREE_IMAGE_EMPTY and not cached.
    if (index <= 0) return TREE_IMAGE_EMPTY;
    m_LogoImages.Add(ImgReource{kind.wKindID, DWORD(index)});
    return index;
}

// ---------------------------------------------------------------------------
// Painting

void CServerListView::InvalidateNode(HTREEITEM node)
{
    RECT row{};
    // A null or unplaced node has no rectangle, so nothing is invalidated. No erase is asked for,
    // since DrawRows fills the background itself.
    if (GetNodeRect(node, false, &row)) InvalidateRect(m_hWnd, &row, FALSE);
}

void CServerListView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(m_hWnd, &paint);
    {
        // The inner scope ends the buffer DC before EndPaint releases the target.
        CBufferDC dc(target, paint.rcPaint);
        DrawRows(dc.m_hDC, paint.rcPaint);
    }
    EndPaint(m_hWnd, &paint);
}

void CServerListView::DrawRows(HDC dc, const RECT& clip)
{
    auto background = COLORREF(TreeCall(TVM_GETBKCOLOR));
    // CLR_NONE means the control has no colour of its own, and then white is used.
    CDC(dc).FillSolidRect(clip, background == CLR_NONE ? RGB(255, 255, 255) : background);
    SetBkMode(dc, TRANSPARENT);
    // Only the visible rows the clip covers are drawn, however long the list.
    tagRowRange rows = PaintRowRange(clip.top, clip.bottom, kTreeItemHeight);
    auto node = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    // Rows are counted from the first visible node. The walk stops after row nLast and draws only
    // from row nFirst on, so rows above and below the clip cost no drawing.
    for (int row = 0; node != nullptr && row <= rows.nLast; ++row) {
        if (row >= rows.nFirst) DrawRow(dc, node);
        node = reinterpret_cast<HTREEITEM>(TreeCall(TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, LPARAM(node)));
    }
}

void CServerListView::DrawRow(HDC dc, HTREEITEM node)
{
    // Text longer than the 260-byte buffer is cut by the control.
    char text[260] = {};
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_CHILDREN | TVIF_PARAM | TVIF_HANDLE;
    item.hItem = node;
    item.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    if (!TreeCall(TVM_GETITEMA, 0, LPARAM(&item))) return;
    RECT row{}, label{};
    // The row rectangle spans the whole width, while the label rectangle gives the indent at which
    // icon, button and text are placed.
    if (!GetNodeRect(node, false, &row) || !GetNodeRect(node, true, &label)) return;
    auto* listItem = reinterpret_cast<CListItem*>(item.lParam);
    CDC draw(dc);
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

    // A hall row is a two-tone band with white text in the hall font. It draws no icon, button or
    // hover.
    if (listItem != nullptr && listItem->GetItemGenre() == ItemGenre_Inside) {
        draw.FillSolidRect(row, kHallOuter);
        RECT inner{row.left + 1, row.top + 2, row.right - 1, row.bottom - 2};
        draw.FillSolidRect(inner, kHallInner);
        HGDIOBJ old = SelectObject(dc, m_FontHall);
        SetTextColor(dc, RGB(255, 255, 255));
        RECT textRect{row.left + 5, row.top, row.right, row.bottom};
        draw.DrawText(text, textRect, line | DT_WORD_ELLIPSIS);
        SelectObject(dc, old);
        return;
    }

    // Selection takes priority over hover.
    if (item.state & TVIS_SELECTED) {
        draw.FillSolidRect(row, kSelectedFill);
        draw.FrameRect(row, kSelectedFrame);
    } else if (node == m_hHoverItem) {
        draw.FillSolidRect(row, GetSkinColor(1, 7));
    }

    RECT textRect{row.left + label.left, label.top, label.right, label.bottom};
    int middle = (row.top + row.bottom) / 2;
    if (item.iImage >= 0 && m_ImageList.GetSafeHandle() != nullptr) {
        // The icon sits 4 px left of the label, centred vertically. A node with no icon has its
        // text moved 20 px left into the icon's place.
        m_ImageList.Draw(dc, item.iImage, {row.left + label.left - kImageSize - 4, middle - kImageSize / 2});
    } else {
        textRect.left -= 20;
    }
    if ((item.cChildren != 0) && !m_ImageExpand.IsNull()) {
        int frame = m_ImageExpand.GetWidth() / 2, height = m_ImageExpand.GetHeight();
        bool expanded = (item.state & TVIS_EXPANDED) != 0;
        // The expand image has two frames: the first is drawn when collapsed, the second when
        // expanded. It sits 24 px further left than the icon.
        m_ImageExpand.Draw(dc, row.left + label.left - frame - 24, middle - height / 2, frame, height,
                           expanded ? frame : 0, 0);
    }

    const COLORREF ink = COLORREF(TreeCall(TVM_GETTEXTCOLOR));
    HGDIOBJ oldFont = SelectObject(dc, m_FontItem);
    if (listItem == nullptr) {
        SetTextColor(dc, ink);
        draw.DrawText(text, textRect, line);
    } else if (listItem->GetItemGenre() == ItemGenre_Kind) {
        auto* kind = static_cast<CListKind*>(listItem);
        std::string name(FieldText(kind->GetItemRecord()->szKindName));
        SelectObject(dc, m_FontKind);
        SetTextColor(dc, kind->GetItemFlag() == 1 ? kRedName : ink);
        RECT nameRect = textRect;
        // The game name's rectangle is widened by 50 px so that a bold name is not cut at the
        // label's width.
        nameRect.right += 50;
        draw.DrawText(name.c_str(), nameRect, line);
        if (kind->IsOnlineShown()) {
            SelectObject(dc, m_FontItem);
            SetTextColor(dc, kCountColor);
            RECT countRect = textRect;
            // The count's offset is estimated from the name's byte length at 7 px per byte plus 7.
            // For example, an 8-byte name puts the count 63 px to the right.
            int shift = int(name.size()) * 7 + 7;
            OffsetRect(&countRect, shift, 0);
            draw.DrawText(kind->GetDisplayText(), countRect, line);
        }
    } else if (listItem->GetItemGenre() == ItemGenre_Server) {
        tagRoomTypeTag tag = GetRoomTypeTag(listItem->GetItemFlag());
        if (tag.pszTag != nullptr) {
            SetTextColor(dc, tag.crColor);
            draw.DrawText(tag.pszTag, textRect, line);
        }
        RECT nameRect = textRect;
        nameRect.right = row.right;
        // The room name is drawn after the type tag, indented by kRoomTextIndent, and ends in an
        // ellipsis at the row's right edge.
        OffsetRect(&nameRect, kRoomTextIndent, 0);
        SetTextColor(dc, ink);
        draw.DrawText(text, nameRect, line | DT_END_ELLIPSIS);
        RECT enter;
        // The enter button shows only on the hovered room row.
        if (node == m_hHoverItem && !m_ImageEnter.IsNull() && GetEnterButtonRect(node, &enter))
            m_ImageEnter.Draw(dc, enter.left, enter.top, m_nEnterWidth, m_nEnterHeight, m_nEnterWidth, 0);
    } else {
        SetTextColor(dc, ink);
        draw.DrawText(text, textRect, line);
    }
    SelectObject(dc, oldFont);
}

// ---------------------------------------------------------------------------
// Mouse and notifications

void CServerListView::OnMouseMove(POINT point)
{
    if (!m_bMouseTracking) {
        // Tracking is armed once per entry into the window. WM_MOUSELEAVE clears the flag, so the
        // next move arms it again.
        TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        m_bMouseTracking = true;
    }
    HTREEITEM node = HitTest(point, nullptr);
    // Only the row that lost the hover and the row that gained it are repainted.
    if (node != m_hHoverItem) {
        HTREEITEM old = m_hHoverItem;
        m_hHoverItem = node;
        InvalidateNode(old);
        InvalidateNode(node);
    }
}

void CServerListView::OnLButtonDown(POINT point)
{
    UINT flags = 0;
    HTREEITEM node = HitTest(point, &flags);
    CListItem* item = GetNodeItem(node);
    // A click on the enter button selects the room and asks the sink to join it.
    if (flags == kHitEnterButton) {
        TreeCall(TVM_SELECTITEM, TVGN_CARET, LPARAM(node));
        if (m_pITreeCtrlSink != nullptr) m_pITreeCtrlSink->OnQuickJoin(item, node, this);
    } else if (item != nullptr && item->GetItemGenre() == ItemGenre_Kind && (flags & TVHT_ONITEMBUTTON) == 0) {
        TreeCall(TVM_EXPAND, TVE_TOGGLE, LPARAM(node));
    }
}

void CServerListView::OnLButtonDblClk(POINT point)
{
    UINT flags = 0;
    HTREEITEM node = HitTest(point, &flags);
    CListItem* item = GetNodeItem(node);
    // Only a double click to the right of the label, on a row other than the hall, is raised here.
    // The flag stops NM_DBLCLK, which the base procedure may send, from raising it a second time.
    if (flags == TVHT_ONITEMRIGHT && item != nullptr && item->GetItemGenre() != ItemGenre_Inside) {
        TreeCall(TVM_SELECTITEM, TVGN_CARET, LPARAM(node));
        m_bDoubleClickRaised = true;
        if (m_pITreeCtrlSink != nullptr) m_pITreeCtrlSink->OnTreeDoubleClick(item, node, this);
    }
}

bool CServerListView::RaiseNodeEvent(HTREEITEM node,
                                     bool (ITreeCtrlSink::*event)(CListItem*, HTREEITEM, CSkinTreeCtrl*))
{
    // With no node under the cursor, nothing is selected or raised.
    if (node == nullptr) return false;
    TreeCall(TVM_SELECTITEM, TVGN_CARET, LPARAM(node));
    if (m_pITreeCtrlSink != nullptr) (m_pITreeCtrlSink->*event)(GetNodeItem(node), node, this);
    return true;
}

LRESULT CServerListView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The point is meaningful only for the mouse messages that use it.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    // The background is not erased, because DrawRows fills it as it paints.
    case WM_ERASEBKGND: return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(point); break;
    case WM_MOUSELEAVE: {
        HTREEITEM old = m_hHoverItem;
        m_hHoverItem = nullptr;
        m_bMouseTracking = false;
        InvalidateNode(old);
        break;
    }
    case WM_SETCURSOR: {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(m_hWnd, &cursor);
        UINT flags = 0;
        HitTest(cursor, &flags);
        // Over the enter button the cursor becomes a hand; elsewhere the default cursor is left
        // alone.
        if (flags == kHitEnterButton) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_TIMER:
        // Timers other than the burst timer go on to the base class.
        if (wParam != kBurstTimerId) break;
        FlushNodes();
        return 0;
    case WM_DESTROY:
        // Nothing waits for a tree that goes (the list is emptied without
        // telling it).
        ::KillTimer(m_hWnd, kBurstTimerId);
        m_bInBurst = false;
        m_Deferred.TakeDeferred();
        m_Deferred.TakeStale();
        break;
    case WM_LBUTTONDOWN: OnLButtonDown(point); break;
    case WM_LBUTTONDBLCLK: {
        OnLButtonDblClk(point);
        LRESULT result = CSkinTreeCtrl::WindowProc(msg, wParam, lParam);
        // The flag is cleared only after the base procedure has handled the message, so it covers
        // any NM_DBLCLK sent during that handling.
        m_bDoubleClickRaised = false;
        return result;
    }
    default: break;
    }
    return CSkinTreeCtrl::WindowProc(msg, wParam, lParam);
}

bool CServerListView::OnReflectedNotify(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case NM_CLICK: RaiseNodeEvent(GetItemUnderCursor(), &ITreeCtrlSink::OnTreeLeftClick); return false;
    case NM_RCLICK: RaiseNodeEvent(GetItemUnderCursor(), &ITreeCtrlSink::OnTreeRightClick); return false;
    case NM_DBLCLK:
        if (!m_bDoubleClickRaised) RaiseNodeEvent(GetItemUnderCursor(), &ITreeCtrlSink::OnTreeDoubleClick);
        return false;
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW: {
        auto* expanding = reinterpret_cast<NMTREEVIEWA*>(header);
        HTREEITEM node = expanding->itemNew.hItem;
        CListItem* item = GetNodeItem(node);
        if (m_pITreeCtrlSink != nullptr) m_pITreeCtrlSink->OnTreeItemExpanding(item, node, this);
        // The hall stays open.
        *result = item != nullptr && item->GetItemGenre() == ItemGenre_Inside && IsNodeExpanded(node);
        return true;
    }
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: {
        // A control that does not take the refusal of a collapse (Wine's)
        // still leaves the hall open.
        HTREEITEM node = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem;
        CListItem* item = GetNodeItem(node);
        // If the hall ended up collapsed anyway, it is expanded again.
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Inside && !IsNodeExpanded(node))
            TreeCall(TVM_EXPAND, TVE_EXPAND, LPARAM(node));
        return false;
    }
    case TVN_GETDISPINFOA:
    case TVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMTVDISPINFOA*>(header);
        CListItem* item = reinterpret_cast<CListItem*>(info->item.lParam);
        // A game that shows its count opens even before it has rooms: the
        // plaza then gives it its placeholder.
        if ((info->item.mask & TVIF_CHILDREN) != 0)
            info->item.cChildren =
                item != nullptr && item->GetItemGenre() == ItemGenre_Kind &&
                        (static_cast<CListKind*>(item)->GetItemRecord()->wKindFlags & KIND_FLAG_SHOW_ONLINE) != 0
                    ? 1
                    : 0;
        *result = 0;
        return true;
    }
    // No per-item custom draw is asked for, since OnPaint draws every row.
    case NM_CUSTOMDRAW: *result = CDRF_DODEFAULT; return true;
    default: return CSkinTreeCtrl::OnReflectedNotify(header, result);
    }
}
