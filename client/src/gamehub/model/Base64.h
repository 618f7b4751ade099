#pragma once
// Standard Base64 (RFC 4648) of the profile's greetings and chat prefixes.

#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);

// Stops at the first "=" or at the first character that is not a letter, a
// digit, "+" or "/"; a last group of two or three characters gives one or
// two bytes (one character alone gives none). The result is taken as text:
// it ends at its first zero byte.
std::string DecodeBase64Text(std::string_view text);
