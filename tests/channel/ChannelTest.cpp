// channel.dll under Wine: a message sent to a window reaches the receiver's
// sink with its commands, data and sender; what is not a channel message is
// not taken.
#include "ChannelMessage.h"
#include "IPCRecvCopyData.h"
#include "IPCSendCopyData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct tagReceived {
    WORD main, sub;
    std::string data;
    HWND sender;
};

class CRecordingSink : public CComponentObject<IChannelMessageSink> {
public:
    std::vector<tagReceived> received;
    bool bTakes = true;
    bool Release() override { return true; }
    bool OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender) override
    {
        received.push_back({main, sub, std::string(static_cast<const char*>(data), size), sender});
        return bTakes;
    }
};

CIPCRecvCopyData* g_pReceiver = nullptr;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) return g_pReceiver->OnCopyData(wParam, lParam) ? TRUE : FALSE;
    return DefWindowProcA(window, message, wParam, lParam);
}

class Channel : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA type{};
        type.lpfnWndProc = ReceiverProc;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "ChannelTestWnd";
        RegisterClassA(&type);
        receiver = CreateWindowExA(0, "ChannelTestWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        sender = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(receiver, nullptr);
        g_pReceiver = &channel;
    }
    void TearDown() override
    {
        DestroyWindow(receiver);
        DestroyWindow(sender);
        g_pReceiver = nullptr;
    }

    CIPCRecvCopyData channel;
    CRecordingSink sink;
    HWND receiver = nullptr, sender = nullptr;
};

TEST_F(Channel, AMessageReachesTheSinkWithItsCommandsDataAndSender)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    ASSERT_TRUE(CIPCSendCopyData::SendData(receiver, sender, 1, 2, "\x01\x00\x02\x00payload", 11));
    ASSERT_TRUE(CIPCSendCopyData::SendData(receiver, sender, 4, 1));
    ASSERT_EQ(sink.received.size(), 2u);
    EXPECT_EQ(sink.received[0].main, 1);
    EXPECT_EQ(sink.received[0].sub, 2);
    EXPECT_EQ(sink.received[0].data, std::string("\x01\x00\x02\x00payload", 11));
    EXPECT_EQ(sink.received[0].sender, sender);
    EXPECT_EQ(sink.received[1].main, 4);
    EXPECT_TRUE(sink.received[1].data.empty());

    sink.bTakes = false;
    EXPECT_FALSE(CIPCSendCopyData::SendData(receiver, sender, 3, 3));
}

TEST_F(Channel, WhatIsNoChannelMessageIsNotTaken)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    std::vector<BYTE> message = WriteChannelMessage(1, 1, "abc", 3);
    COPYDATASTRUCT other{0x1234, DWORD(message.size()), message.data()};
    EXPECT_EQ(SendMessageA(receiver, WM_COPYDATA, WPARAM(sender), LPARAM(&other)), FALSE);
    COPYDATASTRUCT cut{CHANNEL_COPYDATA_TAG, DWORD(message.size() - 1), message.data()};
    EXPECT_EQ(SendMessageA(receiver, WM_COPYDATA, WPARAM(sender), LPARAM(&cut)), FALSE);
    EXPECT_TRUE(sink.received.empty());
    EXPECT_FALSE(CIPCSendCopyData::SendData(receiver, sender, 1, 1, message.data(), CHANNEL_DATA_MAX + 1));
    EXPECT_FALSE(CIPCSendCopyData::SendData(nullptr, sender, 1, 1));
}

TEST_F(Channel, WithoutASinkNothingIsTaken)
{
    EXPECT_FALSE(channel.SetChannelMessageSink(nullptr));
    EXPECT_FALSE(CIPCSendCopyData::SendData(receiver, sender, 1, 1));
    struct CNoSink : public CComponentObject<IUnknownEx> {
        bool Release() override { return true; }
    } noSink;
    EXPECT_FALSE(channel.SetChannelMessageSink(&noSink));
}

}  // namespace
