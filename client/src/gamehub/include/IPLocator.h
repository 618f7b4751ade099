#pragma once
// The IP-to-place database "citywry.dat", read into memory whole. Every
// integer of the file is little-endian; every offset is checked against the
// file before it is read, so a damaged file reads as empty texts, never past
// its end.
//
// Layout: an 8-byte header (offsets of the first and the last index record),
// 7-byte index records sorted by start address (start u32, record offset
// u24), and address records (end address u32, then place data: a country
// text and an area, either of which may be redirected through a u24 offset).

#include "ByteReader.h"
#include "PlatformTypes.h"

#include <cstddef>
#include <string>

constexpr std::size_t kLocationSize = 128;   // country text at 0, area text at 64
constexpr std::size_t kLocationField = 64;  // each text at most 63 bytes and its NUL

class CIPLocator {
public:
    CIPLocator();
    ~CIPLocator();
    CIPLocator(const CIPLocator&) = delete;
    CIPLocator& operator=(const CIPLocator&) = delete;

    // False for an empty path, a reader that holds a file already, a file
    // that cannot be read or is empty.
    bool OpenLocationFile(const char* path);
    // The same over bytes held in memory (the fuzz target's way in).
    bool OpenLocationData(const void* data, std::size_t size);

    // address: IPv4 in network byte order. Fills location (128 bytes): the
    // country text at 0, the area text at 64. False, with location zeroed,
    // when nothing is loaded, for 255.255.255.255, or when no record covers
    // the address.
    bool GetLocation(DWORD address, char* location) const;

private:
    CByteReader At(std::size_t at) const;
    BYTE ReadByte(std::size_t at) const;
    DWORD ReadU32(std::size_t at) const;
    DWORD ReadU24(std::size_t at) const;
    // Copies the text at `at` (at most 63 bytes) to target; the position
    // directly after what was taken.
    std::size_t ReadText(std::size_t at, char* target) const;
    void ReadArea(std::size_t at, char* target) const;
    void ReadPlace(std::size_t at, char* location) const;

    BYTE* m_pcbBuffer = nullptr;
    std::size_t m_nBufferSize = 0;
    DWORD m_dwFirstIndex = 0;
    DWORD m_dwLastIndex = 0;
};
