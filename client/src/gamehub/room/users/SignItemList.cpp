/*
 * Reads signs from an ini file, numbered by section, finds them by a key packing id and kind, and
 * copies them into keyed storage whose addresses last.
 */
#include "SignItemList.h"

#include "ByteWriter.h"
#include "IniFile.h"

#include <cstdio>
#include <string>

void CSignItemList::Load(const CIniFile& file)
{
    m_Items.clear();
    for (int number = 1; number <= 0xFFFF; ++number) {
        char section[16];
        std::snprintf(section, sizeof(section), "item_%d", number);
        std::string name = file.GetString(section, "Name", "", kNameReadLimit);
        if (name.empty()) break;
        tagSignItem item{};
        item.wSignID = WORD(number);
        // Every loaded sign has kind 1, so its key is its number + 65536.
        item.wKind = 1;
        // Up to 127 characters in the file, 31 bytes and a NUL in the record.
        BYTE field[sizeof(item.szName)];
        CByteWriter writer(field, sizeof(field));
        writer.WriteText(name, sizeof(field));
        std::memcpy(item.szName, field, sizeof(field));
        m_Items.push_back(item);
    }
}

namespace {

DWORD KeyOf(const tagSignItem& item)
{
    // The id goes in the low half and the kind in the high half: sign 3 of kind 1 gives 0x10003.
    return DWORD(item.wSignID) + (DWORD(item.wKind) << 16);
}

}  // namespace

const tagSignItem* CSignItemList::Find(DWORD key) const
{
    for (const tagSignItem& item : m_Items)
        if (KeyOf(item) == key) return &item;
    return nullptr;
}

std::vector<tagSignItem*> CSignItemCopies::Take(const CSignItemList& signs)
{
    std::vector<tagSignItem*> taken;
    taken.reserve(signs.GetItems().size());
    for (const tagSignItem& item : signs.GetItems()) {
        // The copy is made on the first take and reused after that; map nodes never move, so
        // earlier pointers stay valid.
        tagSignItem& copy = m_Copies[KeyOf(item)];
        copy = item;
        taken.push_back(&copy);
    }
    return taken;
}
