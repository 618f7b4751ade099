/*
 * Maps the four check box states to the filter's bits, using one table entry per box.
 */
#include "ChatFilterMask.h"

#include "FramekitIds.h"

const std::array<tagChatFilterBox, 4> kChatFilterBoxes{{
    {0x1, IDC_FILTER_INOUT, "其它玩家进入或退出问候语"},
    {0x2, IDC_FILTER_NOT_FRIEND, "非朋友的聊天信息"},
    {0x4, IDC_FILTER_NORMAL, "正常的聊天信息"},
    {0x8, IDC_FILTER_DETEST, "不受欢迎的玩家信息"},
}};

DWORD ChatFilterMask(const std::array<bool, 4>& ticked)
{
    DWORD mask = 0;
    // All four boxes ticked give 0xF; only the second and fourth give 0xA.
    for (std::size_t i = 0; i < kChatFilterBoxes.size(); ++i)
        if (ticked[i]) mask |= kChatFilterBoxes[i].dwBit;
    return mask;
}
