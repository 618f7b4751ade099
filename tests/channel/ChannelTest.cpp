// channel.dll under Wine: a message sent to a window reaches the receiver's
// sink with its commands, data and sender; what is not a channel message is
// not taken; a receiver that stops answering costs the sender a time-out,
// not its thread; a send queue sends from a thread of its own, in order and
// within its bound, once it has been aimed at its window.
#include "ChannelMessage.h"
#include "IPCRecvCopyData.h"
#include "IPCSendCopyData.h"
#include "IPCSendQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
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

    // The test thread looks into its queue: a thread that has not for a few
    // seconds counts as hung to a send that gives up on hung receivers.
    static void LookIn()
    {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    // The test thread's messages until done or the time has passed.
    static bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 10000)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > milliseconds) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        }
        return true;
    }

    CIPCRecvCopyData channel;
    CRecordingSink sink;
    HWND receiver = nullptr, sender = nullptr;
};

TEST_F(Channel, AMessageReachesTheSinkWithItsCommandsDataAndSender)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    CIPCSendCopyData send(receiver, sender);
    ASSERT_TRUE(send.SendData(1, 2, "\x01\x00\x02\x00payload", 11));
    ASSERT_TRUE(send.SendData(4, 1));
    ASSERT_TRUE(CIPCSendCopyData::SendData(receiver, nullptr, 3, 5));
    ASSERT_EQ(sink.received.size(), 3u);
    EXPECT_EQ(sink.received[0].main, 1);
    EXPECT_EQ(sink.received[0].sub, 2);
    EXPECT_EQ(sink.received[0].data, std::string("\x01\x00\x02\x00payload", 11));
    EXPECT_EQ(sink.received[0].sender, sender);
    EXPECT_EQ(sink.received[1].main, 4);
    EXPECT_TRUE(sink.received[1].data.empty());
    EXPECT_EQ(sink.received[2].sender, nullptr);

    sink.bTakes = false;
    EXPECT_FALSE(send.SendData(3, 3));
    EXPECT_FALSE(CIPCSendCopyData(receiver, sender).SendData(1, 1, "x", CHANNEL_DATA_MAX + 1u));
    EXPECT_FALSE(CIPCSendCopyData(nullptr, sender).SendData(1, 1));
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(CIPCSendCopyData(gone, sender).SendData(1, 1));
}

TEST_F(Channel, WhatIsNoChannelMessageIsNotTaken)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    const std::vector<BYTE> good = WriteChannelMessage(1, 1, "abc", 3);
    std::vector<BYTE> claimsMore = good, claimsLess = good, oversized(CHANNEL_HEAD_SIZE + 0x2100, 0);
    claimsMore[2] = 4;
    claimsLess[2] = 2;
    std::copy(good.begin(), good.begin() + 2, oversized.begin());
    oversized[2] = 0x00, oversized[3] = 0x21;  // 0x2100 data bytes: past the limit, though the size agrees
    struct tagCase {
        const char* name;
        ULONG_PTR tag;
        const std::vector<BYTE>* bytes;
        DWORD size;
    } const cases[] = {
        {"another tag", 0x1234, &good, DWORD(good.size())},
        {"a short head", CHANNEL_COPYDATA_TAG, &good, 5},
        {"no bytes", CHANNEL_COPYDATA_TAG, &good, 0},
        {"cut data", CHANNEL_COPYDATA_TAG, &good, DWORD(good.size() - 1)},
        {"a head claiming more", CHANNEL_COPYDATA_TAG, &claimsMore, DWORD(claimsMore.size())},
        {"a head claiming less", CHANNEL_COPYDATA_TAG, &claimsLess, DWORD(claimsLess.size())},
        {"oversized data", CHANNEL_COPYDATA_TAG, &oversized, DWORD(oversized.size())},
    };
    for (const tagCase& c : cases) {
        COPYDATASTRUCT copy{c.tag, c.size, const_cast<BYTE*>(c.bytes->data())};
        EXPECT_EQ(SendMessageA(receiver, WM_COPYDATA, WPARAM(sender), LPARAM(&copy)), FALSE) << c.name;
    }
    COPYDATASTRUCT none{CHANNEL_COPYDATA_TAG, 8, nullptr};
    EXPECT_EQ(SendMessageA(receiver, WM_COPYDATA, WPARAM(sender), LPARAM(&none)), FALSE);
    EXPECT_TRUE(sink.received.empty());
}

// A receiver on another thread that stops handling messages: the send gives
// up and answers false; the message is dropped with the window.
TEST_F(Channel, AHungReceiverCostsTheTimeOutOnly)
{
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> hung{nullptr};
    std::thread owner([&] {
        HWND window = CreateWindowExA(0, "ChannelTestWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                      nullptr);
        hung = window;
        WaitForSingleObject(release, INFINITE);
        DestroyWindow(window);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    });
    while (hung.load() == nullptr) Sleep(1);
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    const DWORD start = GetTickCount();
    EXPECT_FALSE(CIPCSendCopyData(hung.load(), sender).SendData(1, 1, "abcd", 4));
    const DWORD waited = GetTickCount() - start;
    SetEvent(release);
    owner.join();
    CloseHandle(release);
    EXPECT_GE(waited + 100, CIPCSendCopyData::kSendTimeout / 2);  // it did wait for an answer first
    EXPECT_TRUE(sink.received.empty());
}

// The queue's thread sends: pushing returns before anything reached the
// receiver, whose thread has not looked at its messages yet; then every
// message arrives, whole, in the order pushed, the last one's hook after it.
TEST_F(Channel, AQueueSendsFromItsThreadInOrder)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    std::vector<std::string> pushed;
    std::atomic<int> hooks{0};
    std::atomic<bool> delivered{false};
    LookIn();
    {
        CIPCSendQueue queue(receiver, sender);
        for (WORD i = 0; i < 40; ++i) {
            const std::string data(std::size_t(i) * 97, char('a' + i % 26));
            ASSERT_TRUE(queue.Push(1, i, data.data(), WORD(data.size())));
            pushed.push_back(data);
        }
        queue.PushLast(4, 2, [&](bool sent) {
            delivered = sent;
            ++hooks;
        });
        EXPECT_FALSE(queue.Push(1, 99));
        EXPECT_TRUE(sink.received.empty());
        EXPECT_FALSE(queue.IsDone());
        ASSERT_TRUE(PumpUntil([&] { return queue.IsDone(); }));
    }
    ASSERT_EQ(sink.received.size(), pushed.size() + 1);
    for (std::size_t i = 0; i < pushed.size(); ++i) {
        EXPECT_EQ(sink.received[i].sub, WORD(i));
        EXPECT_EQ(sink.received[i].data, pushed[i]) << i;
        EXPECT_EQ(sink.received[i].sender, sender);
    }
    EXPECT_EQ(sink.received.back().main, 4);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(delivered);
}

// What waits is bounded: past the bytes a message with data is refused, and
// so is every later one with data until the queue has emptied; one without
// data still waits. The queue's end drops what still waits and tells the
// last message's hook.
TEST_F(Channel, AQueueKeepsItsBoundAndItsEndDropsWhatWaits)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    const std::string big(8000, 'x');
    std::size_t accepted = 0;
    LookIn();
    {
        CIPCSendQueue queue(receiver, sender);
        // The receiver's thread is this one: nothing is taken while it pushes.
        while (queue.Push(1, 2, big.data(), WORD(big.size()))) ++accepted;
        const std::size_t bound = CIPCSendQueue::kMaxBytes;
        EXPECT_GE(accepted * big.size(), bound);
        EXPECT_LE(accepted * big.size(), bound + 2 * big.size());
        EXPECT_FALSE(queue.Push(1, 3, "y", 1));
        EXPECT_TRUE(queue.Push(4, 1));
        ASSERT_TRUE(PumpUntil([&] { return sink.received.size() == accepted + 1; }));
        EXPECT_EQ(sink.received.back().main, 4);
        // Emptied: data waits again.
        EXPECT_TRUE(queue.Push(1, 3, "y", 1));
        ASSERT_TRUE(PumpUntil([&] { return sink.received.size() == accepted + 2; }));
    }
    EXPECT_EQ(sink.received.back().data, "y");

    sink.received.clear();
    std::atomic<int> dropped{0};
    {
        CIPCSendQueue queue(receiver, sender);
        for (int i = 0; i < 5; ++i) queue.Push(1, 1, "z", 1);
        queue.PushLast(4, 2, [&](bool sent) { dropped += sent ? 0 : 1; });
        // Gone unpumped: the send under way gives up at its time-out.
        DestroyWindow(receiver);
        receiver = nullptr;
    }
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(sink.received.empty());
}

// A queue made before its window is known sends nothing, closed or not,
// until it is aimed; then everything, in order, the last message's hook
// after it. It is aimed once. Ended unaimed, it drops what waits and tells
// the last message's hook.
TEST_F(Channel, AnUnaimedQueueWaitsForItsWindowAndIsAimedOnce)
{
    ASSERT_TRUE(channel.SetChannelMessageSink(&sink));
    std::atomic<int> hooks{0};
    std::atomic<bool> delivered{false};
    {
        CIPCSendQueue queue(sender);
        EXPECT_EQ(queue.GetTarget(), nullptr);
        for (WORD i = 0; i < 10; ++i) ASSERT_TRUE(queue.Push(1, i, &i, sizeof(i)));
        queue.PushLast(4, 2, [&](bool sent) {
            delivered = sent;
            ++hooks;
        });
        // A queue that sent unaimed would have lost them meanwhile.
        EXPECT_FALSE(PumpUntil([&] { return queue.IsDone() || hooks != 0; }, 300));
        EXPECT_FALSE(queue.Aim(nullptr));
        EXPECT_TRUE(queue.Aim(receiver));
        EXPECT_FALSE(queue.Aim(sender));
        EXPECT_TRUE(queue.Aim(receiver));
        EXPECT_EQ(queue.GetTarget(), receiver);
        ASSERT_TRUE(PumpUntil([&] { return queue.IsDone(); }));
    }
    ASSERT_EQ(sink.received.size(), 11u);
    for (WORD i = 0; i < 10; ++i) {
        EXPECT_EQ(sink.received[i].sub, i);
        EXPECT_EQ(sink.received[i].data, std::string(reinterpret_cast<const char*>(&i), sizeof(i)));
        EXPECT_EQ(sink.received[i].sender, sender);
    }
    EXPECT_EQ(sink.received.back().main, 4);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(delivered);

    sink.received.clear();
    hooks = 0;
    delivered = true;
    {
        CIPCSendQueue queue(sender);
        ASSERT_TRUE(queue.Push(1, 1, "z", 1));
        queue.PushLast(4, 2, [&](bool sent) {
            delivered = sent;
            ++hooks;
        });
    }
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(sink.received.empty());
}

TEST_F(Channel, WithoutASinkNothingIsTaken)
{
    EXPECT_FALSE(channel.SetChannelMessageSink(nullptr));
    EXPECT_FALSE(CIPCSendCopyData(receiver, sender).SendData(1, 1));
    struct CNoSink : public CComponentObject<IUnknownEx> {
        bool Release() override { return true; }
    } noSink;
    EXPECT_FALSE(channel.SetChannelMessageSink(&noSink));
}

}  // namespace
