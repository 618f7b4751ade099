/*
 * Helpers shared by the installer's skinned windows: string resources, a window shape cut from the
 * background's corners, the text font, painting through an off-screen bitmap and dragging by the
 * client area.
 */
#include "SkinnedWindow.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

}  // namespace

std::string LoadResourceText(HMODULE module, UINT id, int maxBytes)
{
    std::string text(std::size_t(maxBytes), '\0');
    // LoadStringA copies at most maxBytes - 1 bytes plus a terminator; its returned length trims
    // the buffer, to empty when the string is missing.
    int length = LoadStringA(module, id, text.data(), maxBytes);
    text.resize(std::size_t(length > 0 ? length : 0));
    return text;
}

void CutMagentaCorners(HWND window, const GUI::CSkinImage& background, int cornerSize)
{
    RECT client;
    GetClientRect(window, &client);
    const int cx = client.right, cy = client.bottom;
    HRGN shape = CreateRectRgn(0, 0, cx, cy);
    // Origins of the four corner squares: with a 500-wide client and cornerSize 8 the right ones
    // start at x 492.
    const POINT corners[] = {{0, 0}, {cx - cornerSize, 0}, {0, cy - cornerSize}, {cx - cornerSize, cy - cornerSize}};
    for (const POINT& corner : corners) {
        HRGN cut = background.CreateImageRegion(corner.x, corner.y, cornerSize, cornerSize, kMagenta);
        if (cut == nullptr) continue;
        CombineRgn(shape, shape, cut, RGN_DIFF);
        DeleteObject(cut);
    }
    // On success the system owns the region, so it is deleted here only when SetWindowRgn refused
    // it.
    if (SetWindowRgn(window, shape, TRUE) == 0) DeleteObject(shape);
}

HFONT CreateSongFont(int height, int weight)
{
    LOGFONTA font{};
    // A negative height asks for that character height in pixels.
    font.lfHeight = -height;
    font.lfWeight = weight;
    font.lfCharSet = GB2312_CHARSET;
    lstrcpyA(font.lfFaceName, "宋体");
    return CreateFontIndirectA(&font);
}

void PaintBuffered(HWND window, const std::function<void(HDC dc, const RECT& client, const RECT& area)>& draw)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    // When the DC or bitmap cannot be made nothing is drawn, but EndPaint still runs.
    if (memory != nullptr && bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        draw(memory, client, paint.rcPaint);
        BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    EndPaint(window, &paint);
}

void DragWindow(HWND window, LPARAM point)
{
    if (IsZoomed(window)) return;
    // Capture is released so the system's caption-drag loop can take the mouse.
    ReleaseCapture();
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, point);
}
