#pragma once
// MD5 (RFC 1321) of bytes and files, in the text form that the version list,
// the update list and verinfo.ini carry: 32 lower-case hexadecimal digits.

#include "CommonExport.h"
#include "PlatformTypes.h"

#include <cstddef>
#include <cstdio>
#include <string>

class COMMON_CLASS CMD5Checksum {
public:
    CMD5Checksum();
    virtual ~CMD5Checksum();

    // The digest of a whole file, read while other processes keep it open;
    // an empty text when the file cannot be opened or read, which no digest
    // compares equal to.
    static std::string GetMD5(const char* path);
    static std::string GetMD5(const std::string& path) { return GetMD5(path.c_str()); }
    // The same over an open file, from its current position.
    static std::string GetMD5(std::FILE* file);
    static std::string GetMD5(const void* data, std::size_t size);

    void Update(const void* data, std::size_t size);
    // Pads, appends the bit length and gives the text; the object starts over.
    std::string Final();
    void FinalDigest(BYTE digest[16]);

private:
    void Transform(const BYTE block[64]);
    void Reset();

    BYTE m_cbBuffer[64];
    DWORD m_dwCount[2];  // message length in bits, low and high halves
    DWORD m_dwState[4];
};

class COMMON_CLASS CMD5Encrypt {
public:
    // The MD5 of the NUL-terminated text as 32 hexadecimal characters and a
    // NUL; text and output may be the same buffer. A null text counts as empty.
    static void EncryptData(const char* text, char output[33]);
};
