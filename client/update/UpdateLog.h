#pragma once
// The updater's lines of the failure log: "%Y-%m-%d %H:%M:%S [UDE] " (local
// time), the text as it stands, CR LF. Written with or without a window.

#include <string>

bool WriteUpdateLog(const std::string& text);
// The line as written (for the tests).
std::string FormatUpdateLogLine(const std::string& text);
