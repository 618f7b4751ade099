/*
 * Helpers that keep GBK text whole in fixed buffers: copying, searching only at character starts,
 * and printf-style formatting. FormatGbk gathers its arguments for FormatGbkV. FormatGbkV formats
 * straight into the buffer when the result fits. When it does not fit, FormatGbkV formats the
 * whole text once more and hands it to CopyGbkText, whose cut is decided by gbk::CutLength.
 */
#include "BoundedText.h"

#include <cstdio>
#include <cstring>
#include <string>

void CopyGbkText(char* target, std::size_t size, std::string_view text)
{
    // A zero size writes nothing at all, not even the terminator.
    if (size == 0) return;
    // At most size - 1 bytes are kept, as gbk::CutLength allows, so the terminator always fits:
    // for size 8 at most 7 bytes are copied.
    std::size_t length = gbk::CutLength(text, size - 1);
    if (length != 0) std::memmove(target, text.data(), length);
    target[length] = '\0';
}

std::size_t FindGbkText(std::string_view text, std::string_view needle, std::size_t from)
{
    // An empty needle is found at from itself when from is inside the text or at its end, and is
    // not found past the end.
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    // The loop steps by gbk::CharLength, so a match is tried only where a character starts and
    // never at the second byte of a double-byte character.
    for (std::size_t at = 0; at < text.size(); at += gbk::CharLength(text, at))
        if (at >= from && text.substr(at, needle.size()) == needle) return at;
    return std::string_view::npos;
}

std::size_t FormatGbkV(char* buffer, std::size_t size, const char* format, std::va_list args)
{
    if (size == 0) return 0;
    std::va_list again;
    va_copy(again, args);
    // The copy of the arguments is kept because vsnprintf consumes args, and the long case must
    // format a second time.
    int wanted = std::vsnprintf(buffer, size, format, args);
    if (wanted < 0) {
        va_end(again);
        buffer[0] = '\0';
        return 0;
    }
    // The text fit: the length vsnprintf reports is the length written.
    if (std::size_t(wanted) < size) {
        va_end(again);
        return std::size_t(wanted);
    }
    // Cut the whole text, not the bytes vsnprintf kept: only the whole text
    // tells whether its last kept byte starts a character it cut in two.
    std::string whole(std::size_t(wanted) + 1, '\0');
    std::vsnprintf(whole.data(), whole.size(), format, again);
    va_end(again);
    whole.resize(std::size_t(wanted));
    CopyGbkText(buffer, size, whole);
    return std::strlen(buffer);
}

std::size_t FormatGbk(char* buffer, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::size_t length = FormatGbkV(buffer, size, format, args);
    va_end(args);
    return length;
}
