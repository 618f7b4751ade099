#pragma once
// The settings store of the host's tests and tools: a map of typed values.

#include "IOptionStore.h"

#include <map>
#include <utility>
#include <variant>
#include <vector>

class CMapOptionStore : public IOptionStore {
public:
    // A value of a type the store does not read (as a binary registry value).
    using Other = std::vector<unsigned char>;
    using Value = std::variant<DWORD, std::string, Other>;

    UINT GetProfileInt(const char* section, const char* key, int defaultValue) override;
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override;
    bool WriteProfileInt(const char* section, const char* key, int value) override;
    bool WriteProfileString(const char* section, const char* key, const char* value) override;

    void Put(const char* section, const char* key, Value value);
    const Value* Find(const char* section, const char* key) const;
    std::size_t GetCount() const { return m_Values.size(); }

private:
    // Section and key as the registry compares them: without regard to case.
    using Key = std::pair<std::string, std::string>;
    static Key MakeKey(const char* section, const char* key);

    std::map<Key, Value> m_Values;
};
