#pragma once
// The start-up check's lines of the failure log:
//   "%Y-%m-%d %H:%M:%S [SYN] " (local time), the text, "##<number>" when
//   there is one, CR LF.
// Texts that come from outside (addresses, listed names) may hold control
// characters; they are written as spaces, so that no text starts a line of
// its own.

#include <ctime>
#include <string>

std::string FormatSynLogLine(const std::tm& local, const std::string& text, const long* number);

#ifdef _WIN32
// Appends the line with the current time; a line that cannot be written is dropped.
void WriteSynLog(const std::string& text);
void WriteSynLog(const std::string& text, long number);
#endif
