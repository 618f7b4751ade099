#pragma once
// GBK text into fields of a fixed size: copies and formatting cut between
// two characters, and a search that finds whole characters only, so that a
// double-byte character is never split and its trail byte never matches an
// ASCII character. (Character lengths, cuts and comparisons are framekit's
// gbk helpers.)

#include "GbkText.h"

#include <cstdarg>
#include <cstddef>
#include <string_view>

// Copies text into a field of size bytes (size > 0), cut between two
// characters so that it fits with its NUL.
void CopyGbkText(char* target, std::size_t size, std::string_view text);

// The first position at which needle starts a character of text, or npos.
std::size_t FindGbkText(std::string_view text, std::string_view needle, std::size_t from = 0);

// vsnprintf into a buffer of size bytes whose cut, when the text does not
// fit, falls between two characters. Returns the length written.
std::size_t FormatGbkV(char* buffer, std::size_t size, const char* format, std::va_list args);
std::size_t FormatGbk(char* buffer, std::size_t size, const char* format, ...);
