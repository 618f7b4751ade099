/*
 * Edits a chat character format as the font controls change. It toggles effects, sets a point size
 * from 9 to 20 and a face name, and finds the matching entries in the size and face lists.
 */
#include "ChatFontChoice.h"

#include "GbkText.h"

#include <cstdlib>
#include <cstring>

namespace {

bool BeginsWithNoCase(const std::string& entry, const std::string& start)
{
    return entry.size() >= start.size() && gbk::EqualNoCase(std::string_view(entry).substr(0, start.size()), start);
}

// The list's own search: from the second entry to the last, then the first.
int FindBeginning(const std::vector<std::string>& entries, const std::string& start)
{
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (BeginsWithNoCase(entries[i], start)) return int(i);
    if (!entries.empty() && BeginsWithNoCase(entries[0], start)) return 0;
    return -1;
}

}  // namespace

bool CChatFontChoice::Toggle(std::uint32_t effect, bool pressed)
{
    // The mask bit is always set so the format declares the effect. A pressed button clears the
    // effect and an unpressed one sets it; the return value is the new state.
    m_format.dwMask |= effect;
    if (pressed) m_format.dwEffects &= ~effect;
    else m_format.dwEffects |= effect;
    return !pressed;
}

std::vector<std::string> CChatFontChoice::SizeEntries()
{
    std::vector<std::string> sizes;
    // Twelve entries, 9 through 20 points.
    for (int points = 9; points <= 20; ++points) sizes.push_back(std::to_string(points));
    return sizes;
}

int CChatFontChoice::FindFace(const std::vector<std::string>& faces) const
{
    // strnlen keeps the name within its 32 bytes even when it fills the array with no terminator.
    std::string face(m_format.szFaceName, strnlen(m_format.szFaceName, sizeof(m_format.szFaceName)));
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (gbk::EqualNoCase(faces[i], face)) return int(i);
    // With no exact match, the first entry that begins with the face is used; for example, "Arial"
    // finds "Arial Black" when "Arial" itself is absent.
    return FindBeginning(faces, face);
}

int CChatFontChoice::FindSize(const std::vector<std::string>& sizes) const
{
    // Twips to points: yHeight 240 gives "12". Prefix matching means yHeight 20 gives "1", which
    // finds "10" at index 1.
    return FindBeginning(sizes, std::to_string(m_format.yHeight / 20));
}

void CChatFontChoice::Confirm(const std::string* sizeEntry, const std::string* faceEntry)
{
    // Points to twips: "14" stores 280; a non-numeric entry stores 0.
    if (sizeEntry != nullptr) m_format.yHeight = std::atoi(sizeEntry->c_str()) * 20;
    m_format.dwMask |= kSizeMask;
    if (faceEntry != nullptr) {
        // CutLength is given 31 bytes, leaving the last byte for the terminator; the zero fill
        // supplies that terminator and clears the old name's tail.
        std::size_t length = gbk::CutLength(*faceEntry, sizeof(m_format.szFaceName) - 1);
        std::memset(m_format.szFaceName, 0, sizeof(m_format.szFaceName));
        std::memcpy(m_format.szFaceName, faceEntry->data(), length);
    }
    m_format.dwMask |= kFaceMask;
}
