#pragma once
// The one worker thread of the programs: the updater's downloads and file
// work, the installer's and the uninstaller's workers, and the lobby's
// start-up check (through CServiceThread) all run on it.
//
// A start hands the worker one job. The worker holds the job (shared) from
// its start until it has ended, so everything the work touches lives in the
// job or is held by it: an owner that stops waiting, or is destroyed while
// the worker still runs, frees nothing the worker uses. Results travel the
// other way by message (CWorkerJob::Post), and the owner reads the job once
// that message has arrived or the worker has ended.
//
// Start returns once the job's OnStart has run on the worker (the start
// event), with its answer. Stop asks the job to stop and waits a bounded
// time; when the worker does not end within it, the worker goes on alone with
// its job and ends by itself.

#include "CommonExport.h"
#include "PlatformTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// Where a job's messages go: PostMessage to a window on Windows
// (WindowPost.h), anything in a test. False when the message was not queued,
// for example because the window is gone.
using WorkerPost = std::function<bool(UINT message, std::uintptr_t wParam, std::intptr_t lParam)>;

// One piece of work for a CWorkerThread.
class COMMON_CLASS CWorkerJob {
public:
    CWorkerJob() = default;
    virtual ~CWorkerJob() = default;
    CWorkerJob(const CWorkerJob&) = delete;
    CWorkerJob& operator=(const CWorkerJob&) = delete;

    // Set by the owner before the start.
    void SetPost(WorkerPost post) { m_Post = std::move(post); }
    // From the owner: the work should end as soon as it can.
    void RequestStop();
    bool StopRequested() const { return m_bStop.load(); }

    // On the worker, before Start returns; false refuses the start: Run is
    // skipped, OnFinish still runs.
    virtual bool OnStart() { return true; }
    virtual void Run() = 0;
    // Last on the worker, after Run: posts the result.
    virtual void OnFinish() {}

protected:
    // On the owner's thread when a stop is asked: a job blocked on a
    // connection closes it here.
    virtual void OnStopRequested() {}
    bool Post(UINT message, std::uintptr_t wParam, std::intptr_t lParam) const;

private:
    std::atomic<bool> m_bStop{false};
    WorkerPost m_Post;
};

class COMMON_CLASS CWorkerThread {
public:
    static constexpr DWORD kInfinite = 0xFFFFFFFF;
    // How long the destructor waits before it lets a worker go on alone.
    static constexpr DWORD kDestroyWaitMs = 2000;

    CWorkerThread();
    // Asks the job to stop and waits kDestroyWaitMs; destroyed by its own
    // worker (a job that deletes its owner), it only lets the worker go on.
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // False while a worker of this object runs, when no thread can be made,
    // or when the job's OnStart refused (the worker then ends by itself).
    bool Start(std::shared_ptr<CWorkerJob> job);
    // Asks the job to stop, then waits; true once the worker has ended.
    bool Stop(DWORD waitMs);
    // Waits without asking; true once the worker has ended.
    bool Wait(DWORD waitMs);
    bool IsRunning() const;
    // True on the worker of this object.
    bool IsWorker() const;
    // The job of the last start (null before the first).
    std::shared_ptr<CWorkerJob> Job() const;

private:
    struct tagState;

    static void Run(std::shared_ptr<tagState> state);
    // The ended worker's thread is joined, a running one is let go.
    void Release();

    std::shared_ptr<tagState> m_pState;
    std::thread m_Thread;
};
