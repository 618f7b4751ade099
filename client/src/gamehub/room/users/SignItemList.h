#pragma once
// The room's signs, read from "<res>\sign\item.ini": sections item_1,
// item_2 ... in turn, each with its "Name"; the first section without a
// name ends the list. The user menu, the sign picker and the game client
// get them as tagSignItem records.

#include "FramekitInterface.h"

#include <cstddef>
#include <map>
#include <vector>

class CIniFile;

class CSignItemList {
public:
    static constexpr std::size_t kNameReadLimit = 127;

    // Replaces the list with the file's signs; an empty file gives none.
    void Load(const CIniFile& file);
    void Clear() { m_Items.clear(); }

    const std::vector<tagSignItem>& GetItems() const { return m_Items; }
    // The sign whose first 32-bit word (its id + 65536) is key; null when
    // there is none.
    const tagSignItem* Find(DWORD key) const;

private:
    std::vector<tagSignItem> m_Items;
};

// Copies of the signs for a reader that keeps pointers to them (the user
// menu keeps every sign it was given, by key, for as long as it lives): each
// pointer stays valid, and reads its sign as last taken, for the life of the
// copies, whatever becomes of the list they were taken from.
class CSignItemCopies {
public:
    // The list's signs, in its order, as pointers to the copies.
    std::vector<tagSignItem*> Take(const CSignItemList& signs);

private:
    // By key: a sign taken again is copied into its place.
    std::map<DWORD, tagSignItem> m_Copies;
};
