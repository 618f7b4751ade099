#pragma once
// The worker-thread base: a derived class supplies the repetition step, which
// runs until it returns false or the thread is asked to conclude, and the
// start and conclude events, which run on the worker itself. It runs on the
// programs' one worker thread (CWorkerThread).
//
// A derived class must conclude the thread in its own destructor: by the time
// this base's destructor runs, the derived steps no longer exist. A worker may
// also delete its own object from any of its steps (an object that owns
// itself); the worker then ends without touching the object again.
//
// StartThead and IsRuning keep the spelling by which the library's callers
// know them.

#include "CommonExport.h"
#include "PlatformTypes.h"
#include "WorkerThread.h"

#include <memory>

class COMMON_CLASS CServiceThread {
public:
    static constexpr DWORD kInfinite = CWorkerThread::kInfinite;

    CServiceThread();
    virtual ~CServiceThread();
    CServiceThread(const CServiceThread&) = delete;
    CServiceThread& operator=(const CServiceThread&) = delete;

    // False when the thread is already running or cannot be created.
    bool StartThead();
    // Asks the worker to stop after its current step and waits up to the
    // time given; true once it has ended. Called from the worker itself it
    // only asks.
    bool ConcludeThread(DWORD dwMillSeconds = kInfinite);
    bool IsRuning() const;

protected:
    virtual bool OnEventThreadStart() { return true; }
    virtual bool RepetitionRun() = 0;
    virtual bool OnEventThreadConclude() { return true; }
    // True once the worker has been asked to conclude; a long step may look.
    bool IsConcludeRequested() const;

private:
    class CStepJob;

    // The job of the running start; it outlives this object when a step
    // deletes it.
    std::shared_ptr<CStepJob> m_pJob;
    CWorkerThread m_Worker;
};
