#pragma once
// Names of archive items as paths: the layer's sanitising rule, then the
// check that the result is a plain relative path that names the same file on
// every Windows file system.

#include <string>

// Repeats until nothing changes: drops a leading drive ("X:"), one leading
// "\" or "/", and everything up to and including the first "\..\", "\../",
// "/../" or "/..\".
std::string SanitiseZipItemName(const std::string& name);

// True for a name that may become a path below the target folder, "/" and
// "\" alike: not empty, shorter than 260 bytes, no ".." component, no drive
// or ":", not absolute or UNC, no device name (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, CONIN$, CONOUT$, with or without extension), no component ending in
// a dot or a space, no control character. A folder item's one trailing
// separator is allowed.
bool IsPlainRelativeZipName(const std::string& name);

// The name as the Windows file system compares it, for finding two items
// that would be one file: single-byte letters in one case and "/" as "\".
// A double-byte GBK character stays as it is: its trail byte may look like
// a letter or a "\" and belongs to the character.
std::string FoldZipItemName(const std::string& name);

// True when the component (up to its first ".") is a device name.
bool IsDeviceName(const std::string& component);
