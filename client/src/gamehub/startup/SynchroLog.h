#pragma once
// The start-up check's lines of the failure log:
//   "%Y-%m-%d %H:%M:%S [SYN] " (local time), the text, "##<number>" when
//   there is one, CR LF.
// Texts that come from outside (addresses, listed names) may hold control
// characters; they are written as spaces, so that no text starts a line of
// its own.

#include <ctime>
#include <string>

// The start's other lines take the same form under their own tag ("APP").
std::string FormatLogLine(const char* tag, const std::tm& local, const std::string& text, const long* number);
std::string FormatSynLogLine(const std::tm& local, const std::string& text, const long* number);

#ifdef _WIN32
// Appends the line with the current time; a line that cannot be written is dropped.
void WriteSynLog(const std::string& text);
void WriteSynLog(const std::string& text, long number);
void WriteLogLine(const char* tag, const std::string& text, const long* number);
#endif
