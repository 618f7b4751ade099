/*
 * Keeps each user's arrival number and table, and for each table an ordered map from arrival
 * number to user. Each change takes the user out by his old entry and puts him back by the new
 * one.
 */
#include "TableUserIndex.h"

void CTableUserIndex::Arrive(IUserItem* user, WORD table)
{
    if (user == nullptr) return;
    // A user arriving again is taken out first and gets a new, later arrival number.
    if (const auto found = m_Entries.find(user); found != m_Entries.end()) Take(user, found->second);
    const tagEntry entry{m_qwNextArrival++, table};
    m_Entries[user] = entry;
    Put(user, entry);
}

void CTableUserIndex::Move(IUserItem* user, WORD table)
{
    const auto found = m_Entries.find(user);
    if (found == m_Entries.end() || found->second.wTableID == table) return;
    Take(user, found->second);
    found->second.wTableID = table;
    Put(user, found->second);
}

void CTableUserIndex::Leave(const IUserItem* user)
{
    const auto found = m_Entries.find(user);
    if (found == m_Entries.end()) return;
    Take(user, found->second);
    m_Entries.erase(found);
}

void CTableUserIndex::Clear()
{
    m_Entries.clear();
    m_Tables.clear();
}

std::vector<IUserItem*> CTableUserIndex::UsersAt(WORD table) const
{
    std::vector<IUserItem*> users;
    const auto found = m_Tables.find(table);
    if (found == m_Tables.end()) return users;
    users.reserve(found->second.size());
    for (const auto& [arrival, user] : found->second) users.push_back(user);
    return users;
}

void CTableUserIndex::Put(IUserItem* user, const tagEntry& entry)
{
    // Users at no table keep an entry but sit in no table's map.
    if (entry.wTableID != kInvalidTableID) m_Tables[entry.wTableID].emplace(entry.qwArrival, user);
}

void CTableUserIndex::Take(const IUserItem* user, const tagEntry& entry)
{
    if (entry.wTableID == kInvalidTableID) return;
    const auto table = m_Tables.find(entry.wTableID);
    if (table == m_Tables.end()) return;
    const auto kept = table->second.find(entry.qwArrival);
    // The entry is erased only when that slot holds this user. An emptied table is dropped, so
    // m_Tables holds only occupied tables.
    if (kept != table->second.end() && kept->second == user) table->second.erase(kept);
    if (table->second.empty()) m_Tables.erase(table);
}
