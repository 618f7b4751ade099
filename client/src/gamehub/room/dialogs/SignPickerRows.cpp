/*
 * Turns a user record's data block into sign picker rows and maps a picked row back to a sign
 * number. WalkSignBlock reads 32-bit entries and keeps each one of sign kind whose whole id is in
 * the room's map and whose name is not empty. Rows keep block order, and the row of the current
 * sign is selected.
 */
#include "SignPickerRows.h"

#include "ByteReader.h"
#include "GbkChar.h"

#include <string_view>

namespace {

constexpr std::size_t kMaxSignEntries = 256;
constexpr std::size_t kRowNameMax = 31;

std::string RowName(const tagSignItem& sign)
{
    CByteReader reader(sign.szName, sizeof(sign.szName));
    std::string_view name;
    // Unreadable name text gives an empty string, and WalkSignBlock then drops the row.
    if (!reader.ReadText(sizeof(sign.szName), name)) return {};
    // Cut at a character boundary, so a double-byte character is never split at 31 bytes.
    return std::string(name.substr(0, GbkCutLength(name, kRowNameMax)));
}

}  // namespace

DWORD SignItemKey(const tagSignItem& sign)
{
    // Sign 7 of kind 1 gives 0x00010007, the same form as the block's entries.
    return DWORD(sign.wSignID) | (DWORD(sign.wKind) << 16);
}

tagSignRows WalkSignBlock(const BYTE* block, std::size_t size, WORD currentSign, const SignItemMap& signs)
{
    tagSignRows rows;
    CByteReader reader(block, size);
    DWORD entry = 0;
    // Stops after 256 entries, at a zero entry, or when fewer than 4 bytes remain.
    for (std::size_t i = 0; i < kMaxSignEntries && reader.ReadU32(entry) && entry != 0; ++i) {
        if ((entry >> 16) != kSignKind || (entry & 0xFFFF) == 0) continue;
        auto found = signs.find(entry);
        if (found == signs.end() || found->second == nullptr) continue;
        tagSignRow row;
        // Sign number 5 becomes image index 4; SignNumberOfRow adds the 1 back.
        row.nImageIndex = int(entry & 0xFFFF) - 1;
        row.pSign = found->second;
        row.strName = RowName(*found->second);
        if (row.strName.empty()) continue;
        // Only the first kept row that matches is selected; the index counts rows, not block
        // entries.
        if (WORD(entry & 0xFFFF) == currentSign && rows.nSelected < 0) rows.nSelected = int(rows.Rows.size());
        rows.Rows.push_back(std::move(row));
    }
    if (rows.nSelected < 0 && !rows.Rows.empty()) rows.nSelected = 0;
    return rows;
}

WORD SignNumberOfRow(const tagSignRows& rows, int row)
{
    if (row < 0 || std::size_t(row) >= rows.Rows.size()) return 0;
    return WORD(rows.Rows[std::size_t(row)].nImageIndex + 1);
}

bool IsSignChangeToSend(WORD chosen, WORD current)
{
    return chosen != 0 && chosen != current;
}
