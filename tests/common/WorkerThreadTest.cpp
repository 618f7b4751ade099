// The one worker thread: the start answered on the worker, a stop asked
// before the start or during the work, a worker that does not end within the
// wait (its job stays alive until it has ended, whatever the owner does),
// and results posted after their window is gone. Built natively under
// AddressSanitizer and under ThreadSanitizer, and under Wine with a real
// window.
#include "WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A gate the test opens; a worker waits at it.
class CGate {
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bOpen = true;
        m_Changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Changed.wait(lock, [this] { return m_bOpen; });
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_bOpen = false;
};

// What the posts of a job reached: a stand-in for a window that may be gone.
struct tagMailbox {
    std::mutex lock;
    std::vector<UINT> messages;
};

WorkerPost PostTo(const std::shared_ptr<tagMailbox>& mailbox)
{
    std::weak_ptr<tagMailbox> weak = mailbox;
    return [weak](UINT message, std::uintptr_t, std::intptr_t) {
        std::shared_ptr<tagMailbox> box = weak.lock();
        if (box == nullptr) return false;
        std::lock_guard<std::mutex> lock(box->lock);
        box->messages.push_back(message);
        return true;
    };
}

constexpr UINT kResultMessage = 0x7001;

// Records where and in which order its steps ran; waits at the gate when
// given one, stops at a stop request when told to.
class CProbeJob : public CWorkerJob {
public:
    explicit CProbeJob(bool accept = true, CGate* gate = nullptr, bool untilStopped = false)
        : m_bAccept(accept), m_pGate(gate), m_bUntilStopped(untilStopped)
    {
    }
    bool OnStart() override
    {
        startThread = std::this_thread::get_id();
        return m_bAccept;
    }
    void Run() override
    {
        runs = runs + 1;
        if (m_pGate != nullptr) m_pGate->Pass();
        while (m_bUntilStopped && !StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawStop = StopRequested();
        result = 42;
    }
    void OnFinish() override
    {
        finished = true;
        posted = Post(kResultMessage, 0, 0);
    }
    void OnStopRequested() override { stopThread = std::this_thread::get_id(); }

    std::thread::id startThread, stopThread;
    std::atomic<int> runs{0};
    std::atomic<bool> sawStop{false}, finished{false}, posted{false};
    int result = 0;  // read only after the worker has ended

private:
    bool m_bAccept;
    CGate* m_pGate;
    bool m_bUntilStopped;
};

TEST(WorkerThread, StartsAfterItsStartStepAndPostsItsResult)
{
    auto mailbox = std::make_shared<tagMailbox>();
    auto job = std::make_shared<CProbeJob>();
    job->SetPost(PostTo(mailbox));
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(job));
    EXPECT_NE(job->startThread, std::thread::id());  // set before Start returned
    EXPECT_NE(job->startThread, std::this_thread::get_id());
    ASSERT_TRUE(worker.Wait(CWorkerThread::kInfinite));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(job->runs, 1);
    EXPECT_EQ(job->result, 42);
    EXPECT_TRUE(job->posted);
    EXPECT_EQ(mailbox->messages, std::vector<UINT>{kResultMessage});
    EXPECT_EQ(worker.Job(), job);

    // An ended worker takes the next job.
    auto next = std::make_shared<CProbeJob>();
    ASSERT_TRUE(worker.Start(next));
    ASSERT_TRUE(worker.Stop(CWorkerThread::kInfinite));
    EXPECT_EQ(next->runs, 1);
}

TEST(WorkerThread, ARefusedStartSkipsTheWorkButFinishes)
{
    auto job = std::make_shared<CProbeJob>(false);
    CWorkerThread worker;
    EXPECT_FALSE(worker.Start(job));
    ASSERT_TRUE(worker.Wait(CWorkerThread::kInfinite));
    EXPECT_EQ(job->runs, 0);
    EXPECT_TRUE(job->finished);
    EXPECT_FALSE(worker.Start(nullptr));
}

TEST(WorkerThread, StopBeforeStartAndWhileWorking)
{
    CWorkerThread idle;
    EXPECT_TRUE(idle.Stop(0));  // nothing to stop
    EXPECT_TRUE(idle.Wait(0));
    EXPECT_FALSE(idle.IsRunning());

    // A stop asked of a job before its start: the work sees it at once.
    auto early = std::make_shared<CProbeJob>(true, nullptr, true);
    early->RequestStop();
    ASSERT_TRUE(idle.Start(early));
    ASSERT_TRUE(idle.Wait(20000));
    EXPECT_TRUE(early->sawStop);

    // A job that works until it is stopped; a second start meanwhile is refused.
    auto endless = std::make_shared<CProbeJob>(true, nullptr, true);
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(endless));
    EXPECT_FALSE(worker.Start(std::make_shared<CProbeJob>()));
    EXPECT_TRUE(worker.IsRunning());
    ASSERT_TRUE(worker.Stop(20000));
    EXPECT_TRUE(endless->sawStop);
    EXPECT_TRUE(endless->finished);
    EXPECT_EQ(endless->stopThread, std::this_thread::get_id());  // the owner's hook ran on the owner
}

TEST(WorkerThread, AWorkerThatOutlastsTheWaitKeepsItsJobUntilItEnds)
{
    auto mailbox = std::make_shared<tagMailbox>();
    CGate gate;
    std::weak_ptr<CProbeJob> watched;
    {
        auto job = std::make_shared<CProbeJob>(true, &gate);
        job->SetPost(PostTo(mailbox));
        watched = job;
        auto worker = std::make_unique<CWorkerThread>();
        ASSERT_TRUE(worker->Start(job));
        EXPECT_FALSE(worker->Stop(50));  // it waits at the gate, stop or not
        EXPECT_TRUE(worker->IsRunning());
        // The owner lets go of everything: the job stays with its worker.
        job.reset();
        auto started = std::chrono::steady_clock::now();
        worker.reset();
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(CWorkerThread::kDestroyWaitMs));
        EXPECT_FALSE(watched.expired());
    }
    gate.Open();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!watched.expired() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(watched.expired()) << "the worker did not free its job when it ended";
    std::lock_guard<std::mutex> lock(mailbox->lock);
    EXPECT_EQ(mailbox->messages, std::vector<UINT>{kResultMessage});
}

TEST(WorkerThread, AResultPostedAfterItsWindowIsGoneIsDroppedAndStaysReadable)
{
    CGate gate;
    auto mailbox = std::make_shared<tagMailbox>();
    auto job = std::make_shared<CProbeJob>(true, &gate);
    job->SetPost(PostTo(mailbox));
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(job));
    mailbox.reset();  // the window goes while the worker runs
    gate.Open();
    ASSERT_TRUE(worker.Wait(20000));
    EXPECT_TRUE(job->finished);
    EXPECT_FALSE(job->posted);
    EXPECT_EQ(job->result, 42);
}

#ifdef _WIN32
// The same with a real window, destroyed before the worker posts to it.
TEST(WorkerThread, APostToADestroyedWindowFails)
{
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CGate gate;
    auto job = std::make_shared<CProbeJob>(true, &gate);
    job->SetPost([window](UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
        return PostMessageA(window, message, WPARAM(wParam), LPARAM(lParam)) != FALSE;
    });
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(job));
    DestroyWindow(window);
    gate.Open();
    ASSERT_TRUE(worker.Wait(20000));
    EXPECT_TRUE(job->finished);
    EXPECT_FALSE(job->posted);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, kResultMessage, kResultMessage, PM_REMOVE));
}
#endif

}  // namespace
