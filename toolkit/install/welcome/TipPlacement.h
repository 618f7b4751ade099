#pragma once
// The welcome tip's arithmetic, apart from the windows: the caption it looks
// for, where it stands beside the icon, and the list-view item description
// it writes into the desktop's process, in the layout of that process.

#include <cstdint>
#include <string>
#include <vector>

struct tagTipRect {
    int left, top, right, bottom;
};
struct tagTipPoint {
    int x, y;
};

// The text between the first "[" and the next "]" within the first 259
// characters; false without them (the program then ends at once).
bool CaptionFromCommandLine(const std::string& commandLine, std::string& caption);

// Beside the icon's centre: x + width / 2 + 5, y + height / 2 - 35.
tagTipPoint TipPosition(const tagTipRect& icon);

// LVITEMA as the desktop's process reads it: {mask LVIF_TEXT, item index,
// text buffer, 128 characters}, with 32-bit or 64-bit pointers.
constexpr std::uint32_t kListViewTextMask = 0x0001;  // LVIF_TEXT
constexpr int kListViewTextChars = 128;
std::vector<std::uint8_t> ListViewTextItem(int item, std::uint64_t textAddress, bool process64);
// Bytes of the item description in that layout.
std::size_t ListViewItemSize(bool process64);

// The text read back, ended at the first zero or at the buffer's end.
std::string TerminatedText(const char* buffer, std::size_t size);
