// The block queue and the worker-thread base.
#include "DataStorage.h"
#include "ServiceThread.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

TEST(DataStorage, FirstInFirstOutWithTypesAndSizes)
{
    CDataStorage queue;
    ASSERT_TRUE(queue.AddData(1, "first", 5));
    ASSERT_TRUE(queue.AddData(2, nullptr, 0));
    ASSERT_TRUE(queue.AddData(3, "third!", 6));
    EXPECT_FALSE(queue.AddData(4, nullptr, 3));

    tagBurthenInfo info{};
    ASSERT_TRUE(queue.GetBurthenInfo(info));
    EXPECT_EQ(info.dwDataPacketCount, 3u);
    EXPECT_EQ(info.dwDataSize, 11u);

    tagDataHead head{};
    char buffer[8] = {};
    ASSERT_TRUE(queue.GetData(head, buffer, sizeof(buffer)));
    EXPECT_EQ(head.wDataType, 1);
    EXPECT_EQ(std::string(buffer, head.wDataSize), "first");
    ASSERT_TRUE(queue.GetData(head, nullptr, 0));
    EXPECT_EQ(head.wDataType, 2);
    EXPECT_EQ(head.wDataSize, 0);

    // A block larger than the buffer stays queued.
    EXPECT_FALSE(queue.GetData(head, buffer, 5));
    ASSERT_TRUE(queue.GetBurthenInfo(info));
    EXPECT_EQ(info.dwDataPacketCount, 1u);
    ASSERT_TRUE(queue.GetData(head, buffer, 6));
    EXPECT_EQ(std::string(buffer, head.wDataSize), "third!");
    EXPECT_FALSE(queue.GetData(head, buffer, sizeof(buffer)));
}

TEST(DataStorage, CapacityAndRemoval)
{
    CDataStorage queue(10);
    EXPECT_TRUE(queue.AddData(0, "123456", 6));
    EXPECT_FALSE(queue.AddData(0, "12345", 5));
    EXPECT_TRUE(queue.AddData(0, "1234", 4));
    queue.RemoveData(false);
    tagBurthenInfo info{};
    ASSERT_TRUE(queue.GetBurthenInfo(info));
    EXPECT_EQ(info.dwDataPacketCount, 0u);
    EXPECT_EQ(info.dwDataSize, 0u);
    EXPECT_EQ(info.dwBufferSize, 10u);
    EXPECT_TRUE(queue.AddData(0, "0123456789", 10));  // room again
    queue.RemoveData(true);
    tagDataHead head{};
    char buffer[10];
    EXPECT_FALSE(queue.GetData(head, buffer, sizeof(buffer)));
}

class CountingThread : public CServiceThread {
public:
    explicit CountingThread(int steps) : steps_(steps) {}
    ~CountingThread() override { ConcludeThread(); }

    std::atomic<int> runs{0};
    std::atomic<int> concluded{0};
    std::atomic<bool> started{false};

protected:
    bool OnEventThreadStart() override
    {
        started = true;
        return true;
    }
    bool RepetitionRun() override
    {
        if (steps_ < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++runs;
            return true;
        }
        return ++runs < steps_;
    }
    bool OnEventThreadConclude() override
    {
        ++concluded;
        return true;
    }

private:
    int steps_;
};

// True once done() holds, false after 20 seconds without.
template <class Condition>
bool WaitUntil(Condition done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return done();
}

bool EndsOnItsOwn(CServiceThread& worker)
{
    return WaitUntil([&] { return !worker.IsRuning(); }) && worker.ConcludeThread(0);
}

TEST(ServiceThread, RunsTheStepUntilItReturnsFalseThenConcludes)
{
    CountingThread worker(5);
    ASSERT_TRUE(worker.StartThead());
    ASSERT_TRUE(EndsOnItsOwn(worker));
    EXPECT_TRUE(worker.started);
    EXPECT_EQ(worker.runs, 5);
    EXPECT_EQ(worker.concluded, 1);
    EXPECT_FALSE(worker.IsRuning());

    ASSERT_TRUE(worker.StartThead());  // a finished worker can run again
    ASSERT_TRUE(EndsOnItsOwn(worker));
    EXPECT_EQ(worker.runs, 6);  // one step: the count is already past its limit
    EXPECT_EQ(worker.concluded, 2);
}

TEST(ServiceThread, ConcludeStopsAnEndlessStepAndASecondStartIsRefused)
{
    CountingThread worker(-1);
    ASSERT_TRUE(worker.StartThead());
    EXPECT_FALSE(worker.StartThead());
    WaitUntil([&] { return worker.runs >= 3; });
    EXPECT_TRUE(worker.IsRuning());
    ASSERT_TRUE(worker.ConcludeThread(20000));
    EXPECT_FALSE(worker.IsRuning());
    EXPECT_EQ(worker.concluded, 1);
}

// Raises a flag when the thread that armed it has ended: a worker that freed
// its own object has nothing else left to say so with. A thread-specific key's
// destructor runs once the thread's routine has returned; a thread_local with
// a destructor would not do under the Windows runtime, which frees emulated
// thread-locals apart from running their destructors.
class ThreadEndSignal {
public:
    ThreadEndSignal() { pthread_key_create(&key_, [](void* flag) { *static_cast<std::atomic<bool>*>(flag) = true; }); }
    ~ThreadEndSignal() { pthread_key_delete(key_); }
    // On the thread to watch.
    void Arm(std::atomic<bool>& ended) { pthread_setspecific(key_, &ended); }

private:
    pthread_key_t key_;
};
ThreadEndSignal g_EndSignal;

enum class DeleteIn { Start, Step, Conclude, StepAfterConclude };

// A worker that owns its object and deletes it from one of the steps.
class SelfEndingThread : public CServiceThread {
public:
    SelfEndingThread(DeleteIn where, std::atomic<bool>& ended, std::atomic<bool>& destroyed)
        : where_(where), ended_(ended), destroyed_(destroyed) {}
    ~SelfEndingThread() override
    {
        ConcludeThread();  // on the worker itself: asks, does not wait for itself
        destroyed_ = true;
    }

protected:
    bool OnEventThreadStart() override
    {
        g_EndSignal.Arm(ended_);
        if (where_ != DeleteIn::Start) return true;
        delete this;
        return false;
    }
    bool RepetitionRun() override
    {
        switch (where_) {
        case DeleteIn::Step:
            delete this;
            return false;
        case DeleteIn::StepAfterConclude:
            // The stop request, not the answer, must end the loop.
            ConcludeThread();
            delete this;
            return true;
        default:
            return ++steps_ < 3;
        }
    }
    bool OnEventThreadConclude() override
    {
        if (where_ == DeleteIn::Conclude) delete this;
        return true;
    }

private:
    DeleteIn where_;
    int steps_ = 0;
    std::atomic<bool>& ended_;
    std::atomic<bool>& destroyed_;
};

TEST(ServiceThread, AWorkerThatDeletesItsOwnObjectEndsWithoutTouchingIt)
{
    const struct {
        const char* name;
        DeleteIn where;
    } cases[] = {
        {"in the start event", DeleteIn::Start},
        {"in the repetition step", DeleteIn::Step},
        {"in the conclude event", DeleteIn::Conclude},
        {"after concluding from the step", DeleteIn::StepAfterConclude},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> ended{false}, destroyed{false};
        auto* worker = new SelfEndingThread(c.where, ended, destroyed);
        ASSERT_TRUE(worker->StartThead());
        // AddressSanitizer reports any touch of the freed object before this.
        ASSERT_TRUE(WaitUntil([&] { return ended.load(); }));
        EXPECT_TRUE(destroyed);
    }
}

}  // namespace
