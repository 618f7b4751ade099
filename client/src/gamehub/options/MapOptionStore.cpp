/*
 * Keeps settings in memory as typed values keyed by section and key, both folded to lower case, so
 * lookups ignore ASCII case as the registry does.
 */
#include "MapOptionStore.h"

namespace {

std::string Folded(const char* text)
{
    // A null name folds to the empty string, and only ASCII letters change.
    std::string folded = text != nullptr ? text : "";
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

}  // namespace

CMapOptionStore::Key CMapOptionStore::MakeKey(const char* section, const char* key)
{
    return {Folded(section), Folded(key)};
}

UINT CMapOptionStore::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    const Value* value = Find(section, key);
    // Only a DWORD value counts; a string or Other value reads as missing. A negative default
    // comes back wrapped, so -1 gives 4294967295.
    return value != nullptr && std::holds_alternative<DWORD>(*value) ? std::get<DWORD>(*value) : UINT(defaultValue);
}

std::string CMapOptionStore::GetProfileString(const char* section, const char* key, const char* defaultValue)
{
    const Value* value = Find(section, key);
    if (value != nullptr && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
    return defaultValue != nullptr ? defaultValue : "";
}

bool CMapOptionStore::WriteProfileInt(const char* section, const char* key, int value)
{
    Put(section, key, DWORD(value));
    return true;
}

bool CMapOptionStore::WriteProfileString(const char* section, const char* key, const char* value)
{
    // A null value deletes the entry. A write of either kind replaces an existing value of any
    // type.
    if (value == nullptr) {
        m_Values.erase(MakeKey(section, key));
        return true;
    }
    Put(section, key, std::string(value));
    return true;
}

void CMapOptionStore::Put(const char* section, const char* key, Value value)
{
    m_Values[MakeKey(section, key)] = std::move(value);
}

const CMapOptionStore::Value* CMapOptionStore::Find(const char* section, const char* key) const
{
    auto found = m_Values.find(MakeKey(section, key));
    // The pointer stays valid until that entry is erased.
    return found != m_Values.end() ? &found->second : nullptr;
}
