#pragma once
// Searching, cutting and comparing GBK text by whole characters, so that a
// double-byte character is never split and its trail byte never matches an
// ASCII character.

#include "GbkChar.h"

#include <cstdarg>
#include <cstddef>
#include <string_view>

// The length of the longest beginning of text, at most limit bytes, that
// ends between two characters. A damaged lead byte counts as one character.
std::size_t GbkFitLength(std::string_view text, std::size_t limit);

// Copies text into a field of size bytes (size > 0), cut between two
// characters so that it fits with its NUL.
void CopyGbkText(char* target, std::size_t size, std::string_view text);

// The first position at which needle starts a character of text, or npos.
std::size_t FindGbkText(std::string_view text, std::string_view needle, std::size_t from = 0);

// Equal when single-byte letters are compared without regard to case; the
// bytes of double-byte characters must be equal.
bool EqualGbkNoCase(std::string_view a, std::string_view b);

// vsnprintf into a buffer of size bytes whose cut, when the text does not
// fit, falls between two characters. Returns the length written.
std::size_t FormatGbkV(char* buffer, std::size_t size, const char* format, std::va_list args);
std::size_t FormatGbk(char* buffer, std::size_t size, const char* format, ...);
