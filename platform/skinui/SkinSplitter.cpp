/*
 * Runs the splitter bar's window: mouse messages drive a press, an optional drag that moves the
 * bar inside its parent, and a release that reports a click or a move to the parent by WM_COMMAND.
 * A press records the pointer in screen coordinates and the bar's edge, and each later move places
 * the bar at that edge plus the pointer's travel. Hover, the cursor and painting all depend on
 * ButtonRect. Painting goes through a buffer, or straight into a supplied DC for WM_PRINTCLIENT.
 * m_pressed, m_dragging and m_releasing tie the handlers together, so that releasing capture on
 * purpose is not taken for losing it.
 */
#include "SkinSplitter.h"
#include "DC.h"
#include "SkinPaint.h"
#include "SkinUi.h"

#include "WindowsX.h"

#include <algorithm>
#include <climits>

namespace {

// One picture shared by every splitter; while it is empty, each bar draws its button as a plate
// with an arrow.
CSkinImage g_buttonImage;

constexpr int kBuiltInButtonLength = 48;

// The point is converted to screen coordinates because the bar moves during a drag: a client point
// would shift with the bar and feed the bar's own movement back into the drag delta.
POINT ScreenPoint(HWND hwnd, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &point);
    return point;
}

}  // namespace

CSkinImage* CSkinSplitter::GetSkinButtonImage()
{
    return &g_buttonImage;
}

bool CSkinSplitter::Create(UINT splitStyle, const RECT& rect, HWND parent, UINT id)
{
    m_style = splitStyle;
    return CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, id);
}

bool CSkinSplitter::Attach(HWND placeholder)
{
    if (!SubclassWindow(placeholder)) return false;
    Invalidate();
    return true;
}

void CSkinSplitter::SetSplitStyle(UINT style)
{
    if (style == m_style) return;
    m_style = style;
    Invalidate();
}

void CSkinSplitter::SetSplitterRange(int minimum, int maximum)
{
    m_rangeSet = true;
    m_minimum = minimum;
    m_maximum = maximum;
}

// Empty without SPLIT_BUTTON. Otherwise the rectangle is centred in the client area, 48 long and
// the bar's full thickness; an upright bar with a skin picture uses one picture cell instead (a
// quarter of its width, its full height). Example: an upright bar 6 wide and 400 tall gets {0,
// 176, 6, 224}.
RECT CSkinSplitter::ButtonRect() const
{
    RECT client = GetClientRect();
    if ((m_style & SPLIT_BUTTON) == 0) return {0, 0, 0, 0};
    bool across = (m_style & SPLIT_HORIZONTAL) != 0;
    int thick = across ? client.bottom : client.right;
    int cx = across ? kBuiltInButtonLength : thick, cy = across ? thick : kBuiltInButtonLength;
    if (!across && !g_buttonImage.IsNull()) cx = g_buttonImage.GetWidth() / 4, cy = g_buttonImage.GetHeight();
    int x = (client.right - cx) / 2, y = (client.bottom - cy) / 2;
    return {x, y, x + cx, y + cy};
}

bool CSkinSplitter::OnButton(POINT client) const
{
    RECT button = ButtonRect();
    return PtInRect(&button, client) != FALSE;
}

// The window rectangle is mapped from the screen to the parent's client area, so the edge compares
// directly with the range given to SetSplitterRange.
int CSkinSplitter::Edge() const
{
    RECT rect = GetWindowRect();
    MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return (m_style & SPLIT_HORIZONTAL) != 0 ? rect.top : rect.left;
}

// Without a set range, the edge may go from 0 up to the parent's client extent less the bar's
// thickness, which keeps the whole bar inside the parent. Example: a parent 500 wide and a bar 6
// wide allow 0..494, so 600 becomes 494. Taking the max last lets the minimum win when the range
// is inverted.
int CSkinSplitter::ClampEdge(int edge) const
{
    int minimum = m_minimum, maximum = m_maximum;
    if (!m_rangeSet) {
        RECT parent{}, mine = GetClientRect();
        ::GetClientRect(::GetParent(m_hWnd), &parent);
        bool across = (m_style & SPLIT_HORIZONTAL) != 0;
        minimum = 0;
        maximum = across ? parent.bottom - mine.bottom : parent.right - mine.right;
    }
    return std::max(minimum, std::min(edge, maximum));
}

// The bar moves along one axis only and keeps its size; updating the parent at once repaints the
// area the bar uncovered while the drag is still going on.
void CSkinSplitter::MoveTo(int edge)
{
    RECT rect = GetWindowRect();
    MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    if ((m_style & SPLIT_HORIZONTAL) != 0) OffsetRect(&rect, 0, edge - rect.top);
    else OffsetRect(&rect, edge - rect.left, 0);
    SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(::GetParent(m_hWnd));
}

// The message is sent, not posted, so the parent has acted on it before the release handling
// returns.
void CSkinSplitter::Notify(UINT code)
{
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// Capture keeps moves and the release arriving when the pointer leaves the thin bar; a
// double-click is handled as another press.
void CSkinSplitter::OnPress(POINT screen)
{
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    m_pressed = true;
    m_dragging = false;
    m_pressedOnButton = OnButton(client);
    m_pressPoint = screen;
    m_pressEdge = Edge();
    SetCapture(m_hWnd);
}

// The new edge is always the press edge plus the total travel, not a step from the last move, so a
// move clamped at one end leaves no offset behind. A drag begins only once the travel reaches the
// system's drag distance, and never while tracking is disabled; once begun, it lasts until
// release. Example: press edge 200 and the pointer 30 to the right gives edge 230, before
// clamping.
void CSkinSplitter::OnDrag(POINT screen)
{
    bool across = (m_style & SPLIT_HORIZONTAL) != 0;
    int delta = across ? screen.y - m_pressPoint.y : screen.x - m_pressPoint.x;
    if (!m_dragging) {
        int threshold = GetSystemMetrics(across ? SM_CYDRAG : SM_CXDRAG);
        if (!m_trackEnabled || std::abs(delta) < threshold) return;
        m_dragging = true;
    }
    MoveTo(ClampEdge(m_pressEdge + delta));
}

// With a button, a click needs both the press and the release on it; without one, any press and
// release that did not drag counts as a click. Both outcomes are decided before capture is
// released.
void CSkinSplitter::OnRelease(POINT screen)
{
    if (!m_pressed) return;
    bool dragged = m_dragging;
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    bool clicked = !dragged && ((m_style & SPLIT_BUTTON) == 0 || (m_pressedOnButton && OnButton(client)));
    m_pressed = m_dragging = false;
    // ReleaseCapture sends WM_CAPTURECHANGED at once; this flag makes OnCaptureLost ignore that
    // message.
    m_releasing = true;
    ReleaseCapture();
    m_releasing = false;
    if (dragged) Notify(SPLIT_NOTIFY_MOVED);
    else if (clicked) Notify(SPLIT_NOTIFY_CLICK);
}

// When capture is taken away during a press, a drag puts the bar back at its press edge and no
// notification is sent.
void CSkinSplitter::OnCaptureLost()
{
    if (!m_pressed || m_releasing) return;
    if (m_dragging) MoveTo(m_pressEdge);
    m_pressed = m_dragging = false;
}

// The hot state follows the button only, and the bar repaints only when that state changes. Asking
// for a leave message lets WM_MOUSELEAVE reset the state with a point that lies outside any
// button.
void CSkinSplitter::OnHover(POINT client)
{
    bool hot = OnButton(client);
    if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
    }
    if (hot) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    }
}

// Returning true keeps the default handler from setting the cursor again.
bool CSkinSplitter::OnSetCursor()
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    LPCSTR cursor = IDC_ARROW;
    if (OnButton(point)) cursor = IDC_HAND;
    else if (m_trackEnabled) cursor = (m_style & SPLIT_HORIZONTAL) != 0 ? IDC_SIZENS : IDC_SIZEWE;
    SetCursor(LoadCursor(nullptr, cursor));
    return true;
}

void CSkinSplitter::OnPaint()
{
    PaintThroughBuffer(m_hWnd, [this](HDC dc) { Paint(dc); });
}

void CSkinSplitter::Paint(HDC target)
{
    RECT client = GetClientRect();
    CDC dc(target);
    {
        bool across = (m_style & SPLIT_HORIZONTAL) != 0;
        // Background first, then one-pixel lines along both long sides of the bar.
        dc.FillSolidRect(client, GetSkinColor(0, 2));
        RECT first = across ? RECT{0, 0, client.right, 1} : RECT{0, 0, 1, client.bottom};
        RECT last = across ? RECT{0, client.bottom - 1, client.right, client.bottom}
                           : RECT{client.right - 1, 0, client.right, client.bottom};
        dc.FillSolidRect(first, GetSkinColor(1, 2));
        dc.FillSolidRect(last, GetSkinColor(1, 2));
        RECT button = ButtonRect();
        // The arrow points at the pane while it is shown (a click collapses it).
        bool collapseArrow = (m_style & SPLIT_COLLAPSED) == 0;
        if (!IsRectEmpty(&button) && !across && !g_buttonImage.IsNull()) {
            // Cells run collapse, collapse hot, expand, expand hot. Example: a collapsed pane with
            // the pointer on the button draws cell 3.
            int cell = (collapseArrow ? 0 : 2) + (m_hot ? 1 : 0), cx = g_buttonImage.GetWidth() / 4;
            g_buttonImage.Draw(dc.m_hDC, button.left, button.top, cx, g_buttonImage.GetHeight(), cell * cx, 0);
        } else if (!IsRectEmpty(&button)) {
            dc.FillSolidRect(button, GetSkinColor(2, m_hot ? 2 : 0));
            // d is −1 while the pane is shown. The tip then lies one pixel left of centre (upright
            // bar) or above it (bar lying across), with the base two pixels the other way; d = +1
            // mirrors the arrow.
            int mx = (button.left + button.right) / 2, my = (button.top + button.bottom) / 2, d = collapseArrow ? -1 : 1;
            POINT arrow[3];
            if (across) arrow[0] = {mx - 3, my - d * 2}, arrow[1] = {mx + 3, my - d * 2}, arrow[2] = {mx, my + d};
            else arrow[0] = {mx - d * 2, my - 3}, arrow[1] = {mx - d * 2, my + 3}, arrow[2] = {mx + d, my};
            FillSkinTriangle(dc.m_hDC, arrow, RGB(255, 255, 255));
        }
    }
}

LRESULT CSkinSplitter::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCHITTEST:
        return HTCLIENT;  // a static lets the mouse through otherwise
    case WM_PRINTCLIENT:
        // Draws straight into the caller's DC, without the buffer that OnPaint uses.
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor() ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnPress(ScreenPoint(m_hWnd, lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_pressed) OnDrag(ScreenPoint(m_hWnd, lParam));
        OnHover({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnRelease(ScreenPoint(m_hWnd, lParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureLost();
        return 0;
    case WM_MOUSELEAVE:
        OnHover({-1, -1});
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
