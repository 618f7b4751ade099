/*
 * Ends processes after a delay, using one worker thread. EndProcessAfter opens a handle and queues
 * it with a tick deadline, starting the thread on first use. The thread waits on the wake event
 * plus every held handle, ends those past their deadline and drops those that exit by themselves.
 * All shared state is guarded by m_Lock, and the destructor lets the thread finish what is held
 * before joining.
 */
#include "ProcessReaper.h"

#include <algorithm>
#include <system_error>

namespace {

void EndNow(HANDLE process)
{
    ::TerminateProcess(process, 0);
    ::CloseHandle(process);
}

}  // namespace

// Auto-reset, so each SetEvent wakes one wait and then clears itself.
CProcessReaper::CProcessReaper() : m_hWake(::CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

CProcessReaper::~CProcessReaper()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The thread keeps running until everything held is gone, so the join below may wait for
        // the last deadline.
        m_bEnding = true;
    }
    // The thread returns only once it holds nothing; without one nothing
    // was ever held.
    if (m_Thread.joinable()) {
        ::SetEvent(m_hWake);
        m_Thread.join();
    }
    if (m_hWake != nullptr) ::CloseHandle(m_hWake);
}

void CProcessReaper::EndProcessAfter(DWORD processId, DWORD milliseconds)
{
    // SYNCHRONIZE lets the worker wait for the exit and PROCESS_TERMINATE lets it end the process;
    // a process that cannot be opened is left alone.
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    if (process == nullptr) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    // A zero delay, an ending reaper, a missing wake event or a full list each end the process at
    // once instead of queuing it.
    if (milliseconds == 0 || m_bEnding || m_hWake == nullptr || m_Held.size() >= kMaxHeld) {
        EndNow(process);
        return;
    }
    if (!m_Thread.joinable()) {
        try {
            // Started with the first held process; if the thread cannot be made, the process is
            // ended now instead.
            m_Thread = std::thread(&CProcessReaper::Run, this);
        } catch (const std::system_error&) {
            EndNow(process);
            return;
        }
    }
    // The sum wraps past 2^32 like the tick count itself; EndExpired compares by signed
    // difference, so the deadline still holds across the wrap.
    m_Held.push_back({process, ::GetTickCount() + milliseconds});
    ::SetEvent(m_hWake);
}

std::size_t CProcessReaper::GetHeldCount()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Held.size();
}

DWORD CProcessReaper::EndExpired()
{
    const DWORD now = ::GetTickCount();
    DWORD next = INFINITE;
    for (auto held = m_Held.begin(); held != m_Held.end();) {
        // Signed difference of ticks: with deadline 0x10 and now 0xFFFFFFF0 it is 32, so a
        // deadline just past the wrap is still in the future.
        const LONG left = LONG(held->dwDeadline - now);
        if (left <= 0) {
            EndNow(held->hProcess);
            held = m_Held.erase(held);
            continue;
        }
        // The shortest time left becomes the wait timeout, so the next expiry is handled on time;
        // INFINITE when nothing remains.
        next = std::min(next, DWORD(left));
        ++held;
    }
    return next;
}

void CProcessReaper::Run()
{
    // Only this thread takes processes out, so the handles it waits on stay
    // open while it waits outside the lock.
    std::vector<HANDLE> waited;
    for (;;) {
        DWORD timeout = INFINITE;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            timeout = EndExpired();
            if (m_Held.empty() && m_bEnding) return;
            // The wake event sits at index 0, so a new item or the destructor can break the wait
            // and make the list be rebuilt.
            waited.assign(1, m_hWake);
            for (const tagHeld& held : m_Held) waited.push_back(held.hProcess);
        }
        const DWORD result = ::WaitForMultipleObjects(DWORD(waited.size()), waited.data(), FALSE, timeout);
        std::lock_guard<std::mutex> lock(m_Lock);
        // Index 0 is the wake event and is excluded; a timeout or the event falls through, and the
        // next pass ends whatever expired.
        if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + waited.size()) {
            // Gone by itself.
            HANDLE gone = waited[result - WAIT_OBJECT_0];
            // The handle is still in the list because only this thread removes items.
            m_Held.erase(std::find_if(m_Held.begin(), m_Held.end(), [gone](const tagHeld& held) {
                return held.hProcess == gone;
            }));
            ::CloseHandle(gone);
        } else if (result == WAIT_FAILED) {
            // Nothing can be waited for: what is held is ended now.
            for (const tagHeld& held : m_Held) EndNow(held.hProcess);
            m_Held.clear();
            // After a failed wait, everything held has been ended; outside shutdown the thread
            // stays for later items.
            if (m_bEnding) return;
        }
    }
}
