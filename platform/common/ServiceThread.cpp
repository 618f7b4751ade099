#include "ServiceThread.h"

#include <chrono>
#include <system_error>

CServiceThread::CServiceThread() = default;

CServiceThread::~CServiceThread() { Join(); }

bool CServiceThread::StartThead()
{
    if (m_bRunning.load()) return false;
    Join();  // a worker that has ended is collected before the next one
    m_bStop = false;
    m_bRunning = true;
    try {
        m_Thread = std::thread(&CServiceThread::Run, this);
    } catch (const std::system_error&) {
        m_bRunning = false;
        return false;
    }
    return true;
}

void CServiceThread::Run()
{
    if (OnEventThreadStart()) {
        while (!m_bStop.load() && RepetitionRun()) {
        }
    }
    OnEventThreadConclude();
    std::lock_guard<std::mutex> lock(m_Lock);
    m_bRunning = false;
    m_Ended.notify_all();
}

bool CServiceThread::ConcludeThread(DWORD dwMillSeconds)
{
    m_bStop = true;
    if (m_Thread.joinable() && m_Thread.get_id() == std::this_thread::get_id()) return false;
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        auto ended = [this] { return !m_bRunning.load(); };
        if (dwMillSeconds == kInfinite) m_Ended.wait(lock, ended);
        else if (!m_Ended.wait_for(lock, std::chrono::milliseconds(dwMillSeconds), ended)) return false;
    }
    Join();
    return true;
}

void CServiceThread::Join()
{
    if (!m_Thread.joinable()) return;
    // A worker that ends its own object cannot wait for itself.
    if (m_Thread.get_id() == std::this_thread::get_id()) m_Thread.detach();
    else m_Thread.join();
}
