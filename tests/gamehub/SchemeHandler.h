#pragma once
// The system browser's way in, for tests of what the lobby opens there.

#include <windows.h>

#include <string>
#include <vector>

// One scheme's handler in the machine's classes, replaced for a test and put
// back as it was. Under Wine the shell reads it there for an http address; a
// handler in the user's own classes is not consulted.
class CSchemeHandler {
public:
    explicit CSchemeHandler(const char* scheme) : m_strKey(std::string(scheme) + "\\shell\\open\\command") {}
    CSchemeHandler(const CSchemeHandler&) = delete;
    CSchemeHandler& operator=(const CSchemeHandler&) = delete;
    ~CSchemeHandler() { Restore(); }

    bool Replace(const std::string& command)
    {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, m_strKey.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        m_bHadValue = RegQueryValueExA(key, nullptr, nullptr, &m_dwType, nullptr, &size) == ERROR_SUCCESS;
        m_OldValue.assign(size, 0);
        if (m_bHadValue && size > 0) RegQueryValueExA(key, nullptr, nullptr, &m_dwType, m_OldValue.data(), &size);
        m_bReplaced = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                     DWORD(command.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(key);
        return m_bReplaced;
    }
    void Restore()
    {
        HKEY key = nullptr;
        if (!m_bReplaced || RegOpenKeyExA(HKEY_CLASSES_ROOT, m_strKey.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS)
            return;
        if (m_bHadValue) RegSetValueExA(key, nullptr, 0, m_dwType, m_OldValue.data(), DWORD(m_OldValue.size()));
        else RegDeleteValueA(key, nullptr);
        RegCloseKey(key);
        m_bReplaced = false;
    }

private:
    std::string m_strKey;
    bool m_bReplaced = false, m_bHadValue = false;
    DWORD m_dwType = REG_SZ;
    std::vector<BYTE> m_OldValue;
};
