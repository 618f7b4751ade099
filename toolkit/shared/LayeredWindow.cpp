/*
 * Builds a temporary 32-bit DIB section and lets the caller draw into it through a memory DC. It
 * then hands the image to UpdateLayeredWindow at the window's current screen position with
 * per-pixel alpha, and frees the bitmap and both DCs.
 */
#include "LayeredWindow.h"

void UpdateLayeredPicture(HWND window, int cx, int cy, const std::function<void(HDC image)>& draw)
{
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row 0 is the top row the caller draws.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP image = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // If the bitmap can't be made, draw is never called and the window keeps its old picture.
    if (image != nullptr) {
        HGDIOBJ old = SelectObject(memory, image);
        draw(memory);
        RECT placed;
        GetWindowRect(window, &placed);
        POINT origin{placed.left, placed.top}, source{0, 0};
        SIZE size{cx, cy};
        // AC_SRC_ALPHA treats the image's colours as already multiplied by their alpha.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(window, screen, &origin, &size, memory, &source, 0, &blend, ULW_ALPHA);
        // The bitmap is deselected before deletion, since GDI won't delete a bitmap still selected
        // into a DC.
        SelectObject(memory, old);
        DeleteObject(image);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
