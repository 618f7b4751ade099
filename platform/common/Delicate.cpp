/*
 * Loads a list of words and masks every occurrence of them in GBK text. SetWords trims each line,
 * lower-cases its single-byte characters and sorts the list with duplicates removed. It then
 * groups the word indexes by first byte, longest word first. ParseWord walks the text one
 * character at a time and tries only the words for that position's first byte. The first word that
 * matches, and so the longest, is replaced byte for byte with the mask. The result is copied into
 * the caller's buffer, cut at a character boundary. SetWords, or FetchWord through it, must run
 * before ParseWord can mask anything.
 */
#include "Delicate.h"

#include "FileAccess.h"

#include <algorithm>
#include <cstring>

namespace {

// FetchWord refuses a list file longer than 16 MiB (16 << 20 = 16777216 bytes).
constexpr std::size_t kMaxListSize = 16u << 20;

// Only ASCII capitals change; bytes of 0x80 and above come back as they are.
unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Length in bytes of the GBK character at p (1 or 2), never beyond end.
std::size_t CharLength(const unsigned char* p, const unsigned char* end)
{
    // A lead byte in the last position counts as one byte, so no caller steps past end. For
    // example, B0 41 is one character of two bytes, while a lone B0 at the end is one byte.
    if (p[0] >= 0x81 && p[0] <= 0xFE && p + 1 < end && p[1] >= 0x40 && p[1] <= 0xFE && p[1] != 0x7F) return 2;
    return 1;
}

// The listed word is lower-cased on its single-byte characters only, so that
// a trail byte that happens to be a capital letter is left as it is.
std::string Fold(const std::string& word)
{
    std::string folded = word;
    auto* p = reinterpret_cast<unsigned char*>(folded.data());
    const unsigned char* end = p + folded.size();
    while (p < end) {
        // Stepping by whole characters keeps the trail byte of a double-byte character from being
        // lowered.
        std::size_t n = CharLength(p, end);
        if (n == 1) *p = Lower(*p);
        p += n;
    }
    return folded;
}

}  // namespace

CDelicate::CDelicate() = default;

CDelicate::~CDelicate() = default;

bool CDelicate::FetchWord(const char* path)
{
    std::string list;
    if (!common::ReadWholeFile(path, list, kMaxListSize)) return false;
    SetWords(list);
    return true;
}

void CDelicate::SetWords(const std::string& list)
{
    // Both the list and the first-byte index are rebuilt from nothing, so no index from an earlier
    // list survives.
    m_Words.clear();
    for (auto& first : m_First) first.clear();
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        // A last line without a newline still counts.
        if (end == std::string::npos) end = list.size();
        std::string word = list.substr(start, end - start);
        while (!word.empty() && (word.back() == '\r' || word.back() == ' ' || word.back() == '\t')) word.pop_back();
        // A line that is blank or holds only spaces and tabs gives npos here and is skipped, so no
        // stored word is ever empty.
        std::size_t lead = word.find_first_not_of(" \t");
        if (lead != std::string::npos) m_Words.push_back(Fold(word.substr(lead)));
        start = end + 1;
    }
    std::sort(m_Words.begin(), m_Words.end());
    // Lines that differ only in ASCII case are equal after folding, and only one copy of them is
    // kept.
    m_Words.erase(std::unique(m_Words.begin(), m_Words.end()), m_Words.end());
    // Indexing by word[0] is valid because every word has at least one byte.
    for (int i = 0; i < int(m_Words.size()); ++i)
        m_First[static_cast<unsigned char>(m_Words[i][0])].push_back(i);
    // The stable sort keeps alphabetical order among words of equal length. Longest-first order
    // lets ParseWord stop at the first match.
    for (auto& first : m_First)
        std::stable_sort(first.begin(), first.end(),
                         [this](int a, int b) { return m_Words[a].size() > m_Words[b].size(); });
}

bool CDelicate::ParseWord(const char* text, char* output, int size) const
{
    // Without a usable buffer nothing is written at all.
    if (output == nullptr || size <= 0) return false;
    // The buffer is emptied before the text is checked, so a null text leaves "" in output.
    output[0] = '\0';
    if (text == nullptr) return false;

    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = begin + std::strlen(text);
    std::string result;
    result.reserve(std::size_t(end - begin));
    const unsigned char* p = begin;
    while (p < end) {
        std::size_t masked = 0;
        // This lowers the byte the same way Fold lowered the first byte of each word, so it picks
        // the right bucket.
        const unsigned char first = CharLength(p, end) == 1 ? Lower(*p) : *p;
        for (int index : m_First[first]) {
            const std::string& word = m_Words[index];
            // Words longer than the rest of the text cannot match.
            if (word.size() > std::size_t(end - p)) continue;
            // Compare character by character so that a match ends on a
            // character boundary of the text.
            std::size_t i = 0;
            bool same = true;
            while (same && i < word.size()) {
                std::size_t n = CharLength(p + i, end);
                // The word would end inside a double-byte character of the text. An example is a
                // word ending in a lead byte that the text pairs with a trail.
                if (i + n > word.size()) { same = false; break; }
                for (std::size_t k = 0; k < n && same; ++k)
                    same = static_cast<unsigned char>(word[i + k]) == (n == 1 ? Lower(p[i + k]) : p[i + k]);
                i += n;
            }
            if (same && i == word.size()) {
                masked = i;
                break;
            }
        }
        if (masked > 0) {
            // One mask byte per matched byte, so a double-byte character becomes "**" and the text
            // keeps its length.
            result.append(masked, kMask);
            p += masked;
        } else {
            // With no match one whole character is copied, so the next try starts on a character
            // boundary.
            std::size_t n = CharLength(p, end);
            result.append(reinterpret_cast<const char*>(p), n);
            p += n;
        }
    }

    // Cut at a character boundary of the result (which has the text's layout).
    std::size_t limit = std::size_t(size - 1), cut = 0;
    // In the result, masked bytes are single '*' characters, and unmasked characters keep their
    // positions from the text.
    const auto* r = reinterpret_cast<const unsigned char*>(result.data());
    const unsigned char* rend = r + result.size();
    while (cut < result.size()) {
        std::size_t n = CharLength(r + cut, rend);
        // With size 4, limit is 3. A result "ab" followed by a two-byte character stops with cut =
        // 2, because 2 + 2 > 3.
        if (cut + n > limit) break;
        cut += n;
    }
    std::memcpy(output, result.data(), cut);
    // cut never exceeds size - 1, so the NUL always fits; size 1 gives an empty output and true.
    output[cut] = '\0';
    return true;
}
