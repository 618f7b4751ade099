#pragma once
// The lobby's settings in the framework's registry profile of the
// application: HKEY_CURRENT_USER\Software\Taloria\gamehub\<section> once the
// start-up has set the profile key "Taloria" (REG_DWORD numbers, REG_SZ
// texts; a value of another type reads as missing).

#include "IOptionStore.h"

class CWinApp;

class CRegistryOptionStore : public IOptionStore {
public:
    explicit CRegistryOptionStore(const CWinApp& application) : m_Application(application) {}

    UINT GetProfileInt(const char* section, const char* key, int defaultValue) override;
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override;
    bool WriteProfileInt(const char* section, const char* key, int value) override;
    bool WriteProfileString(const char* section, const char* key, const char* value) override;

private:
    const CWinApp& m_Application;
};
