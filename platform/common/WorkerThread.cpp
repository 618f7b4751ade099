#include "WorkerThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

// What one start shares between the owner and its worker; the worker keeps
// it (and the job) alive until it has ended.
struct CWorkerThread::tagState {
    std::shared_ptr<CWorkerJob> job;
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;   // under lock: OnStart has answered
    bool accepted = false;  // under lock: its answer
    bool ended = false;     // under lock: the worker touches nothing more of the owner's
    std::thread::id worker; // under lock
};

void CWorkerJob::RequestStop()
{
    m_bStop = true;
    OnStopRequested();
}

bool CWorkerJob::Post(UINT message, std::uintptr_t wParam, std::intptr_t lParam) const
{
    return m_Post && m_Post(message, wParam, lParam);
}

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread()
{
    if (m_pState == nullptr) return;
    if (!IsWorker()) {
        m_pState->job->RequestStop();
        Wait(kDestroyWaitMs);
    }
    Release();
}

bool CWorkerThread::Start(std::shared_ptr<CWorkerJob> job)
{
    if (job == nullptr || IsRunning()) return false;
    Release();
    auto state = std::make_shared<tagState>();
    state->job = std::move(job);
    // The worker waits for this lock before anything else, so that it finds
    // its thread and state stored even when its job deletes this object at once.
    std::unique_lock<std::mutex> lock(state->lock);
    try {
        m_Thread = std::thread(&CWorkerThread::Run, state);
    } catch (const std::system_error&) {
        return false;
    }
    m_pState = state;
    state->changed.wait(lock, [&] { return state->started; });
    return state->accepted;
}

void CWorkerThread::Run(std::shared_ptr<tagState> state)
{
    CWorkerJob& job = *state->job;
    {
        std::lock_guard<std::mutex> lock(state->lock);
        state->worker = std::this_thread::get_id();
    }
    bool accepted = job.OnStart();
    {
        std::lock_guard<std::mutex> lock(state->lock);
        state->started = true;
        state->accepted = accepted;
    }
    state->changed.notify_all();
    if (accepted) job.Run();
    job.OnFinish();
    std::lock_guard<std::mutex> lock(state->lock);
    state->ended = true;
    state->changed.notify_all();
}

bool CWorkerThread::Stop(DWORD waitMs)
{
    if (m_pState == nullptr) return true;
    m_pState->job->RequestStop();
    return Wait(waitMs);
}

bool CWorkerThread::Wait(DWORD waitMs)
{
    if (m_pState == nullptr) return true;
    if (IsWorker()) return false;  // it cannot wait for itself
    tagState& state = *m_pState;
    {
        std::unique_lock<std::mutex> lock(state.lock);
        auto ended = [&state] { return state.ended; };
        if (waitMs == kInfinite) state.changed.wait(lock, ended);
        else if (!state.changed.wait_for(lock, std::chrono::milliseconds(waitMs), ended)) return false;
    }
    if (m_Thread.joinable()) m_Thread.join();
    return true;
}

bool CWorkerThread::IsRunning() const
{
    if (m_pState == nullptr) return false;
    std::lock_guard<std::mutex> lock(m_pState->lock);
    return !m_pState->ended;
}

bool CWorkerThread::IsWorker() const
{
    if (m_pState == nullptr) return false;
    std::lock_guard<std::mutex> lock(m_pState->lock);
    // An ended worker's id may already belong to another thread.
    return !m_pState->ended && m_pState->worker == std::this_thread::get_id();
}

std::shared_ptr<CWorkerJob> CWorkerThread::Job() const
{
    return m_pState != nullptr ? m_pState->job : nullptr;
}

void CWorkerThread::Release()
{
    if (!m_Thread.joinable()) return;
    if (IsRunning()) m_Thread.detach();  // it holds its own state and job
    else m_Thread.join();
}
