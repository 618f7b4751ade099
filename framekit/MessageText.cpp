/*
 * Text helpers behind the message proxy. PlanFaceCodes splits a line into plain runs and "/:NN"
 * face codes, and FindWebAddresses finds words that start with a known scheme. FacePicturePath
 * builds a face's picture path. ExpandGreeting and ExpandCommandText fill "%" patterns through
 * Expand into a bounded buffer that never cuts a GBK character.
 */
#include "MessageText.h"

#include "GbkText.h"

#include <cstring>
#include <functional>
#include <optional>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes into a caller's buffer of `size` bytes: whole characters only, and
// once one does not fit, nothing more.
class CBoundedWriter {
public:
    CBoundedWriter(char* destination, std::size_t size) : m_destination(destination), m_size(size) {}
    ~CBoundedWriter()
    {
        // The terminator always fits, because Append keeps m_used at most m_size - 1.
        if (m_size > 0) m_destination[m_used] = '\0';
    }
    void Append(std::string_view text)
    {
        if (m_full || m_size == 0) return;
        std::size_t room = m_size - 1 - m_used;
        // Example: size 10 with 7 used leaves room 2. A 3-byte text of a double-byte character
        // then a letter takes 2 bytes; a letter then a double-byte character takes 1; either way
        // m_full is set.
        std::size_t take = text.size() <= room ? text.size() : gbk::CutLength(text, room);
        std::memcpy(m_destination + m_used, text.data(), take);
        m_used += take;
        m_full = take < text.size();
    }

private:
    char* m_destination;
    std::size_t m_size;
    std::size_t m_used = 0;
    bool m_full = false;
};

// Copies the pattern and replaces "%" pairs with what `expand` answers for the
// character after the "%"; a pair without an answer is dropped, a "%" before
// a double-byte character drops the whole character, a final "%" ends it.
using Expander = std::function<std::optional<std::string>(char key)>;

char* Expand(char* destination, std::size_t size, const char* pattern, const Expander& expand)
{
    if (destination == nullptr) return nullptr;
    CBoundedWriter writer(destination, size);
    std::string_view text = pattern != nullptr ? pattern : "";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = gbk::CharLength(text, at);
        if (text[at] != '%') {
            writer.Append(text.substr(at, length));
            at += length;
            continue;
        }
        if (at + 1 == text.size()) break;
        std::size_t keyLength = gbk::CharLength(text, at + 1);
        if (keyLength == 1) {
            if (std::optional<std::string> value = expand(text[at + 1])) writer.Append(*value);
        }
        at += 1 + keyLength;
    }
    return destination;
}

}  // namespace

std::vector<tagFaceRun> PlanFaceCodes(std::string_view text)
{
    std::vector<tagFaceRun> runs;
    std::size_t start = 0;
    // The bound keeps all four bytes of a "/:NN" code inside the text.
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if (text[i] != '/' || text[i + 1] != ':' || !IsDigit(text[i + 2]) || !IsDigit(text[i + 3])) continue;
        int code = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
        // Only 01 to 60 are faces, so "/:00" or "/:75" stay plain text; the face index is code -
        // 1, so "/:01" is face 0.
        if (code < 1 || code > 60) continue;
        if (i > start) runs.push_back({false, start, i - start, -1});
        runs.push_back({true, i, 4, code - 1});
        // Jumping to the code's last byte lets the loop's ++i resume right after it, where the
        // next plain run starts.
        i += 3;
        start = i + 1;
    }
    // Example: "a/:05b" gives plain (0,1), face 4 at (1,4), then plain (5,1).
    if (start < text.size()) runs.push_back({false, start, text.size() - start, -1});
    return runs;
}

std::vector<tagTextRange> FindWebAddresses(std::string_view text)
{
    static constexpr std::string_view kPrefixes[] = {"http:", "https:", "ftp:", "file:",  "mailto:",   "news:",
                                                      "nntp:", "telnet:", "gopher:", "wais:", "prospero:", "www."};
    auto isAddressByte = [](char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; };
    std::vector<tagTextRange> found;
    bool wordStart = true;
    // Character by character: a double-byte character's trail byte may be a
    // letter, and never starts an address.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = gbk::CharLength(text, at);
        if (length == 1 && wordStart && isAddressByte(text[at])) {
            // The word runs up to the first blank, control or non-ASCII byte.
            std::size_t end = at;
            while (end < text.size() && isAddressByte(text[end])) ++end;
            std::string_view word = text.substr(at, end - at);
            for (std::string_view prefix : kPrefixes) {
                if (word.size() > prefix.size() && gbk::EqualNoCase(word.substr(0, prefix.size()), prefix)) {
                    found.push_back({at, word.size()});
                    break;
                }
            }
            at = end;
            wordStart = false;
            continue;
        }
        wordStart = length == 2 || !isAddressByte(text[at]);
        at += length;
    }
    return found;
}

bool FacePicturePath(std::string_view folder, int face, std::string& path)
{
    constexpr std::size_t kWindowsPathLimit = 260;  // MAX_PATH, with its terminating zero
    // Faces are 0 to 59, matching the 60 codes PlanFaceCodes accepts.
    if (folder.empty() || face < 0 || face >= 60) return false;
    path.assign(folder);
    path += "\\res\\Face\\";
    path += std::to_string(face);
    path += ".gif";
    // A path too long for MAX_PATH with its zero gives false, though path still holds it.
    return path.size() < kWindowsPathLimit;
}

char* ExpandGreeting(char* destination, std::size_t size, const char* pattern, const char* first,
                     const char* second, bool link)
{
    return Expand(destination, size, pattern, [&](char key) -> std::optional<std::string> {
        // With link set, %1 becomes "<a>name</a>"; a null text drops the pair.
        if (key == '1' && first != nullptr) return link ? std::string("<a>") + first + "</a>" : std::string(first);
        if (key == '2' && second != nullptr) return std::string(second);
        return std::nullopt;
    });
}

char* ExpandCommandText(char* destination, std::size_t size, const char* pattern, const char* textA,
                        const char* textB, const char* textN, int number)
{
    return Expand(destination, size, pattern, [&](char key) -> std::optional<std::string> {
        const char* text = key == 'a' ? textA : key == 'b' ? textB : key == 'n' ? textN : nullptr;
        if (text != nullptr) return std::string(text);
        // %N gives the number in decimal, for example 12 gives "12"; an unknown key such as %x is
        // dropped.
        if (key == 'N') return std::to_string(number);
        return std::nullopt;
    });
}
