/*
 * Builds the shared match font from a LOGFONTA. The negative height asks GDI for a character
 * height in pixels, and snprintf keeps the face name terminated within its field.
 */
#include "MatchDialogParts.h"

#include <cstdio>

HFONT CreateMatchFont(int pixelHeight, const char* face)
{
    LOGFONTA font{};
    font.lfHeight = -pixelHeight;
    font.lfWeight = 500;
    font.lfCharSet = GB2312_CHARSET;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", face);
    return CreateFontIndirectA(&font);
}
