#pragma once
// The names of the update list and the version list: the file's name on the
// update server ("name_123.ext") and the name it is installed under
// ("name.ext"). The lobby's start-up check, the updater and the release tool
// use these, so that a name the lobby writes to update.dat is one that the
// updater takes.

#include <string>

// The text before the first "_" followed by the text from the first "." to
// the end; a name without "_" or without "." is its own installed name.
std::string MakeLocalName(const std::string& serverName);

// A name that may become a file of the install folder: letters, digits, ".",
// "_" and "-" only, not starting with ".", no device name, 1 to 31 bytes.
bool IsPlainUpdateName(const std::string& name);

// An MD5 text: 32 hexadecimal digits of either case.
bool IsDigestText(const std::string& text);
