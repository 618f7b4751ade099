#include "ServiceThread.h"

#include <atomic>

// The derived class's steps as one job. The flag lives in the job, not in
// the object: a step may have deleted the object.
class CServiceThread::CStepJob : public CWorkerJob {
public:
    explicit CStepJob(CServiceThread* owner) : m_pOwner(owner) {}
    void Run() override
    {
        bool going = m_pOwner->OnEventThreadStart();
        while (going && !m_bOwnerGone && !StopRequested()) going = m_pOwner->RepetitionRun();
        if (!m_bOwnerGone) m_pOwner->OnEventThreadConclude();
    }
    // Only the worker deletes the object while it runs, so only it writes this.
    std::atomic<bool> m_bOwnerGone{false};

private:
    CServiceThread* m_pOwner;
};

CServiceThread::CServiceThread() = default;

CServiceThread::~CServiceThread()
{
    if (m_pJob == nullptr) return;
    if (m_Worker.IsWorker()) {
        // Deleted by its own worker, which goes on alone with its job.
        m_pJob->m_bOwnerGone = true;
        m_pJob->RequestStop();
        return;
    }
    m_Worker.Stop(CWorkerThread::kInfinite);
}

bool CServiceThread::StartThead()
{
    if (m_Worker.IsRunning()) return false;
    auto job = std::make_shared<CStepJob>(this);
    m_pJob = job;
    return m_Worker.Start(job);
}

bool CServiceThread::ConcludeThread(DWORD dwMillSeconds)
{
    return m_Worker.Stop(dwMillSeconds);
}

bool CServiceThread::IsRuning() const { return m_Worker.IsRunning(); }

bool CServiceThread::IsConcludeRequested() const { return m_pJob != nullptr && m_pJob->StopRequested(); }
