#pragma once
// The sign picker's rows: the signs a user owns, read from the data block of
// his record (32-bit entries up to the first 0; kind 1 in the high half names
// a sign by the whole id), those the room knows becoming rows in block
// order, and the row of his current sign selected. What the picker's choice
// sends.

#include "FramekitInterface.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// The room's signs by their first 32-bit word (number | kind << 16).
using SignItemMap = std::unordered_map<DWORD, const tagSignItem*>;
DWORD SignItemKey(const tagSignItem& sign);
constexpr WORD kSignKind = 1;

struct tagSignRow {
    int nImageIndex = -1;  // the sign number - 1
    const tagSignItem* pSign = nullptr;
    std::string strName;   // at most 31 bytes
};

struct tagSignRows {
    std::vector<tagSignRow> Rows;
    int nSelected = -1;    // the current sign's row, else 0, -1 without rows
};

// block: the record's data block as stored (read as little-endian entries,
// at most 256, a trailing part of an entry ignored).
tagSignRows WalkSignBlock(const BYTE* block, std::size_t size, WORD currentSign, const SignItemMap& signs);

// The sign number of a row; 0 for none.
WORD SignNumberOfRow(const tagSignRows& rows, int row);
// The room announces a choice only when it is a sign and a change.
bool IsSignChangeToSend(WORD chosen, WORD current);
