// Chat mark-up: the segments and formats that other players' texts produce.
#include "ChatMarkupParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The format each parse starts from. Every expected segment is this base with its differences
// applied, and segments are compared byte for byte, so each field set here matters.
tagChatCharFormat BaseFormat()
{
    tagChatCharFormat base{};
    base.cbSize = sizeof(base);
    base.dwMask = kChatBaseMask;
    base.yHeight = 180;
    base.bPitchAndFamily = 0x12;
    std::strcpy(base.szFaceName, "宋体");
    return base;
}

// One expected segment: kind, text, and what differs from the base format.
struct Expected {
    std::uint32_t kind;
    std::string text;
    std::function<void(tagChatCharFormat&)> change;
};

// Each style helper sets the same bit in both the mask and the effects, which is how an opening
// tag is expected to switch a style on.
void Bold(tagChatCharFormat& f) { f.dwMask |= 1, f.dwEffects |= 1; }
void Italic(tagChatCharFormat& f) { f.dwMask |= 2, f.dwEffects |= 2; }
void Underline(tagChatCharFormat& f) { f.dwMask |= 4, f.dwEffects |= 4; }
void Same(tagChatCharFormat&) {}
auto Height(int twips) { return [twips](tagChatCharFormat& f) { f.yHeight = twips; }; }
auto Colour(std::uint32_t colour) { return [colour](tagChatCharFormat& f) { f.crTextColor = colour; }; }
// Zeroes the whole face buffer before copying, so the trailing bytes compare equal under memcmp.
// It then sets the charset and clears the three style effect bits, which a face key is expected to
// do.
auto Face(std::string face, std::uint8_t charset = 0)
{
    return [face, charset](tagChatCharFormat& f) {
        std::memset(f.szFaceName, 0, sizeof(f.szFaceName));
        std::memcpy(f.szFaceName, face.data(), face.size());
        f.bCharSet = charset;
        f.dwEffects &= ~7u;
    };
}
// Applies the changes left to right with a fold, so a later change can undo an earlier one:
// All(Bold, Face("宋体")) keeps the bold mask bit but loses the bold effect.
template <class... Changes>
auto All(Changes... changes)
{
    return [=](tagChatCharFormat& f) { (changes(f), ...); };
}

struct Case {
    std::string markup;
    std::vector<Expected> segments;
};

// Used only to print both formats on a mismatch, since memcmp alone cannot say which field
// differs.
std::string Describe(const tagChatCharFormat& f)
{
    char text[160];
    std::snprintf(text, sizeof(text), "mask %08X effects %X height %d colour %06X back %06X charset %u face '%s'",
                  f.dwMask, f.dwEffects, f.yHeight, f.crTextColor, f.crBackColor, f.bCharSet, f.szFaceName);
    return text;
}

TEST(ChatMarkup, SegmentsAndFormats)
{
    const std::string longFace = std::string(30, 'x') + "宋";  // 32 bytes: the double-byte character goes whole
    // Read from the expectations: a closing tag clears the effect but keeps its mask bit. An
    // unfinished '<' stays as text. Sizes give 20 twips per step (12 is 240, 13 is 260) up to 400,
    // and 5, non-numbers and negatives leave the base 180. Any separator may follow the key.
    // Colours land in COLORREF order, so #ff0000 gives 0xFF. A face key clears styles given
    // earlier in its tag. Symbol faces get charset 2. Faces are cut to 31 bytes without splitting
    // a double-byte character.
    const Case cases[] = {
        {"hello", {{MARKUP_SEGMENT_TEXT, "hello", Same}}},
        {"", {{MARKUP_SEGMENT_TEXT, "", Same}}},
        {"<b>hi", {{MARKUP_SEGMENT_TEXT, "hi", Bold}}},
        {"a<b>b</b>c",
         {{MARKUP_SEGMENT_TEXT, "a", Same},
          {MARKUP_SEGMENT_TEXT, "b", Bold},
          {MARKUP_SEGMENT_TEXT, "c", [](tagChatCharFormat& f) { f.dwMask |= 1; }}}},
        {"<b>x<i>y", {{MARKUP_SEGMENT_TEXT, "x", Bold}, {MARKUP_SEGMENT_TEXT, "y", All(Bold, Italic)}}},
        {"x<b", {{MARKUP_SEGMENT_TEXT, "x<b", Same}}},
        {"<b>x<y", {{MARKUP_SEGMENT_TEXT, "x<y", Bold}}},
        {"<s=5>t", {{MARKUP_SEGMENT_TEXT, "t", Height(180)}}},
        {"<s=99>t", {{MARKUP_SEGMENT_TEXT, "t", Height(400)}}},
        {"<s=abc>t", {{MARKUP_SEGMENT_TEXT, "t", Height(180)}}},
        {"<s:12>t<sx13>u", {{MARKUP_SEGMENT_TEXT, "t", Height(240)}, {MARKUP_SEGMENT_TEXT, "u", Height(260)}}},
        {"<s= -4>t", {{MARKUP_SEGMENT_TEXT, "t", Height(180)}}},
        {"<s=99999999999>t", {{MARKUP_SEGMENT_TEXT, "t", Height(400)}}},
        {"<s=-99999999999>t", {{MARKUP_SEGMENT_TEXT, "t", Height(180)}}},
        {"<s=123456789012345678901234>t", {{MARKUP_SEGMENT_TEXT, "t", Height(400)}}},
        {"<c=#ff0000>t", {{MARKUP_SEGMENT_TEXT, "t", Colour(0xFF)}}},
        {"<c=ff0000>t", {{MARKUP_SEGMENT_TEXT, "t", Colour(0xFF)}}},
        {"<c=#00ff00>t<c=#ff00000>u", {{MARKUP_SEGMENT_TEXT, "t", Colour(0xFF00)}, {MARKUP_SEGMENT_TEXT, "u", Same}}},
        {"<c=#00ff00>t<c>u", {{MARKUP_SEGMENT_TEXT, "t", Colour(0xFF00)}, {MARKUP_SEGMENT_TEXT, "u", Colour(0xFF00)}}},
        {"<c=#00ff00>t<c=>u", {{MARKUP_SEGMENT_TEXT, "t", Colour(0xFF00)}, {MARKUP_SEGMENT_TEXT, "u", Same}}},
        {"<c=#fff>t", {{MARKUP_SEGMENT_TEXT, "t", Colour(0x0000FF)}}},
        {"<c=ab#cd>t", {{MARKUP_SEGMENT_TEXT, "t", Colour(0xCD00AB)}}},
        {"<g=#0000ff>t",
         {{MARKUP_SEGMENT_TEXT, "t", [](tagChatCharFormat& f) { f.dwMask |= kChatBackColourMask, f.crBackColor = 0xFF0000; }}}},
        {"<f=Wingdings,b>t", {{MARKUP_SEGMENT_TEXT, "t", All(Face("Wingdings", 2), Bold)}}},
        {"<f=WEBDINGS>t<f=Arial>u", {{MARKUP_SEGMENT_TEXT, "t", Face("WEBDINGS", 2)}, {MARKUP_SEGMENT_TEXT, "u", Face("Arial")}}},
        {"<b,f=宋体>t", {{MARKUP_SEGMENT_TEXT, "t", All(Bold, Face("宋体"))}}},
        {"<f=>t", {{MARKUP_SEGMENT_TEXT, "t", Face("")}}},
        {"<f=" + longFace + ">t", {{MARKUP_SEGMENT_TEXT, "t", Face(std::string(30, 'x'))}}},
        {"<f=" + std::string(40, 'y') + ">t", {{MARKUP_SEGMENT_TEXT, "t", Face(std::string(31, 'y'))}}},
        {"<b,,i>t", {{MARKUP_SEGMENT_TEXT, "t", Bold}}},
        {"<b,<i>t", {{MARKUP_SEGMENT_TEXT, "t", All(Bold, Italic)}}},
        {"<bold>t", {{MARKUP_SEGMENT_TEXT, "t", Bold}}},
        {"<B,I,U>t", {{MARKUP_SEGMENT_TEXT, "t", All(Bold, Italic, Underline)}}},
        {"< b>t", {{MARKUP_SEGMENT_TEXT, "t", Same}}},
        {"<>t<,b>u", {{MARKUP_SEGMENT_TEXT, "t", Same}, {MARKUP_SEGMENT_TEXT, "u", Same}}},
        {"<a>张三</a>说", {{MARKUP_SEGMENT_TEXT, "张三", [](tagChatCharFormat& f) { f.dwMask |= 0x20, f.dwEffects |= 0x20; }},
                          {MARKUP_SEGMENT_TEXT, "说", [](tagChatCharFormat& f) { f.dwMask |= 0x20; }}}},
        {"<b></x></>t", {{MARKUP_SEGMENT_TEXT, "t", Bold}}},
        {"<p=a.gif>txt", {{MARKUP_SEGMENT_PICTURE, "a.gif", Same}, {MARKUP_SEGMENT_TEXT, "txt", Same}}},
        {"<p=\\\\host\\share\\x.gif>", {{MARKUP_SEGMENT_PICTURE, "\\\\host\\share\\x.gif", Same}}},
        // The path's stop lies before its start: empty, nothing read outside the tag.
        {"<b,p=x>t", {{MARKUP_SEGMENT_PICTURE, "", Bold}, {MARKUP_SEGMENT_TEXT, "t", Bold}}},
        {"<p>t", {{MARKUP_SEGMENT_TEXT, "t", Same}}},
        {"<px>t", {{MARKUP_SEGMENT_PICTURE, "", Same}, {MARKUP_SEGMENT_TEXT, "t", Same}}},
        // Bytes of 0x80 and above are no key, digit or blank.
        {"<\xB0\xA1>t<s=\xA3\xB1\xA3\xB2>u",
         {{MARKUP_SEGMENT_TEXT, "t", Same}, {MARKUP_SEGMENT_TEXT, "u", Height(180)}}},
        {"<f=宋体,s=12,c=#ff0000,u,b>你好",
         {{MARKUP_SEGMENT_TEXT, "你好", All(Face("宋体"), Height(240), Colour(0xFF), Underline, Bold)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // A fresh parser for each case, because a parser keeps the segments of its earlier parses.
        CChatMarkupParser parser;
        // Parse is expected to succeed on every case, broken markup included; bad tags change the
        // result, never the return value.
        EXPECT_TRUE(parser.Parse(c.markup, BaseFormat()));
        ASSERT_EQ(parser.GetSegmentCount(), int(c.segments.size()));
        for (size_t i = 0; i < c.segments.size(); ++i) {
            const tagMarkupSegment* segment = parser.GetSegment(int(i));
            tagChatCharFormat expected = BaseFormat();
            c.segments[i].change(expected);
            EXPECT_EQ(segment->dwKind, c.segments[i].kind) << i;
            EXPECT_EQ(segment->strText, c.segments[i].text) << i;
            // Compares the whole structure, so any field the parser touches beyond the expected
            // changes fails the case.
            EXPECT_EQ(std::memcmp(&segment->Format, &expected, sizeof(expected)), 0)
                << i << ": " << Describe(segment->Format) << " expected " << Describe(expected);
        }
    }
}

TEST(ChatMarkup, ParsesAppendAndFormatCarriesOnlyWithinOneParse)
{
    CChatMarkupParser parser;
    // The second Parse appends to the first one's segments but starts again from the base it is
    // given, so the bold from "<b>one" does not reach "two".
    parser.Parse("<b>one", BaseFormat());
    parser.Parse("two", BaseFormat());
    ASSERT_EQ(parser.GetSegmentCount(), 2);
    EXPECT_EQ(parser.GetSegment(1)->Format.dwEffects, 0u);
    // Index 2 is one past the two segments, and like a negative index it gives null.
    EXPECT_EQ(parser.GetSegment(2), nullptr);
    EXPECT_EQ(parser.GetSegment(-1), nullptr);
}

// The colour rule told a second way: walk the value, keep the hexadecimal
// digits seen so far as a string, and close a component whenever the count
// of digits seen is even and non-zero after a character.
std::uint32_t ReferenceColour(const std::string& value)
{
    // Lengths outside 2 to 7 give 0, which is black, so the eight-character "#ff00000" yields
    // black.
    if (value.size() < 2 || value.size() > 7) return 0;
    std::string seen;
    std::vector<int> parts;
    size_t lastClosed = 0;
    for (char c : value) {
        if (std::isxdigit(static_cast<unsigned char>(c))) seen += c;
        // The check runs after every character, not only after digits. A non-digit that follows a
        // closed pair therefore closes an empty component: "ab#cd" gives ab, 0, cd, which is
        // 0xCD00AB. At most three components are kept.
        if (parts.size() < 3 && !seen.empty() && seen.size() % 2 == 0) {
            std::string pair = seen.substr(lastClosed);
            parts.push_back(pair.empty() ? 0 : std::stoi(pair, nullptr, 16));
            lastClosed = seen.size();
        }
    }
    // Missing components are zero, so "#fff" closes only "ff" as the first component and gives
    // 0x0000FF.
    parts.resize(3, 0);
    // The first component goes in the low byte and the third in the high byte, so "ff0000" gives
    // 0xFF.
    return std::uint32_t(parts[0]) | std::uint32_t(parts[1]) << 8 | std::uint32_t(parts[2]) << 16;
}

TEST(ChatMarkup, ColourRuleOverEveryShortString)
{
    // Every string of up to 8 characters (the first length that gives black)
    // over digits, letters on both sides of 'f', '#' and a GBK byte.
    const std::string alphabet = "#0aFg\xB0";
    long checked = 0;
    // Depth-first, each string before its extensions. A failed ASSERT returns only from that call,
    // so the walk stops below a mismatch while sibling strings are still checked.
    std::function<void(std::string)> walk = [&](std::string value) {
        ASSERT_EQ(CChatMarkupParser::ParseColour(value), ReferenceColour(value)) << value;
        ++checked;
        if (value.size() < 8)
            for (char c : alphabet) walk(value + c);
    };
    // Starts from the empty string, which the length rule turns into black.
    walk("");
    EXPECT_EQ(checked, 2015539);  // 6^0 + ... + 6^8
}

}  // namespace
