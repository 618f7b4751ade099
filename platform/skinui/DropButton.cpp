/*
 * Runs a two-part button. Mouse messages go through PartAt to decide which part is pressed or hot.
 * Capture holds a press until the release, and the parent gets WM_COMMAND only when the release
 * lands on the part that was pressed. m_pressed, m_hot and m_pressedInside are shared between the
 * mouse handlers and DrawButton. Each part is drawn from its own four-cell strip, or from the
 * skin's plate plus a drawn arrow when no strip is loaded.
 */
#include "DropButton.h"
#include "DC.h"
#include "SkinAttribute.h"
#include "SkinPaint.h"
#include "SkinUi.h"

#include "WindowsX.h"

#include <algorithm>
#include <string>

namespace {

// Magenta pixels in the strips are drawn transparent.
constexpr COLORREF kKey = RGB(255, 0, 255);

}  // namespace

bool CDropButton::SetButtonImage(const char* picture, const char* dropPicture, bool absolutePath)
{
    auto path = [&](const char* name) {
        return absolutePath ? std::string(name != nullptr ? name : "") : CSkinAttribute::ResourcePath(name);
    };
    CSkinImage main, drop;
    // Both pictures load into locals first and are swapped in together, so one failure leaves both
    // as they were.
    if (!main.LoadFromFile(path(picture).c_str()) || !drop.LoadFromFile(path(dropPicture).c_str())) return false;
    m_picture.Swap(main);
    m_dropPicture.Swap(drop);
    if (m_hWnd != nullptr) {
        // One cell is a quarter of its strip's width. For example, strips 320 and 64 wide give a
        // button 80 + 16 = 96 wide, as tall as the taller strip.
        int cx = m_picture.GetWidth() / 4 + m_dropPicture.GetWidth() / 4;
        int cy = std::max(m_picture.GetHeight(), m_dropPicture.GetHeight());
        SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
    }
    return true;
}

RECT CDropButton::DropRect() const
{
    RECT client = GetClientRect();
    // Without a drop strip the drop part is 16 wide; on a narrower button it covers the whole
    // client area.
    int width = m_dropPicture.IsNull() ? kBuiltInDropWidth : m_dropPicture.GetWidth() / 4;
    return {std::max(client.left, client.right - width), client.top, client.right, client.bottom};
}

CDropButton::Part CDropButton::PartAt(POINT client) const
{
    RECT all = GetClientRect(), drop = DropRect();
    // A point outside the client area, such as the (-1, -1) sent on mouse leave, is PART_NONE.
    if (!PtInRect(&all, client)) return PART_NONE;
    return PtInRect(&drop, client) ? PART_DROP : PART_MAIN;
}

void CDropButton::Notify(UINT code)
{
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CDropButton::OnPress(POINT client)
{
    if (!IsWindowEnabled(m_hWnd)) return;
    // A press outside every part leaves m_pressed at none and takes no capture, so the release
    // that follows is ignored.
    m_pressed = PartAt(client);
    m_pressedInside = m_pressed != PART_NONE;
    if (m_pressed == PART_NONE) return;
    if (GetFocus() != m_hWnd) SetFocus(m_hWnd);
    // Capture keeps move and release messages coming while the pointer is off the button.
    SetCapture(m_hWnd);
    Invalidate();
}

void CDropButton::OnMove(POINT client)
{
    Part at = PartAt(client);
    // The pressed face shows only while the pointer is over the part that was pressed.
    bool inside = m_pressed != PART_NONE && at == m_pressed;
    if (at != m_hot || inside != m_pressedInside) {
        m_hot = at;
        m_pressedInside = inside;
        Invalidate();
    }
    // Leave tracking is asked for again on each move over the button, so WM_MOUSELEAVE arrives
    // once the pointer goes.
    if (at != PART_NONE) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    }
}

void CDropButton::OnRelease(POINT client)
{
    // State is cleared and capture released before the notify, so the parent sees a settled
    // button; the WM_CAPTURECHANGED from ReleaseCapture then finds m_pressed already none.
    Part pressed = m_pressed;
    if (pressed == PART_NONE) return;
    m_pressed = PART_NONE;
    ReleaseCapture();
    Invalidate();
    if (PartAt(client) == pressed) Notify(pressed == PART_DROP ? DROP_NOTIFY_DROP : DROP_NOTIFY_CLICK);
}

void CDropButton::OnCaptureLost()
{
    // Capture taken by another window cancels the press without any notify.
    if (m_pressed == PART_NONE) return;
    m_pressed = PART_NONE;
    Invalidate();
}

bool CDropButton::OnKey(UINT key, bool alt)
{
    if (!IsWindowEnabled(m_hWnd)) return false;
    // Alt comes from WM_SYSKEYDOWN's context bit; F4 alone works from either key message.
    if (key == VK_F4 || (alt && key == VK_DOWN)) {
        Notify(DROP_NOTIFY_DROP);
        return true;
    }
    return false;
}

void CDropButton::DrawPart(HDC dc, const RECT& rect, const CSkinImage& picture, int cell, bool drop)
{
    if (!picture.IsNull()) {
        int cx = picture.GetWidth() / 4, cy = picture.GetHeight();
        // At most one cell wide, clipped to the part's width; the strip's full height is drawn
        // whatever the part's height.
        picture.AlphaDrawImage(dc, rect.left, rect.top, std::min<int>(cx, rect.right - rect.left), cy, cell * cx, 0, kKey);
        return;
    }
    CSkinButton::DrawPlate(dc, rect, cell);
    if (!drop) return;
    // Cells run 0 normal, 1 hover, 2 pressed, 3 disabled; the arrow shifts one pixel down and
    // right while pressed.
    bool pressed = cell == 2, disabled = cell == 3;
    COLORREF ink = disabled ? RGB(160, 160, 160) : GetSkinColor(7, 0);
    int mx = (rect.left + rect.right) / 2 + (pressed ? 1 : 0), my = (rect.top + rect.bottom) / 2 + (pressed ? 1 : 0);
    POINT arrow[] = {{mx - 4, my - 2}, {mx + 4, my - 2}, {mx, my + 2}};
    FillSkinTriangle(dc, arrow, ink);
}

void CDropButton::DrawButton(HDC dc, const RECT& rect, UINT)
{
    CDC(dc).FillSolidRect(rect, GetSkinColor(0, 2));
    bool disabled = !IsWindowEnabled(m_hWnd);
    auto cellOf = [&](Part part) {
        // Disabled beats pressed, pressed needs the pointer inside the pressed part, and hover
        // shows only while nothing is pressed.
        if (disabled) return 3;
        if (m_pressed == part && m_pressedInside) return 2;
        return m_hot == part && m_pressed == PART_NONE ? 1 : 0;
    };
    // The main part is whatever lies to the left of the drop part.
    RECT drop = DropRect(), main{rect.left, rect.top, drop.left, rect.bottom};
    DrawPart(dc, main, m_picture, cellOf(PART_MAIN), false);
    DrawPart(dc, drop, m_dropPicture, cellOf(PART_DROP), true);
    // The label is drawn only when there is no main picture, over the plate.
    if (m_picture.IsNull()) DrawLabel(dc, main, cellOf(PART_MAIN) == 2, disabled);
}

void CDropButton::OnPaint()
{
    PaintThroughBuffer(m_hWnd, [this](HDC dc) { DrawButton(dc, GetClientRect(), 0); });
}

LRESULT CDropButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are read as signed, so under capture a point left of or above the button
    // comes out negative.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnPress(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMove(point);
        return 0;
    case WM_LBUTTONUP:
        OnRelease(point);
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureLost();
        return 0;
    case WM_MOUSELEAVE:
        OnMove({-1, -1});
        return 0;
    case WM_KEYDOWN:
        if (OnKey(UINT(wParam), false)) return 0;
        if (wParam == VK_SPACE) return 0;  // the click comes with the key's release
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && IsWindowEnabled(m_hWnd)) {
            Notify(DROP_NOTIFY_CLICK);
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam is the context code, which is set while Alt is held.
        if (OnKey(UINT(wParam), (lParam & (1 << 29)) != 0)) return 0;
        break;
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT draws straight into the given DC, without the paint buffer.
        DrawButton(reinterpret_cast<HDC>(wParam), GetClientRect(), 0);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(m_hWnd)) Notify(DROP_NOTIFY_CLICK);
        return 0;
    case BM_SETSTATE:
    case BM_SETCHECK:
        return 0;  // the faces are this button's own
    }
    return CSkinButton::WindowProc(msg, wParam, lParam);
}
