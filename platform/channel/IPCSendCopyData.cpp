#include "IPCSendCopyData.h"

#include "ChannelMessage.h"

CIPCSendCopyData::CIPCSendCopyData(HWND target, HWND source) : m_hTarget(target), m_hSource(source) {}

bool CIPCSendCopyData::SendData(WORD main, WORD sub)
{
    return SendData(main, sub, nullptr, 0);
}

bool CIPCSendCopyData::SendData(WORD main, WORD sub, const void* data, WORD size)
{
    // A target that is no window fails the send itself; asking first would
    // cost a call to the system on every message.
    if (m_hTarget == nullptr) return false;
    std::vector<BYTE> bytes = WriteChannelMessage(main, sub, data, size);
    if (bytes.empty()) return false;
    COPYDATASTRUCT copy{CHANNEL_COPYDATA_TAG, DWORD(bytes.size()), bytes.data()};
    DWORD_PTR answer = 0;
    // A sent message is still handled while this thread waits (the receiver
    // may send back inside its handler), but a receiver that stops pumping
    // its messages only costs the time-out.
    const LRESULT sent = SendMessageTimeoutA(m_hTarget, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hSource),
                                             reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG | SMTO_NORMAL,
                                             kSendTimeout, &answer);
    // A user's record may carry his logon token: no copy of it outlives the send.
    SecureZeroMemory(bytes.data(), bytes.size());
    return sent != 0 && answer != 0;
}

bool CIPCSendCopyData::SendData(HWND target, HWND sender, WORD main, WORD sub, const void* data, WORD size)
{
    return CIPCSendCopyData(target, sender).SendData(main, sub, data, size);
}
