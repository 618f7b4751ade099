/*
 * Keeps a host's hover, pressed and capture items and routes mouse messages to its items by hit
 * test. Changes of hover and press are reported to the items involved, while Forget and Remove
 * clear them without telling them.
 */
#include "WindowlessDispatch.h"

#include <algorithm>

void CWindowlessDispatch::Add(IWindowlessItem* item)
{
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) m_items.push_back(item);
}

void CWindowlessDispatch::Remove(IWindowlessItem* item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
    // A removed item is dropped from every role it held.
    if (m_hover == item) m_hover = nullptr;
    if (m_pressed == item) m_pressed = nullptr;
    if (m_capture == item) m_capture = nullptr;
}

bool CWindowlessDispatch::ReleaseCapture(IWindowlessItem* item)
{
    if (m_capture != item) return false;
    m_capture = nullptr;
    return true;
}

void CWindowlessDispatch::SetPressed(IWindowlessItem* item)
{
    if (item == m_pressed) return;
    IWindowlessItem* old = m_pressed;
    m_pressed = item;
    // The old item is told after the new one is set, and only when the item really changes.
    if (old != nullptr) old->OnPressCleared();
}

void CWindowlessDispatch::Forget()
{
    m_pressed = m_capture = m_hover = nullptr;
}

void CWindowlessDispatch::SetHover(IWindowlessItem* item)
{
    if (item == m_hover) return;
    // The old item gets its leave before the new one gets its hover.
    if (m_hover != nullptr) m_hover->OnItemMouse(WM_MOUSELEAVE, 0, 0);
    m_hover = item;
    if (item != nullptr) item->OnItemMouse(WM_MOUSEHOVER, 0, 0);
}

void CWindowlessDispatch::OnMouseLeave()
{
    // The window's notice is used up, so the next mouse message asks for another.
    m_tracking = false;
    SetHover(nullptr);
}

bool CWindowlessDispatch::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam, IWindow& window)
{
    if (!m_tracking) m_tracking = window.RequestLeaveNotice();
    if (m_capture != nullptr) {
        m_capture->OnItemMouse(msg, wParam, lParam);
        return true;
    }
    // The words are read as signed, so a point left of or above the window, such as 0xFFFF, gives
    // -1.
    int x = short(lParam & 0xFFFF), y = short((lParam >> 16) & 0xFFFF);
    bool held = false;
    // A copy: a handler may add or remove controls.
    std::vector<IWindowlessItem*> items = m_items;
    for (IWindowlessItem* item : items) {
        if (!item->HoldsPoint(x, y)) continue;
        held = true;
        SetHover(item);
        // Each item under the point becomes hover in turn; if none handles the message, the last
        // one stays hover and stays pressed.
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) SetPressed(item);
        if (item->OnItemMouse(msg, wParam, lParam)) return true;
    }
    if (held) return false;
    // Only left presses set a pressed item, but a right press away from every item clears it too.
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) SetPressed(nullptr);
    SetHover(nullptr);
    return false;
}
