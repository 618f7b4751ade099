#pragma once
// Where the lobby's settings live: the framework's registry profile under
// HKEY_CURRENT_USER\Software\Taloria\gamehub on Windows (CRegistryOptionStore),
// a map in memory elsewhere (CMapOptionStore). Numbers and texts are kept
// apart: a value of the other type, or of any other, reads as missing.

#include "PlatformTypes.h"

#include <string>

struct IOptionStore {
    virtual UINT GetProfileInt(const char* section, const char* key, int defaultValue) = 0;
    virtual std::string GetProfileString(const char* section, const char* key, const char* defaultValue) = 0;
    virtual bool WriteProfileInt(const char* section, const char* key, int value) = 0;
    virtual bool WriteProfileString(const char* section, const char* key, const char* value) = 0;

protected:
    ~IOptionStore() = default;
};
