/*
 * Forwards each store call unchanged to the application object's profile functions, so section and
 * key lookup, defaults and the returned success flags are whatever those functions give.
 */
#include "RegistryOptionStore.h"

#include "WinApp.h"

UINT CRegistryOptionStore::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return m_Application.GetProfileInt(section, key, defaultValue);
}

std::string CRegistryOptionStore::GetProfileString(const char* section, const char* key, const char* defaultValue)
{
    return m_Application.GetProfileString(section, key, defaultValue);
}

bool CRegistryOptionStore::WriteProfileInt(const char* section, const char* key, int value)
{
    return m_Application.WriteProfileInt(section, key, value);
}

bool CRegistryOptionStore::WriteProfileString(const char* section, const char* key, const char* value)
{
    return m_Application.WriteProfileString(section, key, value);
}
