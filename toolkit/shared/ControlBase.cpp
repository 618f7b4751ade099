/*
 * A windowless control keeps a pointer to its container. It enters the container's list in Create
 * and leaves it when re-created or destroyed. Changes to its text, visibility or enabled state
 * redraw through the container.
 */
#include "ControlBase.h"
#include "GUIControl.h"

namespace GUI {

CControlBase::~CControlBase()
{
    // ForgetOwner clears the pointer when the container ends first, so the destructor never calls
    // into a container that is gone.
    if (m_pOwner != nullptr) m_pOwner->RemoveControl(this);
}

bool CControlBase::Create(CGUIControl* owner, const char* text, const RECT& rect, bool visible, UINT id)
{
    if (owner == nullptr) return false;
    // A second Create first removes the control from its old container, so it is never listed
    // twice.
    if (m_pOwner != nullptr) m_pOwner->RemoveControl(this);
    m_pOwner = owner;
    m_strText = text != nullptr ? text : "";
    m_rcControl = rect;
    m_bVisible = visible;
    m_nControlID = id;
    owner->AddControl(this);
    return true;
}

void CControlBase::SetControlRect(const RECT& rect, bool redraw)
{
    m_rcControl = rect;
    if (redraw) Invalidate();
}

void CControlBase::SetControlPos(int x, int y, int cx, int cy, bool redraw)
{
    SetControlRect(RECT{x, y, x + cx, y + cy}, redraw);
}

void CControlBase::Invalidate()
{
    if (m_pOwner != nullptr) m_pOwner->InvalidateControl(this);
}

void CControlBase::MoveControl(int x, int y)
{
    // The size is kept and no redraw is asked for.
    LONG cx = m_rcControl.right - m_rcControl.left, cy = m_rcControl.bottom - m_rcControl.top;
    m_rcControl = RECT{x, y, x + cx, y + cy};
}

bool CControlBase::ShowControl(bool show, bool redraw)
{
    bool previous = m_bVisible;
    m_bVisible = show;
    // A redraw happens only when the flag changed and the caller asked for one.
    if (previous != show && redraw) Invalidate();
    return previous;
}

bool CControlBase::EnableControl(bool enable)
{
    bool previous = m_bEnabled;
    m_bEnabled = enable;
    // A hidden control is not redrawn when enabled or disabled.
    if (previous != enable && m_bVisible) Invalidate();
    return previous;
}

void CControlBase::SetText(const char* text)
{
    m_strText = text != nullptr ? text : "";
    Invalidate();
}

#ifdef _WIN32
bool CControlBase::LoadText(HMODULE module, UINT stringId)
{
    char text[128];
    // LoadStringA cuts longer strings to fit 128 bytes, and returns 0 when the resource is
    // missing.
    if (LoadStringA(module, stringId, text, sizeof(text)) <= 0) return false;
    SetText(text);
    return true;
}
#endif

bool CControlBase::HoldsPoint(int x, int y) const
{
    // Hidden or disabled controls never take a point.
    return m_bVisible && m_bEnabled && RectHolds(m_rcControl, x, y);
}

}  // namespace GUI
