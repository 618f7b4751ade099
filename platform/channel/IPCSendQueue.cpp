/*
 * Keeps a queue's shared state behind one mutex and condition variable. Push, PushLast, Close and
 * Aim change that state from any thread. Run, on the thread the constructor starts, takes the
 * oldest message under the lock and sends it outside the lock through CIPCSendCopyData, so a slow
 * receiver never blocks a caller. The destructor closes the queue, takes what waits and joins the
 * thread. Run sets bDone once it finds the queue closed and empty, which IsDone and WaitDone
 * watch.
 */
#include "IPCSendQueue.h"

#include "ChannelMessage.h"
#include "IPCSendCopyData.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct tagQueued {
    WORD wMain = 0;
    WORD wSub = 0;
    std::vector<BYTE> Data;
    bool bLast = false;
    // Set only on the message queued by PushLast, and called once with the outcome.
    CIPCSendQueue::LastHook Sent;
};

void Wipe(tagQueued& message)
{
    if (!message.Data.empty()) SecureZeroMemory(message.Data.data(), message.Data.size());
}

}  // namespace

struct CIPCSendQueue::tagState {
    mutable std::mutex Lock;
    mutable std::condition_variable Changed;
    std::deque<tagQueued> Waiting;
    // Null until aimed; set once.
    HWND hTarget = nullptr;
    std::size_t nBytes = 0;
    // A message was dropped for the bound: later ones with data are too,
    // until the queue has been emptied.
    bool bFull = false;
    bool bClosed = false;
    bool bDone = false;
    std::thread Thread;
};

CIPCSendQueue::CIPCSendQueue(HWND target, HWND source) : m_hSource(source), m_pState(std::make_unique<tagState>())
{
    m_pState->hTarget = target;
    // Started last, once the state and target exist, since Run reads them at once.
    m_pState->Thread = std::thread(&CIPCSendQueue::Run, this);
}

CIPCSendQueue::~CIPCSendQueue()
{
    std::deque<tagQueued> dropped;
    {
        std::lock_guard<std::mutex> lock(m_pState->Lock);
        m_pState->bClosed = true;
        // Swapping the queue out under the lock lets Run find it closed and empty, so it ends
        // after any send under way. The hooks of the dropped messages run here, outside the lock,
        // with false.
        dropped.swap(m_pState->Waiting);
    }
    m_pState->Changed.notify_all();
    for (tagQueued& message : dropped) {
        Wipe(message);
        if (message.Sent) message.Sent(false);
    }
    m_pState->Thread.join();
}

bool CIPCSendQueue::Push(WORD main, WORD sub, const void* data, WORD size)
{
    if (size > CHANNEL_DATA_MAX || (size != 0 && data == nullptr)) return false;
    // Moved in first and filled only under the lock, so a refused message copies nothing.
    tagQueued message{main, sub, {}, false, {}};
    {
        std::lock_guard<std::mutex> lock(m_pState->Lock);
        tagState& state = *m_pState;
        if (state.bClosed) return false;
        const bool overCount = state.Waiting.size() >= kMaxMessages;
        // A message without data passes both the byte bound and bFull. For example, with nBytes at
        // kMaxBytes minus 10, a 20-byte message is refused and sets bFull, and a later 5-byte
        // message is refused too until Run empties the queue.
        const bool overBytes = size != 0 && (state.bFull || state.nBytes + size > kMaxBytes);
        if (overCount || overBytes) {
            if (size != 0) state.bFull = true;
            return false;
        }
        state.Waiting.push_back(std::move(message));
        if (size != 0) {
            const BYTE* bytes = static_cast<const BYTE*>(data);
            state.Waiting.back().Data.assign(bytes, bytes + size);
            state.nBytes += size;
        }
    }
    m_pState->Changed.notify_all();
    return true;
}

void CIPCSendQueue::PushLast(WORD main, WORD sub, LastHook sent)
{
    {
        std::lock_guard<std::mutex> lock(m_pState->Lock);
        if (!m_pState->bClosed) {
            // Queued past the bounds, and it closes the queue so nothing can follow it.
            m_pState->Waiting.push_back(tagQueued{main, sub, {}, true, std::move(sent)});
            m_pState->bClosed = true;
            sent = nullptr;
        }
    }
    m_pState->Changed.notify_all();
    // Closed before: it cannot follow what was queued.
    if (sent) sent(false);
}

void CIPCSendQueue::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_pState->Lock);
        m_pState->bClosed = true;
    }
    m_pState->Changed.notify_all();
}

bool CIPCSendQueue::Aim(HWND target)
{
    if (target == nullptr) return false;
    {
        std::lock_guard<std::mutex> lock(m_pState->Lock);
        tagState& state = *m_pState;
        if (state.hTarget != nullptr) return state.hTarget == target;
        state.hTarget = target;
    }
    m_pState->Changed.notify_all();
    return true;
}

HWND CIPCSendQueue::GetTarget() const
{
    std::lock_guard<std::mutex> lock(m_pState->Lock);
    return m_pState->hTarget;
}

bool CIPCSendQueue::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_pState->Lock);
    return m_pState->bDone;
}

bool CIPCSendQueue::WaitDone(DWORD milliseconds) const
{
    std::unique_lock<std::mutex> lock(m_pState->Lock);
    return m_pState->Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_pState->bDone; });
}

void CIPCSendQueue::Run()
{
    tagState& state = *m_pState;
    for (;;) {
        tagQueued message;
        HWND target = nullptr;
        {
            std::unique_lock<std::mutex> lock(state.Lock);
            // Unaimed, what is queued waits for the window, closed or not.
            state.Changed.wait(lock, [&] {
                // An empty queue waits for closing; a non-empty one waits for a target, so a
                // closed unaimed queue keeps its messages until the destructor takes them.
                return state.Waiting.empty() ? state.bClosed : state.hTarget != nullptr;
            });
            if (state.Waiting.empty()) {
                state.bDone = true;
                state.Changed.notify_all();
                return;
            }
            target = state.hTarget;
            message = std::move(state.Waiting.front());
            state.Waiting.pop_front();
            state.nBytes -= message.Data.size();
            // Once the queue is empty, no hole can open in the stream, so data is accepted again.
            if (state.Waiting.empty()) state.bFull = false;
        }
        // The receiver handles it on its own thread; a hung one costs this
        // thread the send's time-out, and nobody else anything.
        const bool delivered = CIPCSendCopyData(target, m_hSource)
                                   .SendData(message.wMain, message.wSub, message.Data.data(), WORD(message.Data.size()));
        Wipe(message);
        if (message.Sent) message.Sent(delivered);
    }
}
