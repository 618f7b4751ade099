/*
 * Builds and shows the menu tree. AppendItem and AppendPopup create children, and TrackPopupMenu
 * measures an entry's children, places its level and opens it through the screen. OpenSubMenu
 * opens a sub-level beside its entry in the parent's level. Closing runs down the tree: CloseMenu
 * shuts this entry's window, then closes and releases every child.
 */
#include "UserMenuItem.h"

#include "UserMenuLayout.h"

#include <atomic>
#include <utility>

#ifdef _WIN32
#include "Bitmap.h"
#include "DC.h"
#include "SkinMenu.h"
#include "SkinUi.h"
#endif

namespace {

// Raised by each constructor and lowered by each destructor.
std::atomic<int> g_liveEntries{0};

}  // namespace

CUserMenuItem::CUserMenuItem(IUserMenuScreen* screen) : m_pScreen(screen)
{
    ++g_liveEntries;
}

CUserMenuItem::~CUserMenuItem()
{
    RemoveAllItems();
    DeleteLevelWnd();
    --g_liveEntries;
}

int CUserMenuItem::LiveCount()
{
    return g_liveEntries;
}

void CUserMenuItem::DeleteLevelWnd()
{
    // The field is cleared before the delete, so nothing reached during the delete sees the old
    // pointer.
    delete std::exchange(m_pLevelWnd, nullptr);
}

bool CUserMenuItem::AppendItem(DWORD flags, UINT id, const char* text)
{
    // A nonzero id already among the children is refused; id 0 may repeat.
    if (id != 0) {
        for (const CUserMenuItem* child : m_Children)
            if (child->m_ItemData.uID == id) return false;
    }
    auto* child = new CUserMenuItem(m_pScreen);
    child->m_ItemData.uID = id;
    child->m_ItemData.dwFlags = flags;
    child->m_ItemData.strText = text != nullptr ? text : "";
    m_Children.push_back(child);
    return true;
}

IUserMenuItem* CUserMenuItem::AppendPopup(const char* text)
{
    auto* child = new CUserMenuItem(m_pScreen);
    // A sub-level head takes its text's hash as id, with no duplicate check, and only these
    // children are linked to their parent.
    child->m_ItemData.uID = HashKey(text);
    child->m_ItemData.dwFlags = USERMENU_POPUP;
    child->m_ItemData.strText = text != nullptr ? text : "";
    child->m_pParent = this;
    m_Children.push_back(child);
    return child;
}

bool CUserMenuItem::RemoveItem(UINT id)
{
    for (auto at = m_Children.begin(); at != m_Children.end(); ++at) {
        if ((*at)->m_ItemData.uID != id) continue;
        CUserMenuItem* child = *at;
        // Only the first match goes, and it leaves the list before it is closed and released.
        m_Children.erase(at);
        child->CloseMenu();
        child->Release();
        return true;
    }
    return false;
}

void CUserMenuItem::RemoveAllItems()
{
    // Taken out first: closing a child's window runs its handlers, which
    // must find the list either whole or empty, never half walked.
    std::vector<CUserMenuItem*> children = std::exchange(m_Children, {});
    for (CUserMenuItem* child : children) {
        child->CloseMenu();
        child->Release();
    }
}

void CUserMenuItem::CloseMenu()
{
    // A window whose root is being destroyed is not closed a second time. The children are removed
    // either way, and that recursion closes and releases the whole subtree.
    if (!m_bClosing && m_pLevelWnd != nullptr && m_pLevelWnd->IsOpen()) m_pLevelWnd->Close();
    RemoveAllItems();
}

int CUserMenuItem::GetItemCount()
{
    return int(m_Children.size());
}

bool CUserMenuItem::TrackPopupMenu(DWORD, int x, int y, CWnd* owner)
{
    if (m_pLevelWnd == nullptr) m_pLevelWnd = m_pScreen->NewLevel(this);
    // An open level is neither reopened nor moved: the call fails.
    if (m_pLevelWnd == nullptr || m_pLevelWnd->IsOpen()) return false;
    MenuRect workArea = m_pScreen->WorkArea();
    MenuSize size = MeasureLevel(m_Children, [this](const char* text) { return m_pScreen->TextWidth(text); });
    // The root's open width lets a level that would pass the right edge flip to the root's left
    // side.
    MenuPoint at = PlaceLevel(x, y, size, workArea, RootLevelWidth());
    if (!m_pLevelWnd->Open({at.x, at.y, at.x + size.cx, at.y + size.cy}, owner)) return false;
    m_bClosing = false;
    return true;
}

int CUserMenuItem::RootLevelWidth()
{
    IUserMenuLevel* root = TopItem()->m_pLevelWnd;
    // Returns 0 when the top entry has no open window, so a flip then moves the level left by its
    // own width only.
    if (root == nullptr || !root->IsOpen()) return 0;
    MenuRect rect = root->ScreenRect();
    return rect.right - rect.left;
}

CUserMenuItem* CUserMenuItem::TopItem()
{
    CUserMenuItem* top = this;
    while (top->m_pParent != nullptr) top = top->m_pParent;
    return top;
}

bool CUserMenuItem::IsCommand() const
{
    return (m_ItemData.dwFlags & (USERMENU_SEPARATOR | USERMENU_POPUP | USERMENU_DISABLED)) == 0;
}

UINT CUserMenuItem::OnMouseMessage(UINT message, int, int)
{
    return message;
}

void CUserMenuItem::OpenSubMenu(int, int, CWnd* levelWindow)
{
    // A sub-level needs children to show and the parent's level to place against.
    if (m_Children.empty() || m_pParent == nullptr || m_pParent->m_pLevelWnd == nullptr) return;
    const MenuRect& rect = m_ItemData.rcItem;
    MenuPoint corner = m_pParent->m_pLevelWnd->ClientToScreen({rect.right, rect.top});
    // A corner at (150,30) in the parent level's client area becomes a screen point, and the
    // sub-level opens 4 pixels right of it, level with the entry's top.
    TrackPopupMenu(0, corner.x + 4, corner.y, levelWindow);
}

void CUserMenuItem::CloseIfMouseOutside()
{
    if (m_pLevelWnd == nullptr || !m_pLevelWnd->IsOpen()) return;
    MenuPoint pointer = m_pScreen->CursorPos();
    MenuRect rect = m_pLevelWnd->ScreenRect();
    bool inside = pointer.x >= rect.left && pointer.x < rect.right && pointer.y >= rect.top && pointer.y < rect.bottom;
    if (!inside) m_pLevelWnd->Close();
}

void CUserMenuItem::CloseRoot()
{
    // An entry without a parent closes its window and its subtree; one with a parent does nothing.
    if (m_pParent == nullptr) CloseMenu();
}

#ifdef _WIN32

namespace {

// A system frame-control picture (check mark, arrow) drawn off-screen and
// copied with white as the transparent colour.
void DrawMenuMark(HDC dc, UINT mark, int x, int y, int cx, int cy)
{
    HDC memory = CreateCompatibleDC(dc);
    CBitmap picture;
    // On failure nothing is drawn, and the memory DC, if made, is freed.
    if (memory == nullptr || !picture.CreateCompatibleBitmap(dc, cx, cy)) {
        if (memory != nullptr) DeleteDC(memory);
        return;
    }
    HGDIOBJ old = SelectObject(memory, picture);
    RECT cell{0, 0, cx, cy};
    // The white fill is the key colour that TransparentBlt drops, so only the mark's own pixels
    // reach the target.
    CDC(memory).FillSolidRect(cell, RGB(255, 255, 255));
    DrawFrameControl(memory, &cell, DFC_MENU, mark | DFCS_TRANSPARENT);
    TransparentBlt(dc, x, y, cx, cy, memory, 0, 0, cx, cy, RGB(255, 255, 255));
    // The original bitmap goes back into the memory DC before the DC is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void DrawHotBackground(HDC dc, const RECT& rect)
{
    const tagSkinMenuAttribute* art = CSkinMenu::GetSkinAttribute();
    if (art->m_ImageItemLeft.IsNull() || art->m_ImageItemMiddle.IsNull() || art->m_ImageItemRight.IsNull()) {
        // The built-in skin has no pictures: the selection colour instead.
        CDC(dc).FillSolidRect(rect, GetSkinColor(5, 0));
        return;
    }
    // A rectangle from 0 to 120 with 5-pixel caps gets its middle from 5 to 115. The middle takes
    // its picture's height, not the rectangle's, and caps that meet leave no middle at all.
    int left = art->m_ImageItemLeft.GetWidth(), right = art->m_ImageItemRight.GetWidth();
    art->m_ImageItemLeft.Draw(dc, rect.left, rect.top);
    art->m_ImageItemRight.Draw(dc, rect.right - right, rect.top);
    RECT middle{rect.left + left, rect.top, rect.right - right, rect.top + art->m_ImageItemMiddle.GetHeight()};
    if (middle.right > middle.left) art->m_ImageItemMiddle.StretchDraw(dc, middle);
}

}  // namespace

void CUserMenuItem::DrawItem(CDC* dc, UINT state)
{
    HDC target = dc->GetSafeHdc();
    const RECT& rect = m_ItemData.rcItem;
    if (IsSeparator()) {
        COLORREF edge = GetSkinColor(3, 2), upper = GetSkinColor(4, 2), lower = GetSkinColor(5, 2);
        // With left 3 and right 148, the middle is 148 − 72 = 76. Each line fades from the edge
        // colour at its ends to the middle colour at the centre.
        LONG middle = rect.right - (rect.right - rect.left) / 2;
        RECT leftTop{rect.left, rect.top, middle, rect.top + 1}, leftBottom{rect.left, rect.top + 1, middle, rect.top + 2};
        RECT rightTop{middle, rect.top, rect.right, rect.top + 1}, rightBottom{middle, rect.top + 1, rect.right, rect.top + 2};
        DrawGradient(target, &leftTop, edge, upper, 1);
        DrawGradient(target, &leftBottom, edge, lower, 1);
        DrawGradient(target, &rightTop, upper, edge, 1);
        DrawGradient(target, &rightBottom, lower, edge, 1);
        return;
    }
    RECT area{rect.left, rect.top, rect.right, rect.bottom - 1};
    bool hot = state == ITEM_HOT;
    // Disabled text stays gray even when hot.
    COLORREF ink = (m_ItemData.dwFlags & USERMENU_DISABLED) != 0 ? GetSysColor(COLOR_GRAYTEXT)
                   : hot                                          ? RGB(255, 255, 255)
                                                                  : RGB(0, 0, 0);
    if (hot) DrawHotBackground(target, area);
    else dc->FillSolidRect(area, GetSkinColor(0, 2));
    if (!m_ItemData.strText.empty()) {
        COLORREF oldInk = dc->SetTextColor(ink);
        // Indented 20 pixels, leaving room for the check mark at the left edge.
        dc->DrawText(m_ItemData.strText.c_str(), {area.left + 20, area.top, area.right, area.bottom},
                     DT_SINGLELINE | DT_VCENTER);
        dc->SetTextColor(oldInk);
    }
    int cx = GetSystemMetrics(SM_CXMENUCHECK), cy = GetSystemMetrics(SM_CYMENUCHECK);
    // Centres the marks: a 21-pixel row with 15-pixel marks puts them 3 pixels down.
    int top = area.top + (area.bottom - area.top - cy) / 2;
    if ((m_ItemData.dwFlags & USERMENU_CHECKED) != 0) DrawMenuMark(target, DFCS_MENUCHECK, area.left, top, cx, cy);
    // The arrow sits 2 pixels in from the right edge and is drawn for any entry with children.
    if (HasChildren()) DrawMenuMark(target, DFCS_MENUARROW, area.right - 2 - cx, top, cx, cy);
}

#endif
