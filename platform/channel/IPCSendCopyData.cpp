#include "IPCSendCopyData.h"

#include "ChannelMessage.h"

bool CIPCSendCopyData::SendData(HWND target, HWND sender, WORD main, WORD sub, const void* data, WORD size)
{
    if (target == nullptr || !IsWindow(target)) return false;
    std::vector<BYTE> bytes = WriteChannelMessage(main, sub, data, size);
    if (bytes.empty()) return false;
    COPYDATASTRUCT copy{CHANNEL_COPYDATA_TAG, DWORD(bytes.size()), bytes.data()};
    return SendMessageA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&copy)) != 0;
}
