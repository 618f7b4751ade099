/*
 * Passes each channel message that arrives by WM_COPYDATA to the sink taken from the owner by
 * SetChannelMessageSink. Without a sink, every message is refused.
 */
#include "IPCRecvCopyData.h"

#include "ChannelMessage.h"

CIPCRecvCopyData::CIPCRecvCopyData() : m_pSink(nullptr) {}

bool CIPCRecvCopyData::SetChannelMessageSink(IUnknownEx* sink)
{
    m_pSink = sink != nullptr ? static_cast<IChannelMessageSink*>(
                                    sink->QueryInterface(IChannelMessageSink::kId, INTERFACE_VERSION))
                              : nullptr;
    return m_pSink != nullptr;
}

bool CIPCRecvCopyData::OnCopyData(WPARAM wParam, LPARAM lParam)
{
    const COPYDATASTRUCT* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (m_pSink == nullptr || copy == nullptr) return false;
    tagChannelMessage message;
    // Anything ReadChannelMessage rejects returns false, so the sink sees only decoded messages;
    // wParam names the sending window.
    if (!ReadChannelMessage(copy->dwData, copy->lpData, copy->cbData, message)) return false;
    return m_pSink->OnChannelMessage(message.wMainCmdID, message.wSubCmdID, message.pcbData, message.wDataSize,
                                     reinterpret_cast<HWND>(wParam));
}
