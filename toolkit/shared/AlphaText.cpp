#include "AlphaText.h"

#include <gdiplus.h>

using namespace Gdiplus;

bool DrawAlphaText(HDC dc, const std::wstring& text, const RECT& rect, const wchar_t* face, float sizePoints,
                   COLORREF colour, UINT flags)
{
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipCreateFromHDC(dc, &graphics) != Ok) return false;
    DllExports::GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAliasGridFit);
    GpFontFamily* family = nullptr;
    if (DllExports::GdipCreateFontFamilyFromName(face, nullptr, &family) != Ok)
        DllExports::GdipGetGenericFontFamilySansSerif(&family);
    GpFont* font = nullptr;
    GpSolidFill* brush = nullptr;
    GpStringFormat* format = nullptr;
    bool ok = family != nullptr &&
              DllExports::GdipCreateFont(family, sizePoints, FontStyleRegular, UnitPoint, &font) == Ok &&
              DllExports::GdipCreateSolidFill(0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                                                  GetBValue(colour),
                                              &brush) == Ok &&
              DllExports::GdipCreateStringFormat(StringFormatFlagsNoWrap, LANG_NEUTRAL, &format) == Ok;
    if (ok) {
        DllExports::GdipSetStringFormatAlign(format, (flags & DT_CENTER) ? StringAlignmentCenter : StringAlignmentNear);
        DllExports::GdipSetStringFormatLineAlign(format,
                                                 (flags & DT_VCENTER) ? StringAlignmentCenter : StringAlignmentNear);
        RectF area(REAL(rect.left), REAL(rect.top), REAL(rect.right - rect.left), REAL(rect.bottom - rect.top));
        ok = DllExports::GdipDrawString(graphics, text.c_str(), INT(text.size()), font, &area, format, brush) == Ok;
    }
    if (format != nullptr) DllExports::GdipDeleteStringFormat(format);
    if (brush != nullptr) DllExports::GdipDeleteBrush(brush);
    if (font != nullptr) DllExports::GdipDeleteFont(font);
    if (family != nullptr) DllExports::GdipDeleteFontFamily(family);
    DllExports::GdipDeleteGraphics(graphics);
    return ok;
}

bool DrawAlphaText(HDC dc, const char* text, const RECT& rect, const wchar_t* face, float sizePoints, COLORREF colour,
                   UINT flags)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return DrawAlphaText(dc, wide, rect, face, sizePoints, colour, flags);
}
