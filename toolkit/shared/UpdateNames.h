#pragma once
// The names of the update list and the version list: the file's name on the
// update server ("name_123.ext") and the name it is installed under
// ("name.ext"). The lobby's start-up check, the updater and the release tool
// use these, so that a name the lobby writes to update.dat is one that the
// updater takes.
//
// A listed name becomes several names on the disk: the download in the
// update folder and its ".bak", the installed file and its ".bak", and for
// a package the folder it is unpacked into (also its key in verinfo.ini).
// Each of them must be one plain path component by the system's one rule
// (PlainName.h): "_...zip" installs as "...zip" into the folder "..", and
// "com1_4.txt" installs as "com1.txt", the port COM1.

#include <string>

// The text before the first "_" followed by the text from the first "." to
// the end; a name without "_" or without "." is its own installed name.
std::string MakeLocalName(const std::string& serverName);

// A package's folder below the program folder and its key in verinfo.ini:
// the installed name without its extension (from the last ".").
std::string PackageFolderName(const std::string& localName);

// A name as the update list may carry it: a plain name (IsPlainName) of
// letters, digits, ".", "_" and "-" only, not starting with ".", 1 to 31
// bytes (the list's field).
bool IsPlainUpdateName(const std::string& name);

// The listed name and every name derived from it are plain: the installed
// name (also with the list's own restrictions, as the lobby looks it up),
// both ".bak" names and, for a package, its folder.
bool IsInstallableUpdateName(const std::string& serverName);

// An MD5 text: 32 hexadecimal digits of either case.
bool IsDigestText(const std::string& text);
