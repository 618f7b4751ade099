#pragma once
// The player's chat font as a rich edit's CHARFORMAT2A (84 bytes); the host
// build has a copy of its layout.

#include "PlatformTypes.h"

#ifdef _WIN32
#include <richedit.h>
#else
struct CHARFORMAT2A {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    DWORD crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[32];
    WORD wWeight;
    short sSpacing;
    DWORD crBackColor;
    DWORD lcid;
    DWORD dwReserved;
    short sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bReserved1;
};
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
#endif
static_assert(sizeof(CHARFORMAT2A) == 84);
