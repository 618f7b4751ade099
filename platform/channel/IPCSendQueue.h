#pragma once
// The channel's ordered sending end: the messages for one window, sent one
// after another in the order they were queued, by a thread of the queue's
// own, so that whoever queues them never waits for the receiver (a game
// that is slow to take a message holds only its own queue). A message's
// bytes are copied in and wiped once sent or dropped: a user's record may
// carry his logon token.
//
// A queue may be made before its window exists (its thread started then,
// on a thread that can afford to create one) and aimed at the window once,
// later: until then what is queued waits, closed or not, and the queue's
// end drops it.
//
// What waits is bounded: past kMaxMessages messages, or kMaxBytes of data,
// a message with data is dropped, and so is every later one with data until
// the queue has been emptied, so that the receiver never gets a stream with
// a hole in it; a message without data is dropped only past the count. The
// last message (PushLast) is never dropped for the bound; a hook follows it.

#include "ChannelApi.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>

class CHANNEL_CLASS CIPCSendQueue {
public:
    static constexpr std::size_t kMaxMessages = 4096;
    static constexpr std::size_t kMaxBytes = 4u << 20;
    // Runs on the queue's thread once the last message was sent (true) or
    // given up on (false).
    using LastHook = std::function<void(bool delivered)>;

    // The target receives; the source is named to it as the sender. The
    // thread starts here: construction throws std::system_error when it
    // cannot.
    CIPCSendQueue(HWND target, HWND source);
    // Not aimed yet: nothing is sent until Aim.
    explicit CIPCSendQueue(HWND source) : CIPCSendQueue(nullptr, source) {}
    // What still waits is dropped (the last message's hook told so); the
    // send under way is waited for, a receiver's time-out at the most.
    ~CIPCSendQueue();
    CIPCSendQueue(const CIPCSendQueue&) = delete;
    CIPCSendQueue& operator=(const CIPCSendQueue&) = delete;

    // False when the message is too large, the queue is past its bound or
    // closed.
    bool Push(WORD main, WORD sub, const void* data = nullptr, WORD size = 0);
    // The message after which nothing more is queued; the thread ends once
    // it has been sent.
    void PushLast(WORD main, WORD sub, LastHook sent);
    // Nothing more is queued: the thread ends once what waits has been sent.
    void Close();
    // The window the queue sends to, from any thread: an unaimed queue takes
    // it. True when the queue sends to that window, false for another (a
    // queue is aimed once) or none.
    bool Aim(HWND target);
    // Closed, and everything sent: the thread has returned or is about to.
    bool IsDone() const;
    // Until done or milliseconds have passed: whether it is done.
    bool WaitDone(DWORD milliseconds) const;
    // Null until aimed.
    HWND GetTarget() const;

private:
    struct tagState;
    void Run();

    const HWND m_hSource;
    std::unique_ptr<tagState> m_pState;
};
