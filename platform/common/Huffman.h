#pragma once
// Huffman-coded data files (the server addresses, the remembered accounts,
// the login window's calendar): one prefix-code tree and 32-bit code words
// behind a 12-byte head. The reading half is also what the updater carries.
//
// File layout (little-endian): u8 spare bits of the last word (0..31, or 32
// when every word is used in full), u8 unused, u16 root index, u16 node count
// (both below 512), u16 unused, u32 decoded length (at most 65535), then the
// nodes (u8 symbol, u32 first child, u32 second child; a leaf has both
// children 512), then the code words, read from bit 31 down, 0 = first child.

#include "CommonExport.h"
#include "PlatformTypes.h"

#include <memory>
#include <string>
#include <vector>

enum enHuffman {
    enHuffmanWrite = 1,
    enHuffmanRead = 2,
};

class COMMON_CLASS CHuffman {
public:
    static constexpr DWORD kMaxDecoded = 65535;      // decoded bytes of one file
    static constexpr DWORD kMaxCodeBytes = 66559;    // code words after the node table
    static constexpr WORD kMaxNodes = 511;            // a full tree over 256 byte values
    static constexpr WORD kNoChild = 512;
    static constexpr std::size_t kHeadSize = 12;
    static constexpr std::size_t kNodeSize = 9;
    static constexpr std::size_t kMaxFileSize = kHeadSize + kNodeSize * kMaxNodes + kMaxCodeBytes;

    CHuffman();
    ~CHuffman();
    CHuffman(const CHuffman&) = delete;
    CHuffman& operator=(const CHuffman&) = delete;

    // Chooses the file and the direction; forgets everything decoded or
    // deposited before. False for a null path, a path of 260 or more
    // characters, or an unknown mode; an empty path is taken, and the next
    // Decrypt or Encrypt fails.
    bool Initial(const char* path, enHuffman mode = enHuffmanRead);

    // Reading: decodes the whole file; false (and nothing to read) when it is
    // missing, damaged or not opened for reading.
    bool Decrypt(DWORD& length);
    // The next size decoded bytes; false and nothing copied when out is null
    // or fewer remain.
    bool Achieve(void* out, WORD size);
    // Moves the read position; false when it lies beyond the decoded bytes.
    bool SeekRod(WORD offset);

    // Writing: collects bytes (at most kMaxDecoded in all) and writes them
    // coded, replacing the file only once the new one is complete.
    bool Deposit(const void* data, WORD size);
    bool Encrypt();

    // The same coding over a coded image held in memory.
    bool DecryptImage(const void* image, std::size_t size, DWORD& length);
    static bool EncryptImage(const void* data, std::size_t size, std::vector<BYTE>& image);

    DWORD GetReadPosition() const { return m_dwReadPos; }
    DWORD GetDecodedCount() const { return m_dwAvailable; }

private:
    void ClearDecoded();

    std::unique_ptr<BYTE[]> m_cbDecoded;     // kMaxDecoded bytes
    std::unique_ptr<DWORD[]> m_dwCodeWords;  // the code words being walked, kMaxCodeBytes / 4
    std::vector<BYTE> m_Deposited;
    std::string m_strPath;
    DWORD m_dwReadPos = 0;
    DWORD m_dwAvailable = 0;
    enHuffman m_Mode = enHuffmanRead;
};

// The whole decoded content of a coded file; false when it is missing or does
// not decode. An empty file has nothing to fetch, and no buffer to fetch into.
inline bool DecodeHuffmanFile(const char* path, std::vector<BYTE>& bytes)
{
    CHuffman coder;
    DWORD length = 0;
    if (!coder.Initial(path, enHuffmanRead) || !coder.Decrypt(length)) return false;
    bytes.resize(length);
    return length == 0 || coder.Achieve(bytes.data(), WORD(length));
}
