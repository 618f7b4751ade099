#pragma once
// The message filter: four kinds of chat that the player may hide, one bit
// of the mask and one check box each, in the order of the dialog's members.

#include "PlatformTypes.h"

#include <array>

struct tagChatFilterBox {
    DWORD dwBit;
    int nControl;
    const char* pszText;
};

extern const std::array<tagChatFilterBox, 4> kChatFilterBoxes;

// The mask of the ticked boxes, in the table's order.
DWORD ChatFilterMask(const std::array<bool, 4>& ticked);
