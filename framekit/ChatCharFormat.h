#pragma once
// The rich edit's character format record (CHARFORMAT2A, 84 bytes) as the
// portable chat code reads and writes it. On Windows the layout is checked
// against the system's record, and the two are the same bytes.

#include <cstddef>
#include <cstdint>

struct tagChatCharFormat {
    std::uint32_t cbSize;
    std::uint32_t dwMask;
    std::uint32_t dwEffects;
    std::int32_t yHeight;  // twips
    std::int32_t yOffset;
    std::uint32_t crTextColor;  // 0x00BBGGRR
    std::uint8_t bCharSet;
    std::uint8_t bPitchAndFamily;
    char szFaceName[32];
    std::uint16_t wWeight;
    std::int16_t sSpacing;
    std::uint32_t crBackColor;
    std::uint32_t lcid;
    std::uint32_t dwReserved;
    std::int16_t sStyle;
    std::uint16_t wKerning;
    std::uint8_t bUnderlineType;
    std::uint8_t bAnimation;
    std::uint8_t bRevAuthor;
    std::uint8_t bReserved1;
};
static_assert(sizeof(tagChatCharFormat) == 84);
static_assert(offsetof(tagChatCharFormat, szFaceName) == 26);
static_assert(offsetof(tagChatCharFormat, crBackColor) == 64);
static_assert(offsetof(tagChatCharFormat, bReserved1) == 83);

// The bits the mark-up touches; mask and effect bits share their values.
constexpr std::uint32_t kChatBold = 0x1;
constexpr std::uint32_t kChatItalic = 0x2;
constexpr std::uint32_t kChatUnderline = 0x4;
constexpr std::uint32_t kChatLink = 0x20;
constexpr std::uint32_t kChatBackColourMask = 0x04000000;  // CFM_BACKCOLOR
// What the proxy's base formats declare: size, colour, face, charset and the
// four effects above.
constexpr std::uint32_t kChatBaseMask = 0xF800002F;
constexpr std::uint8_t kChatSymbolCharset = 2;

#ifdef _WIN32
#include <windows.h>
#include <richedit.h>

// The system's record extends CHARFORMATA in C++, which offsetof accepts
// here with a warning only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CHARFORMAT2A) == sizeof(tagChatCharFormat));
static_assert(offsetof(CHARFORMAT2A, dwEffects) == offsetof(tagChatCharFormat, dwEffects));
static_assert(offsetof(CHARFORMAT2A, yHeight) == offsetof(tagChatCharFormat, yHeight));
static_assert(offsetof(CHARFORMAT2A, crTextColor) == offsetof(tagChatCharFormat, crTextColor));
static_assert(offsetof(CHARFORMAT2A, bCharSet) == offsetof(tagChatCharFormat, bCharSet));
static_assert(offsetof(CHARFORMAT2A, szFaceName) == offsetof(tagChatCharFormat, szFaceName));
static_assert(offsetof(CHARFORMAT2A, crBackColor) == offsetof(tagChatCharFormat, crBackColor));
static_assert(offsetof(CHARFORMAT2A, bRevAuthor) == offsetof(tagChatCharFormat, bRevAuthor));
#pragma GCC diagnostic pop
static_assert(CFM_BOLD == kChatBold && CFM_ITALIC == kChatItalic && CFM_UNDERLINE == kChatUnderline);
static_assert(CFM_LINK == kChatLink && CFE_LINK == kChatLink && CFM_BACKCOLOR == kChatBackColourMask);

inline const CHARFORMAT2A& AsCharFormat(const tagChatCharFormat& format)
{
    return *reinterpret_cast<const CHARFORMAT2A*>(&format);
}
inline const tagChatCharFormat& AsChatFormat(const CHARFORMAT2A& format)
{
    return *reinterpret_cast<const tagChatCharFormat*>(&format);
}
#endif
