#include "TipPlacement.h"

#include <cstring>

namespace {

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
}

}  // namespace

bool CaptionFromCommandLine(const std::string& commandLine, std::string& caption)
{
    std::string head = commandLine.substr(0, 259);
    std::size_t open = head.find('[');
    if (open == std::string::npos) return false;
    std::size_t close = head.find(']', open + 1);
    if (close == std::string::npos) return false;
    caption = head.substr(open + 1, close - open - 1);
    return true;
}

tagTipPoint TipPosition(const tagTipRect& icon)
{
    int width = icon.right - icon.left, height = icon.bottom - icon.top;
    return {icon.left + width / 2 + 5, icon.top + height / 2 - 35};
}

// LVITEMA: UINT mask; int iItem; int iSubItem; UINT state; UINT stateMask;
// LPSTR pszText; int cchTextMax; int iImage; LPARAM lParam; int iIndent;
// int iGroupId; UINT cColumns; PUINT puColumns; int* piColFmt; int iGroup.
// On 64 bits the pointers and LPARAM take 8 bytes, aligned to 8.
std::size_t ListViewItemSize(bool process64)
{
    return process64 ? 88 : 60;
}

std::vector<std::uint8_t> ListViewTextItem(int item, std::uint64_t textAddress, bool process64)
{
    std::vector<std::uint8_t> bytes(ListViewItemSize(process64), 0);
    Put(bytes, 0, kListViewTextMask, 4);
    Put(bytes, 4, std::uint32_t(item), 4);
    if (process64) {
        Put(bytes, 24, textAddress, 8);  // after mask, item, subitem, state, state mask and padding
        Put(bytes, 32, kListViewTextChars, 4);
    } else {
        Put(bytes, 20, textAddress, 4);
        Put(bytes, 24, kListViewTextChars, 4);
    }
    return bytes;
}

std::string TerminatedText(const char* buffer, std::size_t size)
{
    return std::string(buffer, strnlen(buffer, size));
}
