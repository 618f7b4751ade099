#pragma once
// One HTTP fetch into a file, all or nothing.

#include <windows.h>
#include <wininet.h>

#include <string>

// Fetches address into folder\name: the body goes to a temporary file in the
// folder (created when missing) that is renamed over the target once the
// whole body (as long as its Content-Length says) has arrived with status
// 200. False with a description in error otherwise; no file is left then.
bool FetchToFile(HINTERNET session, const std::string& address, const std::string& folder, const std::string& name,
                 std::string& error);

// Appends "<time> [DLD] <text>\r\n" to the failure log.
void LogDownloadFailure(const std::string& text);
