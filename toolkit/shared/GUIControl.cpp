/*
 * Implements the container. It keeps its controls in creation order and mirrors them in a
 * windowless dispatch, which tracks hover, pressed and capture. Effects on the window (capture,
 * invalidation, commands) go through an IOwnerWindow. On Windows, SetWindowHandle builds that
 * object from an HWND; elsewhere a test supplies one. Mouse messages reach the dispatch only once
 * a window is set. Drawing walks the list in order, so later controls paint over earlier ones.
 */
#include "GUIControl.h"
#include "ControlBase.h"

#include <algorithm>

namespace GUI {

#ifdef _WIN32
namespace {

// Adapts a real window handle to the owner-window interface that the dispatch and the controls
// call.
class CWindowOfHandle : public IOwnerWindow {
public:
    explicit CWindowOfHandle(HWND hwnd) : m_hWnd(hwnd) {}
    bool RequestLeaveNotice() override
    {
        // Asks for one WM_MOUSELEAVE when the pointer leaves the window; the tracking ends once
        // that message is posted.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        return TrackMouseEvent(&track) != FALSE;
    }
    void CaptureMouse() override { ::SetCapture(m_hWnd); }
    void ReleaseMouse() override
    {
        // Only this window's own capture is released; another window's capture is left alone.
        if (GetCapture() == m_hWnd) ::ReleaseCapture();
    }
    void InvalidateArea(const RECT& rect) override { InvalidateRect(m_hWnd, &rect, FALSE); }
    // SendMessage is synchronous: the window's command handler runs before the click returns to
    // the button.
    void SendCommand(UINT id) override { SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

private:
    HWND m_hWnd;
};

}  // namespace

bool CGUIControl::SetWindowHandle(HWND hwnd)
{
    // A null or dead handle keeps the previous window and returns false.
    if (hwnd == nullptr || !IsWindow(hwnd)) return false;
    m_hWnd = hwnd;
    // The container owns this adapter and m_pWindow only borrows it; a later SetOwnerWindow
    // switches the window in use without freeing the adapter.
    m_pWindowOfHandle = std::make_unique<CWindowOfHandle>(hwnd);
    m_pWindow = m_pWindowOfHandle.get();
    return true;
}
#endif

CGUIControl::CGUIControl() = default;

CGUIControl::~CGUIControl()
{
    // Controls that outlive their container forget it.
    for (CControlBase* control : m_Controls) control->ForgetOwner();
}

void CGUIControl::AddControl(CControlBase* control)
{
    // Duplicates are kept out of the drawing list, so each control is drawn once per paint.
    if (std::find(m_Controls.begin(), m_Controls.end(), control) == m_Controls.end()) m_Controls.push_back(control);
    m_Dispatch.Add(control);
}

void CGUIControl::RemoveControl(CControlBase* control)
{
    m_Controls.erase(std::remove(m_Controls.begin(), m_Controls.end(), control), m_Controls.end());
    m_Dispatch.Remove(control);
    // Cleared so that GetRedrawControl never returns a removed control.
    if (m_pRedraw == control) m_pRedraw = nullptr;
}

CControlBase* CGUIControl::GetControl(UINT id) const
{
    // With repeated ids the first in creation order wins; labels made by CGUIStatic all have id 0.
    for (CControlBase* control : m_Controls)
        if (control->GetControlID() == id) return control;
    return nullptr;
}

CControlBase* CGUIControl::GetHoverControl() const
{
    // The casts hold because every item handed to the dispatch here is a CControlBase pointer.
    return static_cast<CControlBase*>(m_Dispatch.Hover());
}

CControlBase* CGUIControl::GetPressedControl() const
{
    return static_cast<CControlBase*>(m_Dispatch.Pressed());
}

CControlBase* CGUIControl::GetCaptureControl() const
{
    return static_cast<CControlBase*>(m_Dispatch.Capture());
}

void CGUIControl::SetCapture(CControlBase* control)
{
    m_Dispatch.SetCapture(control);
    // The dispatch records the capture even without a window, so host tests can check it.
    if (m_pWindow != nullptr) m_pWindow->CaptureMouse();
}

void CGUIControl::ReleaseCapture(CControlBase* control)
{
    // The system capture is released only when the dispatch confirms that this control held it.
    if (m_Dispatch.ReleaseCapture(control) && m_pWindow != nullptr) m_pWindow->ReleaseMouse();
}

void CGUIControl::InvalidateControl(CControlBase* control)
{
    // Records the last control asked to repaint; OnDraw clears it.
    m_pRedraw = control;
    if (m_pWindow != nullptr) m_pWindow->InvalidateArea(control->GetControlRect());
}

void CGUIControl::SendCommand(UINT id)
{
    if (m_pWindow != nullptr) m_pWindow->SendCommand(id);
}

void CGUIControl::SetFocusControl(CControlBase* control)
{
    CControlBase* old = GetPressedControl();
    m_Dispatch.SetPressed(control);  // tells the old one, which invalidates itself
    // The new control is invalidated here, but not when it was already the pressed one.
    if (control != nullptr && control != old) control->Invalidate();
}

void CGUIControl::RestoreFocus()
{
    m_Dispatch.Forget();
    m_pRedraw = nullptr;
}

bool CGUIControl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (result != nullptr) *result = 0;
    // WM_MOUSELEAVE lies outside the mouse message range, so it is checked first. It returns false
    // so that the window sees it too.
    if (msg == WM_MOUSELEAVE) {
        m_Dispatch.OnMouseLeave();
        return false;
    }
    // Without an owner window nothing is dispatched.
    if (msg < WM_MOUSEFIRST || msg > WM_MOUSELAST || m_pWindow == nullptr) return false;
    return m_Dispatch.OnMouseMessage(msg, wParam, lParam, *m_pWindow);
}

void CGUIControl::OnDraw(HDC dc, const RECT* area, const RECT* client)
{
    // An area equal to the client rectangle counts as whole and skips the overlap tests.
    bool whole = area == nullptr ||
                 (client != nullptr && area->left == client->left && area->top == client->top &&
                  area->right == client->right && area->bottom == client->bottom);
    for (CControlBase* control : m_Controls) {
        if (!control->IsVisible()) continue;
        RECT rect = control->GetControlRect();
        // The comparisons are inclusive, so a control ending at x 100 still draws for an area
        // starting at x 100.
        bool meets = whole || (rect.left <= area->right && area->left <= rect.right && rect.top <= area->bottom &&
                               area->top <= rect.bottom);
        if (meets) control->DrawControl(dc);
    }
    // Painting has served any pending redraw.
    m_pRedraw = nullptr;
}

}  // namespace GUI
