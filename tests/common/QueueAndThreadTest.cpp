// The block queue and the worker-thread base.
#include "DataStorage.h"
#include "ServiceThread.h"

#include <gtest/gtest.h>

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

bool EndsOnItsOwn(CServiceThread& worker)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (worker.IsRuning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !worker.IsRuning() && worker.ConcludeThread(0);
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
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (worker.runs < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(worker.IsRuning());
    ASSERT_TRUE(worker.ConcludeThread(20000));
    EXPECT_FALSE(worker.IsRuning());
    EXPECT_EQ(worker.concluded, 1);
}

}  // namespace
