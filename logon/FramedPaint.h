#pragma once
// The boxes of the login window paint alike: through an off-screen buffer,
// their background with a one-pixel border, and whatever lies on top.

#include "DC.h"

template <class DrawInside>
void PaintFramedBox(HWND hwnd, COLORREF background, COLORREF border, DrawInside drawInside)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(hwnd, &paint);
    RECT client;
    ::GetClientRect(hwnd, &client);
    {
        CBufferDC dc(target, client);
        dc.FillSolidRect(client, background);
        dc.FrameRect(client, border);
        drawInside(dc, client);
    }
    EndPaint(hwnd, &paint);
}
