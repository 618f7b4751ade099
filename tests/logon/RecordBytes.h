#pragma once
// Building decoded file bytes in the login window's tests.

#include "Huffman.h"
#include "LogonRecords.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

template <class T>
void Append(std::vector<BYTE>& bytes, const T& value)
{
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

inline tagAccountRecord Record(WORD flags, const char* account, const char* password)
{
    tagAccountRecord record{};
    record.wFlags = flags;
    CopyField(record.szAccount, sizeof(record.szAccount), account);
    CopyField(record.szPassword, sizeof(record.szPassword), password);
    return record;
}

// A file coded as the client's files are; false when it cannot be written.
inline bool WriteCoded(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    CHuffman coder;
    return coder.Initial(path.c_str(), enHuffmanWrite) && coder.Deposit(bytes.data(), WORD(bytes.size())) &&
           coder.Encrypt();
}

// A coded file's bytes; empty when it does not decode.
inline std::string Decoded(const std::string& path)
{
    std::vector<BYTE> bytes;
    if (!DecodeHuffmanFile(path.c_str(), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

// The decoded bytes of nexusEx.dat: the count, the head's spare bytes, then
// a record per line (address bytes, name).
inline std::vector<BYTE> Nexus(const std::vector<std::pair<std::vector<BYTE>, std::string>>& lines)
{
    std::vector<BYTE> bytes(kNexusLinesOffset, 0);
    bytes[0] = BYTE(lines.size());
    for (const auto& [address, name] : lines) {
        tagLoginLineRecord record{};
        std::memcpy(record.cbAddress, address.data(), 4);
        CopyField(record.szName, sizeof(record.szName), name.c_str());
        Append(bytes, record);
    }
    return bytes;
}
