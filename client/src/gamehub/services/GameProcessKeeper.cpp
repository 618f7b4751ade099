/*
 * Starts game processes and ends them later on one worker thread, so the caller's thread never
 * waits on process creation, on a deadline or on a send queue's end. StartProcess queues a start
 * under a ticket and wakes Run. Run hands the start to MakeStart, which stores the result and
 * posts the caller's message with the ticket. The caller then collects the result with
 * TakeStartedProcess or gives it up with DropStart. EndProcessAfter holds a process until its
 * deadline or its own exit. Every list is guarded by m_Lock, and m_hWake wakes the thread after
 * each change.
 */
#include "GameProcessKeeper.h"

#include "IPCSendQueue.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace {

void EndNow(HANDLE process)
{
    ::TerminateProcess(process, 0);
    ::CloseHandle(process);
}

// The struct is zeroed afterwards, so a second call on the same one closes nothing twice.
void CloseProcess(PROCESS_INFORMATION& process, bool end)
{
    if (end && process.hProcess != nullptr) ::TerminateProcess(process.hProcess, 0);
    if (process.hThread != nullptr) ::CloseHandle(process.hThread);
    if (process.hProcess != nullptr) ::CloseHandle(process.hProcess);
    process = PROCESS_INFORMATION{};
}

}  // namespace

bool CGameProcessKeeper::MakeProcess(const tagGameProcessStart& start, PROCESS_INFORMATION& process, DWORD& error)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // The child's window opens maximised; the command line is copied because CreateProcessA may
    // write into it.
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    std::string line = start.strCommandLine;
    if (::CreateProcessA(start.strApplication.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                         nullptr, start.strFolder.c_str(), &startup, &process))
        return true;
    error = ::GetLastError();
    // On failure the caller gets an empty struct and the GetLastError code.
    process = PROCESS_INFORMATION{};
    return false;
}

// A null maker falls back to CreateProcessA through MakeProcess. m_hWake is an auto-reset event;
// if it cannot be made, EnsureThread refuses and every start returns 0.
CGameProcessKeeper::CGameProcessKeeper(ProcessMaker maker)
    : m_Maker(maker ? std::move(maker) : ProcessMaker(&CGameProcessKeeper::MakeProcess)),
      m_hWake(::CreateEventA(nullptr, FALSE, FALSE, nullptr))
{
}

CGameProcessKeeper::~CGameProcessKeeper()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // m_bEnding stops Run from taking new starts and stops EnsureThread from creating a
        // thread.
        m_bEnding = true;
        // One being made is ended by the thread once it exists.
        for (auto start = m_Starts.begin(); start != m_Starts.end();)
            start = start->State == enStartState::Making ? std::next(start) : EraseStart(start);
    }
    // The thread returns only once it holds nothing and makes nothing;
    // without one nothing was ever asked.
    if (m_Thread.joinable()) {
        ::SetEvent(m_hWake);
        m_Thread.join();
    }
    if (m_hWake != nullptr) ::CloseHandle(m_hWake);
}

// ---------------------------------------------------------------------------
// Starts

std::vector<CGameProcessKeeper::tagStart>::iterator CGameProcessKeeper::FindStart(DWORD ticket)
{
    return std::find_if(m_Starts.begin(), m_Starts.end(), [ticket](const tagStart& start) { return start.dwTicket == ticket; });
}

bool CGameProcessKeeper::EnsureThread()
{
    // The thread is created once, on first need. A missing event, an ending keeper or a thread
    // that cannot be created all give false.
    if (m_Thread.joinable()) return true;
    if (m_hWake == nullptr || m_bEnding) return false;
    try {
        m_Thread = std::thread(&CGameProcessKeeper::Run, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

DWORD CGameProcessKeeper::StartProcess(const tagGameProcessStart& start, HWND notify, UINT message)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Ticket 0 is never issued, so 0 means refused: the list is full (kMaxStarts) or there is no
    // thread.
    if (m_Starts.size() >= kMaxStarts || !EnsureThread()) return 0;
    const DWORD ticket = m_dwNextTicket++;
    // Tickets skip 0 when they wrap: after 0xFFFFFFFF the next one is 1.
    if (m_dwNextTicket == 0) m_dwNextTicket = 1;
    m_Starts.push_back({ticket, start, notify, message, enStartState::Waiting, {}, nullptr, 0});
    ::SetEvent(m_hWake);
    return ticket;
}

enStartOutcome CGameProcessKeeper::TakeStartedProcess(DWORD ticket, PROCESS_INFORMATION& process,
                                                      std::shared_ptr<CIPCSendQueue>& sends, DWORD& error)
{
    process = PROCESS_INFORMATION{};
    sends = nullptr;
    error = 0;
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto found = FindStart(ticket);
    // Unknown covers a ticket never issued, one already taken, one dropped, and one cleared
    // because its notification could not be posted.
    if (found == m_Starts.end() || found->State == enStartState::Dropped) return enStartOutcome::Unknown;
    if (found->State == enStartState::Waiting || found->State == enStartState::Making) return enStartOutcome::Making;
    const enStartOutcome outcome = found->State == enStartState::Made ? enStartOutcome::Made : enStartOutcome::Failed;
    // The handles and the queue now belong to the caller, and the entry is gone, so asking again
    // gives Unknown.
    process = found->Process;
    sends = std::move(found->pSends);
    error = found->dwError;
    m_Starts.erase(found);
    return outcome;
}

void CGameProcessKeeper::DropStart(DWORD ticket)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto found = FindStart(ticket);
    if (found == m_Starts.end()) return;
    // A start being made cannot be erased, because MakeStart will look it up. It is marked
    // Dropped, and MakeStart then ends its process and erases it.
    if (found->State == enStartState::Making) {
        found->State = enStartState::Dropped;
        return;
    }
    EraseStart(found);
}

std::vector<CGameProcessKeeper::tagStart>::iterator
CGameProcessKeeper::EraseStart(std::vector<tagStart>::iterator start)
{
    // Erasing a start terminates any process it made. Its queue goes to m_Released, so it ends on
    // the worker thread, not on the caller's.
    CloseProcess(start->Process, true);
    if (start->pSends != nullptr) {
        m_Released.push_back(std::move(start->pSends));
        ::SetEvent(m_hWake);
    }
    return m_Starts.erase(start);
}

void CGameProcessKeeper::MakeStart(DWORD ticket, const tagGameProcessStart& start, HWND notify)
{
    PROCESS_INFORMATION process{};
    DWORD error = 0;
    // The maker runs outside the lock, so StartProcess, TakeStartedProcess and DropStart are not
    // held up while a process is created.
    const bool made = m_Maker(start, process, error);
    // The queue's thread is created here rather than on the room's thread,
    // where it would hold the room at its game's ready. Without one the room
    // makes its own.
    std::shared_ptr<CIPCSendQueue> sends;
    if (made) {
        try {
            sends = std::make_shared<CIPCSendQueue>(notify);
        } catch (const std::system_error&) {
        }
    }
    UINT message = 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        const auto found = FindStart(ticket);
        if (found == m_Starts.end() || found->State == enStartState::Dropped || m_bEnding) {
            CloseProcess(process, true);
            if (found != m_Starts.end()) m_Starts.erase(found);
            // The queue ends on this thread, once the lock is let go.
            return;
        }
        found->State = made ? enStartState::Made : enStartState::Failed;
        found->Process = process;
        found->pSends = std::move(sends);
        // A failure without a code is given ERROR_GEN_FAILURE, so a Failed outcome never reports
        // error 0.
        found->dwError = made ? 0 : (error != 0 ? error : ERROR_GEN_FAILURE);
        message = found->uMessage;
    }
    // The ticket rides in wParam; the receiver passes it to TakeStartedProcess.
    if (::PostMessageA(notify, message, WPARAM(ticket), 0)) return;
    // Nobody is left to take it.
    DropStart(ticket);
}

// ---------------------------------------------------------------------------
// Ends

void CGameProcessKeeper::EndProcessAfter(DWORD processId, DWORD milliseconds, std::shared_ptr<void> sends)
{
    // If the process cannot be opened, only its queue is let go.
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    if (process == nullptr) {
        ReleaseOffThread(std::move(sends));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // A zero delay, an ending keeper, a full held list (kMaxHeld) or no thread ends the
        // process at once.
        if (milliseconds != 0 && !m_bEnding && m_Held.size() < kMaxHeld && EnsureThread()) {
            // The deadline is a tick count and may wrap; EndExpired compares it by signed
            // difference.
            m_Held.push_back({process, ::GetTickCount() + milliseconds, std::move(sends)});
            ::SetEvent(m_hWake);
            return;
        }
    }
    EndNow(process);
    ReleaseOffThread(std::move(sends));
}

void CGameProcessKeeper::ReleaseOffThread(std::shared_ptr<void> object)
{
    if (object == nullptr) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    // Without a thread it ends here, the one place left.
    if (!EnsureThread()) return;
    m_Released.push_back(std::move(object));
    ::SetEvent(m_hWake);
}

std::size_t CGameProcessKeeper::GetHeldCount()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Held.size();
}

DWORD CGameProcessKeeper::EndExpired()
{
    // Runs under m_Lock. The difference is read as signed so a wrapped tick count still works:
    // deadline 0x10 against now 0xFFFFFFF0 leaves 32 ms.
    const DWORD now = ::GetTickCount();
    DWORD next = INFINITE;
    for (auto held = m_Held.begin(); held != m_Held.end();) {
        const LONG left = LONG(held->dwDeadline - now);
        if (left <= 0) {
            EndNow(held->hProcess);
            if (held->pSends != nullptr) m_Released.push_back(std::move(held->pSends));
            held = m_Held.erase(held);
            continue;
        }
        // The smallest time left becomes Run's wait timeout; INFINITE means nothing is held.
        next = std::min(next, DWORD(left));
        ++held;
    }
    return next;
}

void CGameProcessKeeper::Run()
{
    // Only this thread takes held processes out, so the handles it waits on
    // stay open while it waits outside the lock.
    std::vector<HANDLE> waited;
    // Each pass, under the lock: end expired holds, take the released objects, claim one waiting
    // start, and gather the handles to wait on.
    for (;;) {
        DWORD timeout = INFINITE;
        DWORD ticket = 0;
        tagGameProcessStart start;
        HWND notify = nullptr;
        // Let go outside the lock: a send queue's end waits for its send.
        std::vector<std::shared_ptr<void>> released;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            timeout = EndExpired();
            released.swap(m_Released);
            const auto waiting = std::find_if(m_Starts.begin(), m_Starts.end(), [](const tagStart& each) {
                return each.State == enStartState::Waiting;
            });
            // Only one start is claimed per pass; while ending, none are claimed.
            if (waiting != m_Starts.end() && !m_bEnding) {
                waiting->State = enStartState::Making;
                ticket = waiting->dwTicket;
                start = waiting->Start;
                notify = waiting->hNotify;
            } else if (m_Held.empty() && m_bEnding && released.empty()) {
                return;
            }
            // m_hWake is index 0 and the held processes follow in m_Held's order, so a wait result
            // maps back to its process.
            waited.assign(1, m_hWake);
            for (const tagHeld& held : m_Held) waited.push_back(held.hProcess);
        }
        const bool releasing = !released.empty();
        released.clear();
        // After a start or a release the loop runs again without waiting, so more work is picked
        // up before the thread sleeps.
        if (ticket != 0) {
            MakeStart(ticket, start, notify);
            continue;
        }
        if (releasing) continue;
        const DWORD result = ::WaitForMultipleObjects(DWORD(waited.size()), waited.data(), FALSE, timeout);
        std::lock_guard<std::mutex> lock(m_Lock);
        // Index 0 (the wake event) and a timeout do nothing here; the next pass's EndExpired ends
        // whatever has expired.
        if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + waited.size()) {
            // Gone by itself.
            HANDLE gone = waited[result - WAIT_OBJECT_0];
            const auto found = std::find_if(m_Held.begin(), m_Held.end(), [gone](const tagHeld& held) {
                return held.hProcess == gone;
            });
            // The process ended by itself: its handle is closed here, and its queue is released on
            // the next pass.
            if (found->pSends != nullptr) m_Released.push_back(std::move(found->pSends));
            m_Held.erase(found);
            ::CloseHandle(gone);
        } else if (result == WAIT_FAILED) {
            // Nothing can be waited for: what is held is ended now.
            for (tagHeld& held : m_Held) {
                EndNow(held.hProcess);
                if (held.pSends != nullptr) m_Released.push_back(std::move(held.pSends));
            }
            m_Held.clear();
        }
    }
}
