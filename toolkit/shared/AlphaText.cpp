/*
 * Draws text that keeps its alpha. The string is drawn with GDI+ into a premultiplied 32-bit DIB
 * of its own, which is then alpha-blended onto the DC. FamilyOf resolves the face in order: by
 * name, then by the face GDI substitutes, then by a list of Chinese faces, then GDI+'s generic
 * sans serif. The ANSI overload converts through the system code page and calls the wide one.
 */
#include "AlphaText.h"
#include "PictureBits.h"

#include <gdiplus.h>

#include <cstddef>

using namespace Gdiplus;

namespace {

// The face as GDI+ knows it: GDI+ does not follow the system's font
// substitutes ("宋体" on a machine that has another CJK face), GDI does.
GpFontFamily* FamilyOf(HDC dc, const wchar_t* face)
{
    // Any family returned is owned by the caller and must be freed with GdipDeleteFontFamily.
    GpFontFamily* family = nullptr;
    if (DllExports::GdipCreateFontFamilyFromName(face, nullptr, &family) == Ok) return family;
    LOGFONTW wanted{};
    // The height only lets GDI pick a font whose real face name can be read back.
    wanted.lfHeight = -12;
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t real[LF_FACESIZE] = L"";
    // GetTextFaceW reports the face GDI actually chose for the selected font.
    GetTextFaceW(dc, LF_FACESIZE, real);
    SelectObject(dc, old);
    DeleteObject(font);
    if (*real != L'\0' && DllExports::GdipCreateFontFamilyFromName(real, nullptr, &family) == Ok) return family;
    // Faces that stand for the Chinese faces where those are missing.
    for (const wchar_t* other : {L"SimSun", L"Microsoft YaHei", L"WenQuanYi Zen Hei", L"WenQuanYi Micro Hei"})
        if (DllExports::GdipCreateFontFamilyFromName(other, nullptr, &family) == Ok) return family;
    if (DllExports::GdipGetGenericFontFamilySansSerif(&family) == Ok) return family;
    return nullptr;
}

}  // namespace

bool DrawAlphaText(HDC dc, const std::wstring& text, const RECT& rect, const wchar_t* face, float sizePoints,
                   COLORREF colour, UINT flags)
{
    // The text goes into a top-down premultiplied layer of its own, which is
    // then blended onto the DC: whatever the DC's surface, the text keeps
    // its alpha there.
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so its first row is the top row, as GDI+'s scan0
    // with a positive stride expects.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP layer = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (layer == nullptr) return false;
    GpBitmap* wrapper = nullptr;
    GpGraphics* graphics = nullptr;
    // The stride is width * 4 bytes. The GDI+ bitmap shares the DIB's bits, so drawing writes
    // straight into the layer. Premultiplied ARGB is what AlphaBlend with AC_SRC_ALPHA expects.
    if (DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits),
                                              &wrapper) != Ok ||
        DllExports::GdipGetImageGraphicsContext(wrapper, &graphics) != Ok) {
        // Graphics was never created on this path, so only the wrapper and the layer are freed.
        if (wrapper != nullptr) DllExports::GdipDisposeImage(wrapper);
        DeleteObject(layer);
        return false;
    }
    // Anti-aliasing gives edge pixels partial alpha instead of hard edges.
    DllExports::GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAliasGridFit);
    GpFontFamily* family = FamilyOf(dc, face);
    GpFont* font = nullptr;
    GpSolidFill* brush = nullptr;
    GpStringFormat* format = nullptr;
    // The chain stops at the first failure, and whatever was created is freed below either way.
    // COLORREF is 0x00BBGGRR while the brush takes ARGB. For example, RGB(255, 0, 0) becomes
    // 0xFFFF0000, opaque red.
    bool ok = family != nullptr &&
              DllExports::GdipCreateFont(family, sizePoints, FontStyleRegular, UnitPoint, &font) == Ok &&
              DllExports::GdipCreateSolidFill(0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                                                  GetBValue(colour),
                                              &brush) == Ok &&
              DllExports::GdipCreateStringFormat(StringFormatFlagsNoWrap, LANG_NEUTRAL, &format) == Ok;
    if (ok) {
        // Only DT_CENTER and DT_VCENTER change the alignment; all other flags are ignored.
        DllExports::GdipSetStringFormatAlign(format, (flags & DT_CENTER) ? StringAlignmentCenter : StringAlignmentNear);
        DllExports::GdipSetStringFormatLineAlign(format,
                                                 (flags & DT_VCENTER) ? StringAlignmentCenter : StringAlignmentNear);
        RectF area(0, 0, REAL(width), REAL(height));
        ok = DllExports::GdipDrawString(graphics, text.c_str(), INT(text.size()), font, &area, format, brush) == Ok;
    }
    if (format != nullptr) DllExports::GdipDeleteStringFormat(format);
    if (brush != nullptr) DllExports::GdipDeleteBrush(brush);
    if (font != nullptr) DllExports::GdipDeleteFont(font);
    if (family != nullptr) DllExports::GdipDeleteFontFamily(family);
    // The GDI+ objects over the bits are freed before the layer is used as a blend source.
    DllExports::GdipDeleteGraphics(graphics);
    DllExports::GdipDisposeImage(wrapper);
    if (ok) {
        CBitmapSourceDC source(layer, dc);
        // A constant alpha of 255 with AC_SRC_ALPHA uses only each pixel's own alpha.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = AlphaBlend(dc, rect.left, rect.top, width, height, source, 0, 0, width, height, blend) != FALSE;
    }
    // The layer is freed on every path after its creation.
    DeleteObject(layer);
    return ok;
}

bool DrawAlphaText(HDC dc, const char* text, const RECT& rect, const wchar_t* face, float sizePoints, COLORREF colour,
                   UINT flags)
{
    // With -1 as the source length, the count includes the terminating zero; 0 means the
    // conversion failed.
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    // The terminator the conversion wrote is removed from the wide string.
    wide.pop_back();
    return DrawAlphaText(dc, wide, rect, face, sizePoints, colour, flags);
}
