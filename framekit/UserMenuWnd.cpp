/*
 * Implements one level window: the window procedure turns mouse, focus and close messages into
 * hover changes, delayed sub-level opening and closing, and posted commands, and painting draws
 * the frame and then each child entry into an off-screen buffer. The handlers share m_nHover (an
 * index into the entry's children, or -1), m_bTracking, the entry area computed in OnSize, and
 * each child's m_nTimerState, which is paired with a timer whose id is that child's uID. Every
 * whole-menu close goes through the first level: its OnDestroy calls the root entry's CloseMenu
 * with m_bClosing set.
 */
#include "UserMenuWnd.h"

#include "DC.h"
#include "ModuleWindowClass.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "UserMenuLayout.h"
#include "WindowMessages.h"

#include <atomic>
#include <utility>

namespace {

// One window class serves every level object; the constructor and destructor add and remove the
// object from it, and Open registers it before each creation.
CModuleWindowClass g_levelClass("UserMenu_Class", CS_SAVEBITS | CS_CLASSDC, WHITE_BRUSH);
// Counts level objects, not open windows; LiveCount reports it.
std::atomic<int> g_liveLevels{0};

// Milliseconds a pointer must rest before a sub-level opens, or stay away before it closes.
constexpr UINT kHoverDelay = 350;

// OnKillFocus uses this so that focus moving from one level to another, panels included, does not
// close the menu.
bool IsMenuLevelWindow(HWND window)
{
    char name[32] = "";
    return window != nullptr && ::GetClassNameA(window, name, sizeof(name)) > 0 &&
           lstrcmpA(name, g_levelClass.Name()) == 0;
}

}  // namespace

CUserMenuWnd::CUserMenuWnd(CUserMenuItem* entry) : m_pItem(entry)
{
    g_levelClass.AddObject();
    ++g_liveLevels;
}

CUserMenuWnd::~CUserMenuWnd()
{
    DropWindow();
    g_levelClass.RemoveObject();
    --g_liveLevels;
}

int CUserMenuWnd::LiveCount()
{
    return g_liveLevels;
}

bool CUserMenuWnd::Open(const MenuRect& rect, CWnd* owner)
{
    g_levelClass.Register();
    return CreateEx(ExtendedStyle(), g_levelClass.Name(), "", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    owner != nullptr ? owner->m_hWnd : nullptr);
}

void CUserMenuWnd::BringToFront()
{
    ::SetForegroundWindow(m_hWnd);
}

MenuPoint CUserMenuWnd::ClientToScreen(MenuPoint point) const
{
    ::ClientToScreen(m_hWnd, &point);
    return point;
}

CUserMenuWnd* CUserMenuWnd::FirstLevel() const
{
    // The root entry's level object, cast to this class; it can be null, so callers check it.
    return static_cast<CUserMenuWnd*>(m_pItem->TopItem()->m_pLevelWnd);
}

void CUserMenuWnd::CloseWholeMenu()
{
    CUserMenuWnd* first = FirstLevel();
    // Posted rather than sent, so the close runs after the current handler returns and never
    // removes this object while its own code is still running.
    if (first != nullptr && first->IsWindow()) first->PostMessage(WM_USERMENU_CLOSE);
}

LRESULT CUserMenuWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The short casts keep positions left of or above the client area negative, for example 0xFFFB
    // becomes -5.
    int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
    switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(x, y); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: OnButtonDown(x, y); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnButtonUp(x, y); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_USERMENU_CLOSE: DestroyWindow(); return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

int CUserMenuWnd::HitTest(int x, int y) const
{
    return HitTestEntries(m_pItem->m_Children, x, y);
}

void CUserMenuWnd::OnSize(UINT, int cx, int cy)
{
    // Recomputed on every resize so that each child's rcItem, which HitTest and RedrawEntry rely
    // on, matches the current client size.
    m_rcEntryArea = EntryArea(IsFirstLevel(), cx, cy);
    LayoutEntries(m_pItem->m_Children, m_rcEntryArea);
}

void CUserMenuWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = ::BeginPaint(m_hWnd, &paint);
    RECT client = GetClientRect();
    {
        // The inner block ends the buffer's lifetime before EndPaint releases the target DC.
        CBufferDC buffer(target, client);
        Paint(buffer, client);
    }
    ::EndPaint(m_hWnd, &paint);
}

void CUserMenuWnd::Paint(CDC& dc, const RECT& client)
{
    PaintFrame(dc, client);
    PaintEntries(dc);
}

void CUserMenuWnd::PaintFrame(CDC& dc, const RECT& client)
{
    dc.FillSolidRect(client, GetSkinColor(0, 2));
    dc.FrameRect(client, GetSkinColor(1, 2));
    RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    dc.FrameRect(inner, RGB(255, 255, 255));
}

// The old font is saved only when the skin font has a handle, and the destructor restores the
// saved values in the reverse order.
CUserMenuWnd::CTextStyle::CTextStyle(CDC& dc)
    : m_dc(dc),
      m_oldFont(CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr
                    ? dc.SelectObject(CSkinAttribute::m_DefaultFont.GetSafeHandle())
                    : nullptr),
      m_oldMode(dc.SetBkMode(TRANSPARENT)),
      m_oldInk(dc.SetTextColor(RGB(0, 0, 0)))
{
}

CUserMenuWnd::CTextStyle::~CTextStyle()
{
    m_dc.SetTextColor(m_oldInk);
    m_dc.SetBkMode(m_oldMode);
    if (m_oldFont != nullptr) m_dc.SelectObject(m_oldFont);
}

void CUserMenuWnd::PaintEntries(CDC& dc)
{
    CTextStyle style(dc);
    const auto& children = m_pItem->m_Children;
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->DrawItem(&dc, int(i) == m_nHover ? CUserMenuItem::ITEM_HOT : CUserMenuItem::ITEM_NORMAL);
}

void CUserMenuWnd::RedrawEntry(int index)
{
    // Ignores -1 and out-of-range indices, so SetHover can pass an empty m_nHover.
    if (index < 0 || size_t(index) >= m_pItem->m_Children.size()) return;
    const RECT& rect = m_pItem->m_Children[size_t(index)]->m_ItemData.rcItem;
    ::InvalidateRect(m_hWnd, &rect, FALSE);
}

void CUserMenuWnd::SetHover(int index)
{
    if (index == m_nHover) return;
    RedrawEntry(m_nHover);
    m_nHover = index;
    RedrawEntry(index);
}

void CUserMenuWnd::StartTimer(CUserMenuItem* child, int state)
{
    child->m_nTimerState = state;
    // Because the timer id is the child's uID, restarting a timer replaces the pending one, so the
    // 350 ms wait starts again and the new state wins.
    SetTimer(child->m_ItemData.uID, kHoverDelay);
}

void CUserMenuWnd::ChangeHover(int index)
{
    if (index == m_nHover) return;
    const auto& children = m_pItem->m_Children;
    // Example: moving from entry 2, whose sub-level is open, to entry 3, which has children: entry
    // 2 gets a close timer and entry 3 an open timer. OnTimer then checks where the pointer is
    // when each timer fires.
    if (m_nHover < 0) {
        // Back from outside (from a sub-level, say): the open sub-levels go
        // unless the pointer returns to them.
        for (CUserMenuItem* child : children)
            if (child->HasChildren() && child->m_pLevelWnd != nullptr && child->m_pLevelWnd->IsOpen())
                StartTimer(child, CUserMenuItem::TIMER_CLOSE);
    } else {
        CUserMenuItem* before = children[size_t(m_nHover)];
        if (before->HasChildren() && before->m_pLevelWnd != nullptr && before->m_pLevelWnd->IsOpen())
            StartTimer(before, CUserMenuItem::TIMER_CLOSE);
    }
    SetHover(index);
    if (index < 0) return;
    CUserMenuItem* now = children[size_t(index)];
    if (now->HasChildren() && (now->m_pLevelWnd == nullptr || !now->m_pLevelWnd->IsOpen()))
        StartTimer(now, CUserMenuItem::TIMER_OPEN);
}

void CUserMenuWnd::OnMouseMove(int x, int y)
{
    if (!m_bTracking) {
        // Leave notification is requested once per entry of the pointer; OnMouseLeave clears
        // m_bTracking, so the next move asks again.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    // Holding the focus is what makes WM_KILLFOCUS report a click elsewhere, and that closes the
    // menu.
    if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
    // Beside the panel's pictures the hover stays as it is.
    if (IsFirstLevel() && (x < m_rcEntryArea.left || x >= m_rcEntryArea.right)) return;
    ChangeHover(HitTest(x, y));
    if (m_nHover >= 0) m_pItem->m_Children[size_t(m_nHover)]->OnMouseMessage(WM_MOUSEMOVE, x, y);
}

void CUserMenuWnd::OnTimer(UINT_PTR id)
{
    const auto& children = m_pItem->m_Children;
    int index = -1;
    // Takes the first child with this uID that still has a pending state. A timer whose state was
    // cleared, for example by OnDestroy, is killed and otherwise ignored.
    for (size_t i = 0; i < children.size() && index < 0; ++i)
        if (children[i]->m_ItemData.uID == id && children[i]->m_nTimerState != CUserMenuItem::TIMER_NONE) index = int(i);
    KillTimer(id);
    if (index < 0) return;
    CUserMenuItem* child = children[size_t(index)];
    // The state is cleared before acting, so a nested handler sees no pending timer.
    int state = std::exchange(child->m_nTimerState, CUserMenuItem::TIMER_NONE);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    ::ScreenToClient(m_hWnd, &pointer);
    // The pointer is read again when the timer fires: a level opens only if the pointer is still
    // over the same entry, and closes only if it has left it.
    bool over = HitTest(pointer.x, pointer.y) == index;
    if (state == CUserMenuItem::TIMER_OPEN && over) child->OpenSubMenu(pointer.x, pointer.y, this);
    else if (state == CUserMenuItem::TIMER_CLOSE && !over) child->CloseIfMouseOutside();
}

void CUserMenuWnd::OnButtonDown(int x, int y)
{
    RECT client = GetClientRect();
    // A press outside the client area closes every level.
    if (!::PtInRect(&client, {x, y})) {
        CloseWholeMenu();
        return;
    }
    SetHover(HitTest(x, y));
    if (m_nHover < 0) return;
    CUserMenuItem* child = m_pItem->m_Children[size_t(m_nHover)];
    child->OnMouseMessage(WM_LBUTTONDOWN, x, y);
    // A press opens the sub-level at once, without the hover delay.
    if (child->HasChildren()) child->OpenSubMenu(x, y, this);
}

void CUserMenuWnd::OnButtonUp(int x, int y)
{
    int index = HitTest(x, y);
    // Only a release over the entry that is already hovered counts.
    if (index < 0 || index != m_nHover) return;
    CUserMenuItem* child = m_pItem->m_Children[size_t(index)];
    child->OnMouseMessage(WM_LBUTTONUP, x, y);
    CUserMenuWnd* first = FirstLevel();
    // The chosen entry's uID travels as wParam and its pointer as lParam.
    if (child->IsCommand() && first != nullptr && first->IsWindow())
        first->PostMessage(WM_USERMENU_CHOSEN, child->m_ItemData.uID, LPARAM(child));
}

void CUserMenuWnd::OnMouseLeave()
{
    m_bTracking = false;
    if (m_nHover < 0) return;
    m_pItem->m_Children[size_t(m_nHover)]->OnMouseMessage(WM_MOUSELEAVE, 0, 0);
    m_nHover = -1;
    Invalidate();
}

void CUserMenuWnd::OnKillFocus(HWND next)
{
    // Focus going to a window of any other class, or to none, closes the menu.
    if (IsMenuLevelWindow(next)) return;
    CloseWholeMenu();
}

void CUserMenuWnd::OnDestroy()
{
    m_nHover = -1;
    m_bTracking = false;
    // Cleared so that timers firing after the window is gone are ignored by OnTimer.
    for (CUserMenuItem* child : m_pItem->m_Children) child->m_nTimerState = CUserMenuItem::TIMER_NONE;
    if (IsFirstLevel()) {
        // Set around CloseMenu so that sub-levels destroyed during it skip the focus hand-back
        // below, which would otherwise target the window now being destroyed.
        m_pItem->m_bClosing = true;
        m_pItem->CloseMenu();
        m_pItem->m_bClosing = false;
        return;
    }
    // A sub-level that goes while the menu stays gives the focus back.
    CUserMenuWnd* first = FirstLevel();
    if (!m_pItem->TopItem()->m_bClosing && first != nullptr && first->IsWindow()) ::SetFocus(first->m_hWnd);
}
