/*
 * Drives tracking tips by hand. ShowToolTip activates a control's tool at a point and arms timer
 * kTimerId. That timer's expiry, a focus loss, or a click while the tip is visible calls
 * ShowToolTip with zero time, which hides the tip. m_currentTool names the control whose tip is
 * shown, and ToolOf builds the key (parent window and control handle) that every tool message
 * needs.
 */
#include "ManualToolTipCtrl.h"

TOOLINFOA CManualToolTipCtrl::ToolOf(CWnd* control) const
{
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = GetParent(control->m_hWnd);
    // With TTF_IDISHWND the id is the control's handle, so this pair matches the tool
    // AddManualTool registered.
    tool.uId = reinterpret_cast<UINT_PTR>(control->m_hWnd);
    return tool;
}

BOOL CManualToolTipCtrl::AddManualTool(CWnd* control, const char* text, UINT flags)
{
    if (control == nullptr || control->m_hWnd == nullptr) return FALSE;
    TOOLINFOA tool = ToolOf(control);
    tool.uFlags = flags | TTF_IDISHWND | TTF_TRACK;
    tool.lpszText = const_cast<char*>(text != nullptr ? text : "");
    return AddTool(&tool);
}

void CManualToolTipCtrl::HideCurrent()
{
    if (m_currentTool == nullptr) return;
    TOOLINFOA tool = ToolOf(m_currentTool);
    SendMessage(TTM_TRACKACTIVATE, FALSE, LPARAM(&tool));
}

void CManualToolTipCtrl::ShowToolTip(CWnd* control, UINT milliseconds, POINT* point)
{
    if (milliseconds == 0 || control == nullptr || control->m_hWnd == nullptr) {
        HideCurrent();
        KillTimer(kTimerId);
        m_currentTool = nullptr;
        return;
    }
    if (control != m_currentTool) {
        HideCurrent();
        m_currentTool = control;
        TOOLINFOA tool = ToolOf(control);
        // A tool added without TTF_TRACK is switched to tracking, so TTM_TRACKPOSITION places it.
        if (GetToolInfo(&tool) && (tool.uFlags & TTF_TRACK) == 0) {
            tool.uFlags |= TTF_TRACK;
            SetToolInfo(&tool);
        }
        POINT at;
        if (point != nullptr) {
            at = *point;
        } else {
            RECT rect = control->GetWindowRect();
            // Example: a window rectangle from 100 to 200 across and from 50 to 80 down gives the
            // point (120, 68).
            at = {rect.left + (rect.right - rect.left) * 2 / 10, rect.top + (rect.bottom - rect.top) * 3 / 5};
        }
        SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
        TOOLINFOA show = ToolOf(control);
        SendMessage(TTM_TRACKACTIVATE, TRUE, LPARAM(&show));
    } else {
        // The same control again only restarts the hide timer; the tip stays where it is.
        KillTimer(kTimerId);
    }
    SetTimer(kTimerId, milliseconds);
}

void CManualToolTipCtrl::OnTimer(UINT_PTR id)
{
    if (id != kTimerId) {
        CToolTipCtrl::OnTimer(id);
        return;
    }
    ShowToolTip(nullptr, 0, nullptr);
}

LRESULT CManualToolTipCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Hidden this way the tip also forgets its control: otherwise the next
    // request for the same control would only restart the timer of a tip
    // that nobody sees.
    switch (msg) {
    case WM_KILLFOCUS:
        ShowToolTip(nullptr, 0, nullptr);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (IsWindowVisible(m_hWnd)) ShowToolTip(nullptr, 0, nullptr);
        break;
    }
    return CToolTipCtrl::WindowProc(msg, wParam, lParam);
}
