#include "Classes/online/WorkQueue.h"
#include "Classes/online/ThreadWorkCallback.h"
#include "engine/base/Ref.h"
#include "tests/support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// What happened to the test works, in order, from whichever thread.
class Journal {
public:
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
        const bool workerSide =
            line.find(":run:") != std::string::npos || line.find(":ran:") != std::string::npos;
        if (std::this_thread::get_id() != mMainThread && !workerSide) mOffMainThread.push_back(line);
    }
    Strings lines()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }
    Strings offMainThread()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mOffMainThread;
    }
    bool has(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const std::string& l : mLines)
            if (l == line) return true;
        return false;
    }

private:
    std::mutex mMutex;
    Strings mLines;
    Strings mOffMainThread; // every call but onRunWork belongs on the main thread
    std::thread::id mMainThread = std::this_thread::get_id();
};

// Holds onRunWork until opened.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mOpen = true;
        }
        mCondition.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCondition.wait(lock, [this] { return mOpen; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mOpen = false;
};

// A screen-like owner of works: reference counted as the engine's objects are.
class RecordingCallback : public engine::Ref, public ThreadWorkCallback {
public:
    RecordingCallback(Journal& journal, std::string name, Gate* gate = nullptr)
        : mJournal(journal), mName(std::move(name)), mGate(gate)
    {}
    ~RecordingCallback() override { mJournal.add(mName + ":destroyed"); }

    void onRunWork(const std::string& param) override
    {
        mJournal.add(mName + ":run:" + param);
        if (mGate) mGate->wait();
        mJournal.add(mName + ":ran:" + param);
    }
    void onAfterRunWork(const std::string& param) override { mJournal.add(mName + ":after:" + param); }
    void onCancelWork(const std::string& param) override { mJournal.add(mName + ":cancel:" + param); }
    void retainObject() override { retain(); }
    void releaseObject() override { release(); }

private:
    Journal& mJournal;
    std::string mName;
    Gate* mGate;
};

class WorkQueueTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        scene();
    }

    // Frames of 0.1 s until `done` holds (the worker runs at its own pace); false after 10 s
    // of waiting.
    bool stepUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1000 && !done(); ++i) {
            step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    bool waitFor(const std::string& line)
    {
        return stepUntil([&] { return journal.has(line); });
    }

    Journal journal;
};

TEST_F(WorkQueueTest, ResultsArriveOnLaterPollsInQueueOrderAndThePollEndsAfterTheLast)
{
    WorkQueue queue;
    auto* screen = new RecordingCallback(journal, "screen");
    for (const char* param : {"a", "b", "c"})
        queue.addWork(ThreadWork{param, screen});
    EXPECT_TRUE(queue.isPollScheduled());
    EXPECT_EQ(queue.getPendingResults(), 3);
    EXPECT_EQ(screen->getReferenceCount(), 4u);

    ASSERT_TRUE(stepUntil([&] { return journal.has("screen:after:c"); }));
    Strings runs;
    Strings results;
    for (const std::string& line : journal.lines()) {
        if (line.find(":ran:") != std::string::npos) runs.push_back(line);
        if (line.find(":after:") != std::string::npos) results.push_back(line);
    }
    EXPECT_EQ(runs, (Strings{"screen:ran:a", "screen:ran:b", "screen:ran:c"}));
    EXPECT_EQ(results, (Strings{"screen:after:a", "screen:after:b", "screen:after:c"}));
    EXPECT_FALSE(queue.isPollScheduled());
    EXPECT_EQ(queue.getPendingResults(), 0);
    EXPECT_EQ(screen->getReferenceCount(), 1u);
    screen->release();
    EXPECT_TRUE(journal.has("screen:destroyed"));
    EXPECT_TRUE(journal.offMainThread().empty());
}

// Results are handed over by the poll only, never from the worker.
TEST_F(WorkQueueTest, NoResultBeforeThePoll)
{
    WorkQueue queue;
    auto* screen = new RecordingCallback(journal, "screen");
    queue.addWork(ThreadWork{"a", screen});
    for (int i = 0; i < 1000 && !journal.has("screen:ran:a"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(journal.has("screen:ran:a"));
    step(0.4f);
    EXPECT_FALSE(journal.has("screen:after:a"));
    step(0.11f);
    EXPECT_TRUE(journal.has("screen:after:a"));
    screen->release();
}

TEST_F(WorkQueueTest, ClearingCancelsWaitingWorksAndDropsTheResultOfTheRunningOne)
{
    Gate gate;
    WorkQueue queue;
    auto* slow = new RecordingCallback(journal, "slow", &gate);
    auto* screen = new RecordingCallback(journal, "screen");
    queue.addWork(ThreadWork{"running", slow});
    ASSERT_TRUE(waitFor("slow:run:running"));
    queue.addWork(ThreadWork{"a", screen});
    queue.addWork(ThreadWork{"b", screen});

    queue.clear();
    EXPECT_EQ(journal.lines(), (Strings{"slow:run:running", "screen:cancel:a", "screen:cancel:b"}));
    EXPECT_EQ(screen->getReferenceCount(), 1u);
    EXPECT_EQ(queue.getPendingResults(), 0);
    // The running work still holds its callback; the poll stays until it is released.
    EXPECT_EQ(slow->getReferenceCount(), 2u);
    EXPECT_TRUE(queue.isPollScheduled());

    gate.open();
    ASSERT_TRUE(stepUntil([&] { return slow->getReferenceCount() == 1u; }));
    step(1.f);
    EXPECT_FALSE(journal.has("slow:after:running"));
    EXPECT_FALSE(journal.has("screen:run:a"));
    EXPECT_FALSE(journal.has("screen:run:b"));
    EXPECT_FALSE(queue.isPollScheduled());
    slow->release();
    screen->release();
    EXPECT_TRUE(journal.offMainThread().empty());
}

TEST_F(WorkQueueTest, ClearingWithNothingRunningLeavesNoPoll)
{
    Gate gate;
    WorkQueue queue;
    auto* slow = new RecordingCallback(journal, "slow", &gate);
    queue.addWork(ThreadWork{"first", slow});
    ASSERT_TRUE(waitFor("slow:run:first"));
    gate.open();
    ASSERT_TRUE(waitFor("slow:after:first"));
    EXPECT_FALSE(queue.isPollScheduled());
    queue.clear();
    EXPECT_FALSE(queue.isPollScheduled());
    EXPECT_EQ(slow->getReferenceCount(), 1u);
    slow->release();
}

// A screen that leaves while its download runs drops its own reference and clears the queue.
// The download finishes later: its result is never handed to the screen, and the screen goes
// away on the main thread only once the worker is done with it.
TEST_F(WorkQueueTest, AWorkFinishingAfterItsCallerWentAwayDoesNotTouchIt)
{
    Gate gate;
    WorkQueue queue;
    auto* screen = new RecordingCallback(journal, "screen", &gate);
    queue.addWork(ThreadWork{"picture", screen});
    ASSERT_TRUE(waitFor("screen:run:picture"));

    queue.clear();
    screen->release(); // the screen's owner lets it go
    step(1.f);
    EXPECT_FALSE(journal.has("screen:destroyed"));

    gate.open();
    ASSERT_TRUE(waitFor("screen:destroyed"));
    step(1.f);
    EXPECT_EQ(journal.lines(), (Strings{"screen:run:picture", "screen:ran:picture", "screen:destroyed"}));
    EXPECT_TRUE(journal.offMainThread().empty());
    EXPECT_FALSE(queue.isPollScheduled());
}

// Works queued after a clear get their own results; the work that was running during the
// clear does not take one of theirs.
TEST_F(WorkQueueTest, AResultDroppedByAClearDoesNotStandInForANewerWork)
{
    Gate gate;
    WorkQueue queue;
    auto* old = new RecordingCallback(journal, "old", &gate);
    auto* fresh = new RecordingCallback(journal, "fresh");
    queue.addWork(ThreadWork{"1", old});
    ASSERT_TRUE(waitFor("old:run:1"));
    queue.clear();
    queue.addWork(ThreadWork{"2", fresh});
    EXPECT_EQ(queue.getPendingResults(), 1);

    gate.open();
    ASSERT_TRUE(waitFor("fresh:after:2"));
    EXPECT_FALSE(journal.has("old:after:1"));
    EXPECT_EQ(queue.getPendingResults(), 0);
    EXPECT_FALSE(queue.isPollScheduled());
    EXPECT_EQ(old->getReferenceCount(), 1u);
    EXPECT_EQ(fresh->getReferenceCount(), 1u);
    old->release();
    fresh->release();
}

// A result handler may queue more work or clear the queue.
TEST_F(WorkQueueTest, AResultHandlerThatClearsDropsTheResultsAfterIt)
{
    WorkQueue queue;
    Gate gate;
    auto* blocker = new RecordingCallback(journal, "blocker", &gate);
    auto* screen = new RecordingCallback(journal, "screen");
    struct Leaving : RecordingCallback {
        Leaving(Journal& journal, WorkQueue& queue) : RecordingCallback(journal, "leaving"), mQueue(queue) {}
        void onAfterRunWork(const std::string& param) override
        {
            RecordingCallback::onAfterRunWork(param);
            mQueue.clear();
        }
        WorkQueue& mQueue;
    };
    auto* leaving = new Leaving(journal, queue);
    // Both finish before one poll hands them over.
    queue.addWork(ThreadWork{"x", leaving});
    queue.addWork(ThreadWork{"y", screen});
    queue.addWork(ThreadWork{"z", blocker});
    ASSERT_TRUE(waitFor("blocker:run:z"));
    step(0.6f);
    EXPECT_TRUE(journal.has("leaving:after:x"));
    EXPECT_FALSE(journal.has("screen:after:y"));
    gate.open();
    ASSERT_TRUE(stepUntil([&] { return blocker->getReferenceCount() == 1u; }));
    step(1.f);
    EXPECT_FALSE(journal.has("blocker:after:z"));
    EXPECT_FALSE(queue.isPollScheduled());
    for (RecordingCallback* callback : {static_cast<RecordingCallback*>(leaving), screen, blocker}) {
        EXPECT_EQ(callback->getReferenceCount(), 1u);
        callback->release();
    }
}

// At the end the worker finishes what it runs and takes nothing more: the waiting works are
// cancelled on the thread that stops the queue, and every callback is released.
TEST_F(WorkQueueTest, StoppingCancelsTheWaitingWorksAndReleasesEveryCallback)
{
    Gate gate;
    auto queue = std::make_unique<WorkQueue>();
    auto* slow = new RecordingCallback(journal, "slow", &gate);
    auto* screen = new RecordingCallback(journal, "screen");
    queue->addWork(ThreadWork{"running", slow});
    ASSERT_TRUE(waitFor("slow:run:running"));
    queue->addWork(ThreadWork{"a", screen});
    queue->addWork(ThreadWork{"b", screen});

    // The running work ends a moment after the stop has begun.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.open();
    });
    queue->stop();
    opener.join();
    EXPECT_EQ(journal.lines(),
              (Strings{"slow:run:running", "slow:ran:running", "screen:cancel:a", "screen:cancel:b"}));
    EXPECT_EQ(slow->getReferenceCount(), 1u);
    EXPECT_EQ(screen->getReferenceCount(), 1u);
    EXPECT_FALSE(queue->isPollScheduled());

    // Work queued after the end is cancelled at once and never retained.
    queue->addWork(ThreadWork{"late", screen});
    EXPECT_TRUE(journal.has("screen:cancel:late"));
    EXPECT_EQ(screen->getReferenceCount(), 1u);
    queue.reset();
    slow->release();
    screen->release();
    EXPECT_TRUE(journal.offMainThread().empty());
}

TEST_F(WorkQueueTest, DestroyingTheQueueWithWorksWaitingEndsTheWorker)
{
    Gate gate;
    auto* slow = new RecordingCallback(journal, "slow", &gate);
    {
        WorkQueue queue;
        queue.addWork(ThreadWork{"running", slow});
        ASSERT_TRUE(waitFor("slow:run:running"));
        queue.addWork(ThreadWork{"waiting", slow});
        gate.open();
    }
    EXPECT_EQ(slow->getReferenceCount(), 1u);
    EXPECT_TRUE(journal.has("slow:ran:running"));
    // The waiting work either ran before the end or was cancelled, never both.
    EXPECT_NE(journal.has("slow:ran:waiting"), journal.has("slow:cancel:waiting"));
    slow->release();
}

} // namespace
