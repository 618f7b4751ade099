#include "Utility.h"

#include "MD5Checksum.h"

#include <windows.h>

#include <string>

namespace {

// The identity Windows gives the installation when it is set up; it survives
// renaming the computer and changing network cards.
std::string MachineGuid()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Cryptography", 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return {};
    char value[128] = {};
    DWORD size = sizeof(value) - 1, type = 0;
    LONG result = RegQueryValueExA(key, "MachineGuid", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

DWORD SystemVolumeSerial()
{
    char folder[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length < 3 || length >= MAX_PATH) return 0;
    folder[3] = '\0';  // "C:\"
    DWORD serial = 0;
    if (!GetVolumeInformationA(folder, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) return 0;
    return serial;
}

}  // namespace

// The serial is the MD5 digest of the installation's MachineGuid and the
// serial number of the volume that holds the Windows folder, joined by "|":
// stable for the machine, and neither value leaves it in the clear. When the
// registry has no MachineGuid the computer name stands in for it.
bool CUtility::GetClientSerial(tagClientSerial* serial)
{
    if (serial == nullptr) return false;
    std::string identity = MachineGuid();
    if (identity.empty()) {
        char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
        DWORD size = sizeof(name);
        if (GetComputerNameA(name, &size)) identity = name;
    }
    identity += '|';
    identity += std::to_string(SystemVolumeSerial());
    CMD5Checksum checksum;
    checksum.Update(identity.data(), identity.size());
    checksum.FinalDigest(serial->cbSerial);
    return true;
}
