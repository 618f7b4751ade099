#pragma once
// Chat mark-up: tags in angle brackets inside chat text switch bold, italic,
// underline, link, face, size and colours for the text that follows. The
// parser turns one text into an ordered list of segments, each a piece of
// text (or a picture's path) with the character format that applies to it.
// The text is written by other players: nothing in it is an error, malformed
// tags degrade, and nothing is read outside it.

#include "ChatCharFormat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum : std::uint32_t { MARKUP_SEGMENT_TEXT = 0, MARKUP_SEGMENT_PICTURE = 1 };

struct tagMarkupSegment {
    std::uint32_t dwKind;
    std::string strText;  // GBK; for a picture the path as written in the tag
    tagChatCharFormat Format;
};

// One tag with the text that follows it up to the next tag; the first piece
// has no tag when text stands before the first tag.
struct tagMarkupPiece {
    std::string_view strTag;
    std::string_view strText;
};

class CChatMarkupParser {
public:
    CChatMarkupParser();
    ~CChatMarkupParser();
    CChatMarkupParser(const CChatMarkupParser&) = delete;
    CChatMarkupParser& operator=(const CChatMarkupParser&) = delete;

    // Appends the segments of `markup` read from `base`; always true. The
    // list is not cleared between two parses.
    bool Parse(std::string_view markup, const tagChatCharFormat& base);

    int GetSegmentCount() const { return int(m_Segments.size()); }
    tagMarkupSegment* GetSegment(int index) const;

    static std::vector<tagMarkupPiece> SplitTags(std::string_view markup);
    // A colour value ('#ff0000', 'ff0000', 'fff', ...) as 0x00BBGGRR.
    static std::uint32_t ParseColour(std::string_view value);

private:
    void ApplyTag(std::string_view tag);
    void ApplyItem(std::string_view tag, std::string_view item);
    void AddTextSegment(std::string_view text, const tagChatCharFormat& format);
    void AddPictureSegment(std::string_view tag);

    std::vector<std::unique_ptr<tagMarkupSegment>> m_Segments;
    tagChatCharFormat m_CurrentFormat;
};
