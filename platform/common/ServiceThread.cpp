#include "ServiceThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

// Everything the worker touches once a derived step has returned: the step
// may have deleted the object, so none of it lives there.
struct CServiceThread::tagWorkerState {
    std::mutex lock;
    std::condition_variable ended;
    std::thread::id worker;             // under lock; set before the first step
    std::atomic<bool> running{true};    // cleared under lock, after the last step
    std::atomic<bool> stop{false};
    bool objectGone = false;            // the worker's own: only it deletes the object while it runs
};

CServiceThread::CServiceThread() = default;

CServiceThread::~CServiceThread()
{
    if (m_pWorkerState == nullptr) return;
    m_pWorkerState->stop = true;
    if (IsWorker()) {
        // Deleted by its own worker, which goes on alone with the state it shares.
        m_pWorkerState->objectGone = true;
        m_Thread.detach();
        return;
    }
    if (m_Thread.joinable()) m_Thread.join();
}

bool CServiceThread::StartThead()
{
    if (IsRuning()) return false;
    if (m_Thread.joinable()) m_Thread.join();  // a worker that has ended is collected before the next one
    auto state = std::make_shared<tagWorkerState>();
    // The worker waits for this lock, so that it finds the thread stored even
    // when its first step deletes the object.
    std::lock_guard<std::mutex> storing(state->lock);
    try {
        m_Thread = std::jthread(&CServiceThread::Run, state, this);
    } catch (const std::system_error&) {
        return false;
    }
    m_pWorkerState = state;
    return true;
}

void CServiceThread::Run(std::shared_ptr<tagWorkerState> state, CServiceThread* self)
{
    {
        std::lock_guard<std::mutex> lock(state->lock);
        state->worker = std::this_thread::get_id();
    }
    bool going = self->OnEventThreadStart();
    while (going && !state->objectGone && !state->stop) going = self->RepetitionRun();
    if (!state->objectGone) self->OnEventThreadConclude();
    std::lock_guard<std::mutex> lock(state->lock);
    state->running = false;
    state->ended.notify_all();
}

bool CServiceThread::IsWorker() const
{
    std::lock_guard<std::mutex> lock(m_pWorkerState->lock);
    // An ended worker's id may already belong to another thread.
    return m_pWorkerState->running && m_pWorkerState->worker == std::this_thread::get_id();
}

bool CServiceThread::ConcludeThread(DWORD dwMillSeconds)
{
    if (m_pWorkerState == nullptr) return true;
    tagWorkerState& state = *m_pWorkerState;
    state.stop = true;
    if (IsWorker()) return false;  // it cannot wait for itself
    {
        std::unique_lock<std::mutex> lock(state.lock);
        auto ended = [&state] { return !state.running; };
        if (dwMillSeconds == kInfinite) state.ended.wait(lock, ended);
        else if (!state.ended.wait_for(lock, std::chrono::milliseconds(dwMillSeconds), ended)) return false;
    }
    if (m_Thread.joinable()) m_Thread.join();
    return true;
}

bool CServiceThread::IsRuning() const { return m_pWorkerState != nullptr && m_pWorkerState->running; }

bool CServiceThread::IsConcludeRequested() const { return m_pWorkerState != nullptr && m_pWorkerState->stop; }
