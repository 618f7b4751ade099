/*
 * Keeps the frame background in one top-down DIB section sized to the buffer's width, height and
 * depth, and makes it again only when one of these changes. LoadImages and LoadShading fill the
 * pictures and mark the buffer dirty. Prepare and OnDisplayChange ask the CFrameBuffer whether to
 * compose. Compose draws the centre, border, shading and logo, then clears the mark. Paint copies
 * a rectangle out at the same coordinates, and CreateWindowRegion cuts the corners with the key
 * colour the corner pieces are tinted with.
 */
#include "FrameBackground.h"

#include "SkinAttribute.h"
#include "SkinUi.h"

#include <algorithm>
#include <string>

namespace {

// Magenta marks corner pixels outside the window; it is the key both for the tint and for the
// region.
constexpr COLORREF kCornerKey = RGB(255, 0, 255);
// Indexed by FramePiece, so the order must match the enum, from the top-left piece to the centre's
// bg.bmp.
const char* const kPieceFiles[FRAME_PIECES] = {
    "bordertl.bmp", "bordertm.bmp", "bordertr.bmp", "borderl.bmp", "borderr.bmp",
    "borderbm.bmp", "borderbl.bmp", "borderbr.bmp", "bg.bmp",
};

bool IsCorner(int piece)
{
    return piece == PIECE_TOP_LEFT || piece == PIECE_TOP_RIGHT || piece == PIECE_BOTTOM_LEFT ||
           piece == PIECE_BOTTOM_RIGHT;
}

// The screen's colour depth, which the buffer keeps (at most 24 bits).
int ScreenDepth()
{
    HDC screen = GetDC(nullptr);
    // Bits per pixel times planes, e.g. 32 × 1 on a true-colour screen, which SetDepth then caps
    // at 24.
    int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return depth;
}

}  // namespace

void CFrameBackground::LoadImages(int texture)
{
    for (int i = 0; i < FRAME_PIECES; ++i) {
        CSkinImage& piece = m_Pieces[size_t(i)];
        // Each piece is emptied before it loads, so a missing file leaves that piece without a
        // picture instead of the old one.
        piece.Destroy();
        std::string path = CSkinAttribute::ResourcePath((std::string("\\MainWnd\\Border\\") + kPieceFiles[i]).c_str());
        // Only pictures that loaded are attached to the skin tint.
        if (piece.LoadFromFile(path.c_str())) AttachSkinImage(&piece, IsCorner(i) ? kCornerKey : 0, 0);
    }
    m_Logo.Destroy();
    m_Logo.LoadFromFile(CSkinAttribute::ResourcePath("\\MainWnd\\logo.png").c_str());
    // The depth is set before LoadShading marks the buffer dirty, so the next Prepare composes at
    // the screen's depth.
    m_Buffer.SetDepth(ScreenDepth());
    LoadShading(texture);
}

void CFrameBackground::LoadShading(int texture)
{
    m_Shading.Destroy();
    std::string relative = "\\MainWnd\\Shading\\" + std::to_string(texture) + ".png";
    m_Shading.LoadFromFile(CSkinAttribute::ResourcePath(relative.c_str()).c_str());
    m_Buffer.SetDirty();
}

bool CFrameBackground::Prepare(int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || !m_Buffer.PrepareFor(cx, cy)) return false;
    return Compose();
}

bool CFrameBackground::OnDisplayChange(int screenCx, int screenCy, int bitsPerPixel, bool maximised)
{
    if (!m_Buffer.OnDisplayChange(screenCx, screenCy, bitsPerPixel, maximised)) return false;
    return Compose();
}

bool CFrameBackground::Compose()
{
    const int cx = m_Buffer.GetWidth(), cy = m_Buffer.GetHeight();
    // Fewer than 16 bits would need a palette: those screens get 16.
    const int depth = std::max(16, m_Buffer.GetDepth());
    if (cx <= 0 || cy <= 0) return false;
    if (m_Bitmap.GetSafeHandle() == nullptr || cx != m_nBitmapWidth || cy != m_nBitmapHeight || depth != m_nBitmapDepth) {
        BITMAPINFO info{};
        // The negative height makes the DIB top-down, so its row 0 is the frame's top row as in
        // window coordinates.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, WORD(depth), BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // On failure the old bitmap stays and Rebuilt is not called, so the buffer stays dirty and
        // the next paint tries again.
        if (bitmap == nullptr) return false;
        m_Bitmap.DeleteObject();
        m_Bitmap.Attach(bitmap);
        m_nBitmapWidth = cx, m_nBitmapHeight = cy, m_nBitmapDepth = depth;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_Bitmap.GetSafeHandle());
    std::array<SIZE, FRAME_PIECES> sizes{};
    for (int i = 0; i < FRAME_PIECES; ++i) sizes[size_t(i)] = {m_Pieces[size_t(i)].GetWidth(), m_Pieces[size_t(i)].GetHeight()};
    std::array<RECT, FRAME_PIECES> at = LayoutFrameBackground(cx, cy, sizes);
    // The centre first, so that the border pieces lie over its edges.
    m_Pieces[PIECE_CENTRE].StretchDraw(dc, at[PIECE_CENTRE]);
    for (int i = 0; i < PIECE_CENTRE; ++i) m_Pieces[size_t(i)].StretchDraw(dc, at[size_t(i)]);
    if (!m_Shading.IsNull()) m_Shading.Draw(dc, FRAME_SHADING_AT.x, FRAME_SHADING_AT.y);
    if (!m_Logo.IsNull()) m_Logo.Draw(dc, FRAME_LOGO_AT.x, FRAME_LOGO_AT.y);
    // Finishes the GDI drawing into the DIB before the bitmap is deselected.
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    m_Buffer.Rebuilt();
    return true;
}

void CFrameBackground::Paint(HDC target, const RECT& area) const
{
    if (m_Bitmap.GetSafeHandle() == nullptr) return;
    HDC dc = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(dc, m_Bitmap.GetSafeHandle());
    // The source and target use the same coordinates, so `area` must be given in the client
    // coordinates the buffer was composed in.
    BitBlt(target, area.left, area.top, RectWidth(area), RectHeight(area), dc, area.left, area.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
}

HRGN CFrameBackground::CreateWindowRegion(int cx, int cy) const
{
    HRGN region = CreateRectRgn(0, 0, cx + 1, cy + 1);
    const int corners[4] = {PIECE_TOP_LEFT, PIECE_TOP_RIGHT, PIECE_BOTTOM_LEFT, PIECE_BOTTOM_RIGHT};
    std::array<SIZE, 4> sizes{};
    for (int i = 0; i < 4; ++i) sizes[size_t(i)] = {m_Pieces[size_t(corners[i])].GetWidth(), m_Pieces[size_t(corners[i])].GetHeight()};
    std::array<tagCornerCut, 4> cuts = FrameCornerCuts(cx, cy, sizes);
    for (int i = 0; i < 4; ++i) {
        const CSkinImage& corner = m_Pieces[size_t(corners[i])];
        const tagCornerCut& cut = cuts[size_t(i)];
        // Only the 2 × 2 square at the picture's outer corner is scanned; its key-coloured pixels
        // become a region in picture coordinates.
        HRGN keyed = corner.CreateImageRegion(cut.ptSource.x, cut.ptSource.y, FRAME_CORNER_CUT, FRAME_CORNER_CUT, kCornerKey);
        if (keyed == nullptr) continue;
        // Moved from picture to window coordinates. E.g. with a top-right picture 10 wide on a
        // 1024-wide client, source x 8 goes to window x 1022, an offset of 1014.
        OffsetRgn(keyed, cut.ptWindow.x - cut.ptSource.x, cut.ptWindow.y - cut.ptSource.y);
        // The keyed pixels lie inside the rectangle, so XOR removes them. A corner whose region
        // cannot be made is skipped.
        CombineRgn(region, region, keyed, RGN_XOR);
        DeleteObject(keyed);
    }
    return region;
}
