/*
 * Keeps a windowless control's rectangle, text, visibility, enabled state and owner, and asks the
 * owner to repaint the control's area through Invalidate. Create registers the control with its
 * owner and the destructor removes it; TrackPress pairs a press with its release by capturing the
 * mouse through the owner.
 */
#include "CTLBase.h"
#include "GUIControl.h"

CCTLBase::~CCTLBase()
{
    if (m_owner != nullptr) m_owner->RemoveControl(this);
}

bool CCTLBase::Create(CGUIControl* owner, const char* text, const RECT& rect, bool visible, UINT id)
{
    if (owner == nullptr) return false;
    // Creating the control again on another owner first removes it from the old one, so the
    // control is not registered twice.
    if (m_owner != nullptr) m_owner->RemoveControl(this);
    m_owner = owner;
    m_text = text != nullptr ? text : "";
    m_rect = rect;
    m_visible = visible;
    m_id = id;
    owner->AddControl(this);
    return true;
}

void CCTLBase::SetControlRect(const RECT& rect, bool redraw)
{
    // Both the old and the new area are repainted, so no image of the control stays where it was.
    if (redraw) Invalidate();
    m_rect = rect;
    if (redraw) Invalidate();
}

void CCTLBase::MoveControl(int x, int y)
{
    // Moves the top-left corner to x,y and keeps the size: {10,10,50,30} moved to 0,0 becomes
    // {0,0,40,20}.
    OffsetRect(&m_rect, x - m_rect.left, y - m_rect.top);
}

bool CCTLBase::ShowControl(bool show, bool redraw)
{
    bool previous = m_visible;
    m_visible = show;
    if (previous != show && redraw) Invalidate();
    return previous;
}

bool CCTLBase::EnableControl(bool enable)
{
    bool previous = m_enabled;
    m_enabled = enable;
    if (previous != enable && m_visible) Invalidate();
    return previous;
}

void CCTLBase::SetText(const char* text)
{
    m_text = text != nullptr ? text : "";
    Invalidate();
}

bool CCTLBase::HoldsPoint(int x, int y) const
{
    POINT point{x, y};
    return m_visible && m_enabled && PtInRect(&m_rect, point);
}

void CCTLBase::Invalidate()
{
    if (m_owner != nullptr) m_owner->InvalidateControl(m_rect);
}

void CCTLBase::NotifyOwner(WORD code)
{
    HWND hwnd = m_owner != nullptr ? m_owner->GetWindowHandle() : nullptr;
    if (hwnd != nullptr) SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(m_id, code), 0);
}

bool CCTLBase::TrackPress(UINT msg, POINT point, bool* clicked)
{
    *clicked = false;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_pressed = true;
        m_owner->SetCapture(this);
        Invalidate();
        return true;
    case WM_LBUTTONUP:
        if (!m_pressed) return false;
        m_pressed = false;
        m_owner->ReleaseCapture(this);
        Invalidate();
        *clicked = PtInRect(&m_rect, point) != FALSE;
        return true;
    }
    return false;
}
