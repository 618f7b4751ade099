#pragma once
// Reading and writing one profile section's numbers by the setting's type:
// a flag reads as 0 or 1, a byte or a 16-bit value keeps the low bits of
// what is stored, and every one is read with its current value as default.

#include "IOptionStore.h"

class COptionSettings {
public:
    COptionSettings(IOptionStore& store, const char* section) : m_Store(store), m_pszSection(section) {}

    void Read(const char* key, bool& value) { value = m_Store.GetProfileInt(m_pszSection, key, value) != 0; }
    void Read(const char* key, BYTE& value) { value = BYTE(m_Store.GetProfileInt(m_pszSection, key, value)); }
    void Read(const char* key, WORD& value) { value = WORD(m_Store.GetProfileInt(m_pszSection, key, value)); }
    void Read(const char* key, int& value) { value = int(m_Store.GetProfileInt(m_pszSection, key, value)); }
    void Read(const char* key, DWORD& value) { value = m_Store.GetProfileInt(m_pszSection, key, int(value)); }

    template <class T>
    void Write(const char* key, T value)
    {
        m_Store.WriteProfileInt(m_pszSection, key, int(value));
    }

private:
    IOptionStore& m_Store;
    const char* m_pszSection;
};
