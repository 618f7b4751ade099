#include "ChatMarkupParser.h"

#include "GbkText.h"

#include <cstring>

namespace {

// Classification of single bytes by value: bytes of 0x80 and above (GBK) are
// no letter, digit or blank.
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
unsigned HexValue(unsigned char c) { return IsDigit(c) ? c - '0' : (gbk::FoldAscii(c) - 'a' + 10); }

constexpr const char* kSymbolFaces[] = {"Symbol",   "wingdings", "webdings", "wingdings 2",
                                        "wingdings 3", "Marlett", "MT Extra", "WST_Germ",
                                        "wst_swed", "MS Reference Specialty"};

bool IsSymbolFace(std::string_view face)
{
    for (const char* symbol : kSymbolFaces)
        if (gbk::EqualNoCase(face, symbol)) return true;
    return false;
}

// A decimal integer as the C library reads it (leading blanks, a sign, digits
// up to the first other character; 0 without digits), saturated far above
// the largest size instead of overflowing.
long ReadSize(std::string_view value)
{
    size_t at = 0;
    while (at < value.size() && IsBlank(static_cast<unsigned char>(value[at]))) ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) negative = value[at++] == '-';
    long number = 0;
    for (; at < value.size() && IsDigit(static_cast<unsigned char>(value[at])); ++at)
        if (number < 1000000) number = number * 10 + (value[at] - '0');
    return negative ? -number : number;
}

}  // namespace

CChatMarkupParser::CChatMarkupParser()
{
    std::memset(&m_CurrentFormat, 0, sizeof(m_CurrentFormat));
    m_CurrentFormat.cbSize = sizeof(m_CurrentFormat);
}

CChatMarkupParser::~CChatMarkupParser() = default;

tagMarkupSegment* CChatMarkupParser::GetSegment(int index) const
{
    if (index < 0 || size_t(index) >= m_Segments.size()) return nullptr;
    return m_Segments[size_t(index)].get();
}

bool CChatMarkupParser::Parse(std::string_view markup, const tagChatCharFormat& base)
{
    m_CurrentFormat = base;
    std::vector<tagMarkupPiece> pieces = SplitTags(markup);
    for (const tagMarkupPiece& piece : pieces) {
        ApplyTag(piece.strTag);
        if (!piece.strText.empty()) AddTextSegment(piece.strText, m_CurrentFormat);
    }
    if (pieces.empty()) AddTextSegment(markup, base);
    return true;
}

std::vector<tagMarkupPiece> CChatMarkupParser::SplitTags(std::string_view markup)
{
    std::vector<tagMarkupPiece> pieces;
    size_t start = markup.find('<');
    if (start == markup.npos) return pieces;
    size_t end = markup.find('>', start + 1);
    if (end == markup.npos) return pieces;
    if (start > 0) pieces.push_back({{}, markup.substr(0, start)});
    for (;;) {
        std::string_view tag = markup.substr(start, end - start + 1);
        size_t next = markup.find('<', end);
        size_t nextEnd = next != markup.npos ? markup.find('>', next + 1) : markup.npos;
        if (nextEnd == markup.npos) {
            // A "<" without a ">" after it is ordinary text of the last piece.
            pieces.push_back({tag, markup.substr(end + 1)});
            return pieces;
        }
        pieces.push_back({tag, markup.substr(end + 1, next - end - 1)});
        start = next;
        end = nextEnd;
    }
}

void CChatMarkupParser::ApplyTag(std::string_view tag)
{
    if (tag.size() < 2) return;
    // Items between "<" and the closing ">" (the tag's only ">").
    const size_t close = tag.size() - 1;
    size_t at = 1;
    while (at < close) {
        size_t stop = tag.find(',', at);
        if (stop == tag.npos || stop > close) stop = close;
        if (stop == at) return;  // an empty item ends the tag
        ApplyItem(tag, tag.substr(at, stop - at));
        if (stop == close) return;
        at = stop + 1;
        if (at < close && tag[at] == '>') ++at;
        if (at < close && tag[at] == '<') ++at;
    }
}

void CChatMarkupParser::ApplyItem(std::string_view tag, std::string_view item)
{
    tagChatCharFormat& format = m_CurrentFormat;
    const unsigned char key = gbk::FoldAscii(static_cast<unsigned char>(item[0]));
    auto setEffect = [&format](std::uint32_t bit) {
        format.dwMask |= bit;
        format.dwEffects |= bit;
    };
    switch (key) {
    case 'b': setEffect(kChatBold); return;
    case 'i': setEffect(kChatItalic); return;
    case 'u': setEffect(kChatUnderline); return;
    case 'a': setEffect(kChatLink); return;
    case '/':
        if (item.size() < 2) return;
        switch (gbk::FoldAscii(static_cast<unsigned char>(item[1]))) {
        case 'b': format.dwEffects &= ~kChatBold; return;
        case 'i': format.dwEffects &= ~kChatItalic; return;
        case 'u': format.dwEffects &= ~kChatUnderline; return;
        case 'a': format.dwEffects &= ~kChatLink; return;
        }
        return;
    }
    if (item.size() < 2) return;
    // The value starts at the item's third character, whatever its second is.
    std::string_view value = item.substr(2);
    switch (key) {
    case 'c': format.crTextColor = ParseColour(value); return;
    case 'g':
        format.dwMask |= kChatBackColourMask;
        format.crBackColor = ParseColour(value);
        return;
    case 'f': {
        std::string_view face = value.substr(0, gbk::CutLength(value, sizeof(format.szFaceName) - 1));
        std::memset(format.szFaceName, 0, sizeof(format.szFaceName));
        std::memcpy(format.szFaceName, face.data(), face.size());
        format.bCharSet = IsSymbolFace(face) ? kChatSymbolCharset : 0;
        format.dwEffects &= ~(kChatBold | kChatItalic | kChatUnderline);
        return;
    }
    case 's': {
        long points = ReadSize(value);
        if (points < 9) points = 9;
        if (points > 20) points = 20;
        format.yHeight = std::int32_t(points * 20);
        return;
    }
    case 'p': AddPictureSegment(tag); return;
    }
}

void CChatMarkupParser::AddTextSegment(std::string_view text, const tagChatCharFormat& format)
{
    m_Segments.push_back(std::make_unique<tagMarkupSegment>(tagMarkupSegment{MARKUP_SEGMENT_TEXT, std::string(text), format}));
}

void CChatMarkupParser::AddPictureSegment(std::string_view tag)
{
    // The path is read from the tag itself: from its fourth character up to
    // the first "," or ">" from its third character on. That is the item's
    // value when the picture is the tag's first item; otherwise the stop may
    // lie before the start, and the path is empty, never read from elsewhere.
    size_t from = 3;
    size_t stop = tag.find_first_of(",>", 2);
    if (stop == tag.npos) stop = tag.size();
    std::string_view path = from < stop ? tag.substr(from, stop - from) : std::string_view{};
    m_Segments.push_back(
        std::make_unique<tagMarkupSegment>(tagMarkupSegment{MARKUP_SEGMENT_PICTURE, std::string(path), m_CurrentFormat}));
}

std::uint32_t CChatMarkupParser::ParseColour(std::string_view value)
{
    if (value.size() < 2 || value.size() >= 8) return 0;
    std::uint32_t components[3] = {0, 0, 0};
    int complete = 0;
    int digits = 0;       // collected in total
    unsigned pair = 0;    // the digits since the last component
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsHexDigit(byte)) {
            ++digits;
            pair = pair * 16 + HexValue(byte);
        }
        if (complete < 3 && digits > 0 && digits % 2 == 0) {
            components[complete++] = pair & 0xFF;
            pair = 0;
        }
    }
    return components[0] | (components[1] << 8) | (components[2] << 16);
}
