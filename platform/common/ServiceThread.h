#pragma once
// The worker-thread base: a derived class supplies the repetition step, which
// runs until it returns false or the thread is asked to conclude, and the
// start and conclude events, which run on the worker itself.
//
// A derived class must conclude the thread in its own destructor: by the time
// this base's destructor runs, the derived steps no longer exist.

#include "CommonExport.h"
#include "PlatformTypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class COMMON_CLASS CServiceThread {
public:
    static constexpr DWORD kInfinite = 0xFFFFFFFF;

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
    bool IsRuning() const { return m_bRunning.load(); }

protected:
    virtual bool OnEventThreadStart() { return true; }
    virtual bool RepetitionRun() = 0;
    virtual bool OnEventThreadConclude() { return true; }
    // True once the worker has been asked to conclude; a long step may look.
    bool IsConcludeRequested() const { return m_bStop.load(); }

private:
    void Run();
    void Join();

    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_Ended;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};
};
