#pragma once
// The login window's files on disk: the remembered accounts (config\userEx.db),
// the login lines (nexusEx.dat and Server.ini) and the date skin calendar
// (solarEx.dat), read and written through the common library's Huffman coder
// into the window's item models. Every file is optional: a missing or
// damaged one leaves its list empty without a message.

#include "ComboItems.h"
#include "LogonRecords.h"

#include <string>
#include <vector>

// A file inside a folder; relative is written with backslashes, as the
// system's own paths are, and gets the host's separator.
std::string FolderFile(const std::string& folder, const char* relative);

// Fills the account box from folder\config\userEx.db, in file order. Returns
// the selected login line kept in the file's head (0 without a readable head).
WORD LoadAccounts(const std::string& folder, CComboItems& accountBox);

// Writes the account box to folder\config\userEx.db, or deletes the file when
// the box is empty. Remembered passwords are stored only as their MD5 text.
bool SaveAccounts(const std::string& folder, WORD lineIndex, const CComboItems& accountBox);

// The MD5 text of a password, as the logon request carries it.
std::string MakePasswordDigest(const char* password);

// Fills the line list and the line box from folder\nexusEx.dat (the records
// the decoded file holds, however many its head counts) and, unless that file
// exists but does not decode, folder\Server.ini (read through serverIni with
// the INI file's path as context). Returns the box index to
// select (lineIndex, or 0 when lineIndex is not below the count), or -1 for
// an empty box.
int LoadLines(const std::string& folder, WORD lineIndex, IniValue serverIni, std::vector<LoginLine>& lines,
              CComboItems& lineBox);

// Skin flags of the calendar.
constexpr BYTE SKIN_FESTIVAL_BACKGROUND = 0x01;
constexpr BYTE SKIN_FESTIVAL_CLOSE = 0x02;
constexpr BYTE SKIN_FESTIVAL_STRIP = 0x04;
constexpr BYTE SKIN_EVENT_BANNER = 0x08;

// The pictures of the day inside the skin folder (res\logon) and the normal
// ones to fall back on when a picture of the day does not load.
struct tagSkinFiles {
    BYTE flags = 0;
    std::string background, strip, closeButton;
    std::string normalBackground, normalStrip, normalCloseButton;
};

// entry: {flags, day, month} as the calendar gives it.
tagSkinFiles ChooseSkinFiles(const std::string& skinFolder, const BYTE entry[3]);

#ifdef _WIN32
// Server.ini's values through the system's profile reader: section "Address",
// 32 bytes a value; context is the INI file's path (a std::string).
std::string ServerIniValue(void* context, const char* key);
#endif
