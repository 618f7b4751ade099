/*
 * Draws the system header control in the skin's look, while the control keeps its own messages,
 * layout and notifications. Attach subclasses the header and invalidates it. Both paint paths go
 * through Paint: WM_PAINT through PaintThroughBuffer, and WM_PRINTCLIENT straight into the
 * caller's DC. Paint asks the control for its item count, rectangles, texts and formats and draws
 * everything itself. Mouse messages are left to the system's handling and are followed by a
 * repaint.
 */
#include "SkinHeaderCtrl.h"
#include "DC.h"
#include "SkinPaint.h"
#include "SkinUi.h"

#include <commctrl.h>

bool CSkinHeaderCtrl::Attach(HWND header)
{
    if (!SubclassWindow(header)) return false;
    // The system's own drawing may already be on screen, so invalidating makes the skinned paint
    // replace it at once.
    Invalidate();
    return true;
}

void CSkinHeaderCtrl::OnPaint()
{
    PaintThroughBuffer(m_hWnd, [this](HDC dc) { Paint(dc); });
}

void CSkinHeaderCtrl::Paint(HDC target)
{
    RECT client = GetClientRect();
    CDC dc(target);
    {
        DrawGradient(dc.m_hDC, &client, RGB(255, 255, 255), GetSkinColor(0, 2), 0);
        dc.FillSolidRect({0, client.bottom - 1, client.right, client.bottom}, GetSkinColor(1, 2));
        // A header with no font set answers null, and the stock GUI font then stands in.
        HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        HGDIOBJ oldFont = dc.SelectObject(font != nullptr ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSkinColor(7, 0));
        int count = int(SendMessage(HDM_GETITEMCOUNT));
        for (int i = 0; i < count; ++i) {
            RECT item{};
            // An item whose rectangle can't be read is skipped rather than drawn at an empty
            // rectangle.
            if (!SendMessage(HDM_GETITEMRECT, WPARAM(i), LPARAM(&item))) continue;
            char text[256] = "";
            HDITEMA info{};
            info.mask = HDI_TEXT | HDI_FORMAT;
            info.pszText = text;
            info.cchTextMax = sizeof(text);
            SendMessage(HDM_GETITEMA, WPARAM(i), LPARAM(&info));
            // Only the justification bits count: HDF_CENTER gives DT_CENTER, HDF_RIGHT gives
            // DT_RIGHT, and anything else, HDF_LEFT included, gives DT_LEFT.
            UINT align = (info.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                       : (info.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT  ? DT_RIGHT
                                                                    : DT_LEFT;
            // The label keeps 6 pixels from each edge and stops above the bottom line; an item
            // from 0 to 100 gets its text between 6 and 94.
            RECT label{item.left + 6, item.top, item.right - 6, item.bottom - 1};
            dc.DrawText(text, label, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            // The divider is one pixel wide at the item's right edge and 4 pixels short of the top
            // and the bottom.
            dc.FillSolidRect({item.right - 1, item.top + 4, item.right, item.bottom - 4}, GetSkinColor(1, 2));
        }
        dc.SelectObject(oldFont);
    }
}

LRESULT CSkinHeaderCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT hands its target DC in wParam, so prints and captures of the header show
        // the skinned look too.
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED: {
        // The system's header draws a pressed or hot column at once, in its
        // own look: paint over it.
        LRESULT result = Default(msg, wParam, lParam);
        Invalidate();
        return result;
    }
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
