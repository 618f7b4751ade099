// Chat mark-up written by other players. Beyond the sanitizers: the text
// segments joined give the input without its complete tags, only the
// mark-up's own bits join the mask, sizes stay in 9 to 20 points or the
// base's, and a second, deliberately naive reading of the same rules (one
// pass over the bytes, no pieces) gives the same segments.
#include "ChatMarkupParser.h"
#include "FuzzTarget.h"

#include <cstring>

namespace {

// The starting format shared by the parser under test and the model. Base mask bits are preset so
// the checks can tell kept bits from added ones.
tagChatCharFormat Base()
{
    tagChatCharFormat base{};
    base.cbSize = sizeof(base);
    base.dwMask = 0xF800002F;
    base.yHeight = 100;  // outside the mark-up's sizes, so a size from a tag shows
    base.crTextColor = 0x123456;
    std::strcpy(base.szFaceName, "Base");
    return base;
}

bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Returns 0 unless the value has 2 to 7 characters. Non-hex characters are skipped, and every
// second hex digit completes a part, in red, green, blue order. After a completed pair, a non-hex
// character also uses up a part as 0: "ab#cd" gives parts AB, 0, CD, so the colour is 0xCD00AB.
// "#fff" gives 0xFF.
std::uint32_t NaiveColour(const std::string& value)
{
    if (value.size() < 2 || value.size() > 7) return 0;
    std::uint32_t parts[3] = {0, 0, 0};
    int done = 0, count = 0;
    std::string pair;
    for (char c : value) {
        if (Hex(c)) {
            ++count;
            pair += c;
        }
        if (done < 3 && count > 0 && count % 2 == 0) {
            parts[done++] = pair.empty() ? 0 : std::uint32_t(std::strtoul(pair.c_str(), nullptr, 16));
            pair.clear();
        }
    }
    return parts[0] | parts[1] << 8 | parts[2] << 16;
}

struct NaiveReader {
    tagChatCharFormat format = Base();
    std::vector<tagMarkupSegment> segments;

    void Text(const std::string& text)
    {
        // Empty text adds no segment, and each segment keeps a copy of the format at that point.
        if (!text.empty()) segments.push_back({MARKUP_SEGMENT_TEXT, text, format});
    }

    void Item(const std::string& tag, const std::string& item)
    {
        // The key is the first character in either case, and the value starts after the second
        // character, whatever it is, so "bold" sets bold.
        char key = Lower(item[0]);
        std::string value = item.size() > 2 ? item.substr(2) : "";
        if (key == 'b' || key == 'i' || key == 'u' || key == 'a') {
            std::uint32_t bit = key == 'b' ? 1 : key == 'i' ? 2 : key == 'u' ? 4 : 0x20;
            format.dwMask |= bit;
            format.dwEffects |= bit;
        } else if (key == '/' && item.size() >= 2) {
            char which = Lower(item[1]);
            if (which == 'b') format.dwEffects &= ~1u;
            if (which == 'i') format.dwEffects &= ~2u;
            if (which == 'u') format.dwEffects &= ~4u;
            if (which == 'a') format.dwEffects &= ~0x20u;
        } else if (item.size() < 2) {
        } else if (key == 'c') {
            format.crTextColor = NaiveColour(value);
        } else if (key == 'g') {
            format.dwMask |= 0x04000000;
            format.crBackColor = NaiveColour(value);
        } else if (key == 'f') {
            // At most 31 bytes, a double-byte character whole or not at all.
            size_t cut = 0;
            for (size_t i = 0; i < value.size();) {
                unsigned char lead = static_cast<unsigned char>(value[i]);
                // A lead byte from 0x81 to 0xFE with a byte after it counts as two. Example: 30
                // 'x' and then a double-byte character stops at i = 30, because 32 > 31, so the
                // face keeps 30 bytes.
                size_t n = lead >= 0x81 && lead <= 0xFE && i + 1 < value.size() ? 2 : 1;
                if (i + n > 31) break;
                i += n;
                cut = i;
            }
            std::string face = value.substr(0, cut);
            std::memset(format.szFaceName, 0, 32);
            std::memcpy(format.szFaceName, face.data(), face.size());
            std::string lower;
            for (char c : face) lower += Lower(c);
            const char* symbols[] = {"symbol", "wingdings", "webdings", "wingdings 2", "wingdings 3",
                                     "marlett", "mt extra", "wst_germ", "wst_swed", "ms reference specialty"};
            format.bCharSet = 0;
            for (const char* s : symbols)
                if (lower == s) format.bCharSet = 2;
            // A face item clears bold, italic and underline but not the 0x20 effect.
            format.dwEffects &= ~7u;
        } else if (key == 's') {
            size_t i = 0;
            while (i < value.size() && (value[i] == ' ' || (value[i] >= '\t' && value[i] <= '\r'))) ++i;
            bool minus = i < value.size() && value[i] == '-';
            if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
            int points = 0;
            bool big = false;
            for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
                points = points * 10 + (value[i] - '0');
                // Saturates at 21 so that long digit runs cannot overflow: "99999999999" ends as
                // 21 and is then clamped to 20.
                if (points > 20) big = true, points = 21;
            }
            if (minus || points < 9) points = big && !minus ? 20 : 9;
            if (points > 20) points = 20;
            // Heights are in twentieths of a point. Examples: "s=5" gives 9, so 180; "s=abc" and
            // "s=-3" give 9; "s=\t+12" gives 240.
            format.yHeight = points * 20;
        } else if (key == 'p') {
            // The path is read from the whole tag, not the item: between "<p=" and the first comma
            // or '>'. So "<b,p=x>" and "<p>" give an empty path, while "<p=a.gif>" gives "a.gif".
            size_t stop = tag.find_first_of(",>", 2);
            std::string path = stop != std::string::npos && stop > 3 ? tag.substr(3, stop - 3) : "";
            segments.push_back({MARKUP_SEGMENT_PICTURE, path, format});
        }
    }

    void Tag(const std::string& tag)
    {
        // Items between the brackets; after a comma one "<" is stepped over.
        std::string inner = tag.substr(1, tag.size() - 2);
        size_t at = 0;
        for (;;) {
            size_t comma = inner.find(',', at);
            std::string item = inner.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            // An empty item ends the whole tag: "<b,,i>" sets only bold, and "<,b>" and "<>" set
            // nothing.
            if (item.empty()) return;
            Item(tag, item);
            if (comma == std::string::npos) return;
            at = comma + 1;
            // A single '<' after a comma is skipped, so in "<b,<i>" both items count.
            if (at < inner.size() && inner[at] == '<') ++at;
        }
    }

    void Read(const std::string& markup)
    {
        size_t lt = markup.find('<');
        size_t gt = lt == std::string::npos ? lt : markup.find('>', lt);
        if (gt == std::string::npos) {
            // With no complete tag anywhere, the whole input becomes one segment in the base
            // format, even when it is empty. Text, by contrast, would drop an empty string.
            segments.push_back({MARKUP_SEGMENT_TEXT, markup, Base()});
            return;
        }
        size_t at = 0;
        while (at < markup.size()) {
            lt = markup.find('<', at);
            gt = lt == std::string::npos ? lt : markup.find('>', lt);
            if (gt == std::string::npos) {
                Text(markup.substr(at));
                return;
            }
            Text(markup.substr(at, lt - at));
            // A '<' before the closing '>' stays inside the tag: "<a<b>c>d<" reads the tag "<a<b>"
            // and then the text "c>d<".
            Tag(markup.substr(lt, gt - lt + 1));
            at = gt + 1;
        }
    }
};

// Pairs each '<' with the next '>' exactly as Read does, and keeps a trailing unmatched '<' as
// text.
std::string WithoutCompleteTags(const std::string& markup)
{
    std::string plain;
    size_t at = 0;
    for (;;) {
        size_t lt = markup.find('<', at);
        size_t gt = lt == std::string::npos ? lt : markup.find('>', lt);
        if (gt == std::string::npos) return plain + markup.substr(at);
        plain += markup.substr(at, lt - at);
        at = gt + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string markup(reinterpret_cast<const char*>(data), size);
    const tagChatCharFormat base = Base();
    CChatMarkupParser parser;
    // Parsing has to succeed for every byte string.
    FUZZ_CHECK(parser.Parse(markup, base));

    std::string joined;
    for (int i = 0; i < parser.GetSegmentCount(); ++i) {
        const tagMarkupSegment* segment = parser.GetSegment(i);
        const tagChatCharFormat& f = segment->Format;
        if (segment->dwKind == MARKUP_SEGMENT_TEXT) joined += segment->strText;
        FUZZ_CHECK((f.dwMask & base.dwMask) == base.dwMask);
        // Beyond the base bits, only bold, italic, underline, the 0x20 bit and the background bit
        // may join the mask.
        FUZZ_CHECK((f.dwMask & ~base.dwMask & ~(0x1u | 0x2u | 0x4u | 0x20u | 0x04000000u)) == 0);
        FUZZ_CHECK((f.dwEffects & ~(0x1u | 0x2u | 0x4u | 0x20u)) == 0);
        // Any height other than the base must be 9 to 20 points in whole steps of 20 twentieths.
        FUZZ_CHECK(f.yHeight == base.yHeight || (f.yHeight >= 180 && f.yHeight <= 400 && f.yHeight % 20 == 0));
        FUZZ_CHECK(f.szFaceName[31] == '\0');
        FUZZ_CHECK(f.cbSize == 84);
    }
    FUZZ_CHECK(joined == WithoutCompleteTags(markup));

    NaiveReader naive;
    naive.Read(markup);
    FUZZ_CHECK(int(naive.segments.size()) == parser.GetSegmentCount());
    for (size_t i = 0; i < naive.segments.size(); ++i) {
        const tagMarkupSegment* segment = parser.GetSegment(int(i));
        FUZZ_CHECK(segment->dwKind == naive.segments[i].dwKind);
        FUZZ_CHECK(segment->strText == naive.segments[i].strText);
        // Whole formats are compared bytewise; the model zeroes the face buffer before copying, so
        // bytes past the name compare equal too.
        FUZZ_CHECK(std::memcmp(&segment->Format, &naive.segments[i].Format, sizeof(tagChatCharFormat)) == 0);
    }
    return 0;
}

// Each seed targets a rule above: clamped sizes, colour forms, faces at the 31-byte limit, empty
// items, stray brackets, and GBK bytes next to brackets.
std::vector<std::string> FuzzSeeds()
{
    // Lines as the room writes them (the sources are UTF-8: u8 literals stay
    // so, plain ones are GBK, which is what players send).
    return {
        "hello", "", "<b>hi", "a<b>b</b>c", "x<b", "<b>x<y", "<s=5>a<s=99>b<s=abc>c<s=99999999999>d",
        "<c=#ff0000>r<c=ff0000>r<c=#ff00000>k<c>n<c=>k<c=#fff>f<c=ab#cd>m", "<g=#00ff00>back",
        "<f=Wingdings,b>w<b,f=宋体>s<f=>e", "<b,,i>x<bold>y< b>z<b,<i>w<>v<,b>u", "<p=a.gif>txt<b,p=x><p>",
        "<s=9,c=#414991,f=宋体>张三[<a>zhangsan</a>]说道：你好/:05啊\n",
        "<c=#008000>你悄悄对李四[<a>lisi</a>]说道：<f=宋体,s=12,c=#ff0000,u,b>在吗？\n",
        "</b></i></u></a></x></>", "<f=" + std::string(40, 'y') + ">", "<f=" + std::string(30, 'x') + "宋>",
        "<a<b>c>d<", "\xB0<\xA1>\xB2", "<s=\t+12>a<s=-3>b",
    };
}
