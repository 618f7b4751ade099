#pragma once
// Building decoded file bytes in the login window's tests.

#include "LogonRecords.h"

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
