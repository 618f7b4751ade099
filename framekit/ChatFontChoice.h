#pragma once
// The chat font dialog's work on its copy of the player's character format
// (the format given, which the object changes in place): the bold, italic
// and underline toggles, which entries the face and size lists open on, and
// what OK writes.

#include "ChatCharFormat.h"

#include <cstdint>
#include <string>
#include <vector>

class CChatFontChoice {
public:
    static constexpr std::uint32_t kFaceMask = 0x20000000;  // CFM_FACE
    static constexpr std::uint32_t kSizeMask = 0x80000000;  // CFM_SIZE

    explicit CChatFontChoice(tagChatCharFormat& format) : m_format(format) {}

    const tagChatCharFormat& Format() const { return m_format; }
    void SetTextColour(std::uint32_t colour) { m_format.crTextColor = colour; }
    bool HasEffect(std::uint32_t effect) const { return (m_format.dwEffects & effect) != 0; }
    // kChatBold, kChatItalic or kChatUnderline: the mask takes the bit, and
    // the effect follows the button, which was `pressed` before the click.
    // The button's state after the click.
    bool Toggle(std::uint32_t effect, bool pressed);

    // "9" to "20".
    static std::vector<std::string> SizeEntries();
    // The face entry to open on: the face itself, without regard to case;
    // else, as the list's own search does, the first entry from the second
    // on that begins with it, then the first entry; -1 when none does.
    int FindFace(const std::vector<std::string>& faces) const;
    // The size entry that begins with the format's whole points, searched
    // from the second entry on, then the first.
    int FindSize(const std::vector<std::string>& sizes) const;
    // OK: a null entry (none selected) keeps the height or the face; the
    // face is cut to the 31 bytes its field holds, on a character boundary.
    // Both mask bits are set in any case.
    void Confirm(const std::string* sizeEntry, const std::string* faceEntry);

private:
    tagChatCharFormat& m_format;
};
