#pragma once

#include "Classes/online/ThreadWork.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ThreadWorkCallback;

// One worker thread fed by a queue of works, with the hand-off of their results to the main
// thread. The main thread queues works, clears the queue and polls (every 0.5 s on the
// engine's scheduler while anything is outstanding); the worker runs each work's slow part.
// Every callback is called on the main thread except onRunWork.
//
// A callback object is retained while a work for it is waiting, running or has a result due,
// so it cannot go away under the worker; its owner clears the queue when it no longer wants
// the results. A result that finishes after a clear is dropped, even when newer works were
// queued in the meantime, and the callback of a work that ran is released only after its
// result was delivered or dropped.
//
// Locks: mReleaseMutex before mQueueMutex, never the other way; no callback is called while
// either is held.
class WorkQueue {
public:
    static constexpr float kPollInterval = 0.5f;
    static constexpr const char* kPollKey = "requestCallback";

    // `poll` is what the scheduler calls; it is expected to end in deliverResults(). Without
    // one the queue schedules deliverResults itself.
    explicit WorkQueue(std::function<void(float)> poll = nullptr);
    // stop().
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Main thread. Retains the callback and queues a copy of the work. After stop() (or when
    // no worker could be started) the work is cancelled at once.
    void addWork(const ThreadWork& work);
    // Main thread. The waiting works are cancelled (onCancelWork, then released), the results
    // due are dropped, and so is the result of a work running now.
    void clear();
    // Main thread: the poll. Delivers the finished works' results in queue order
    // (onAfterRunWork), then releases the callbacks of the works that have run.
    void deliverResults();
    // Main thread. The worker finishes the work it is running and ends; then the waiting works
    // are cancelled and every callback still held is released. The queue takes no work after.
    void stop();

    // Results still to be delivered (0 after a clear).
    int getPendingResults();
    bool isPollScheduled() const;
    bool isStopped() const { return mStopped; }

private:
    struct QueuedWork {
        ThreadWork work;
        unsigned int generation = 0; // the clears before it was queued
    };

    void runWorker();
    void schedulePoll();
    void unschedulePollWhenIdle();
    // Releases callbacks whose works have run (main thread).
    void releaseCallbacks(const std::vector<ThreadWorkCallback*>& callbacks);

    std::function<void(float)> mPoll;
    std::thread mWorkerThread;
    bool mStopped = false;       // main thread
    bool mSchedulerUsed = false; // main thread; a queue never used leaves the engine alone

    std::mutex mQueueMutex; // guards everything down to mGeneration
    std::condition_variable mQueueCondition;
    bool mStopWorker = false;
    std::deque<QueuedWork> mWorkQueue; // waiting to run
    std::deque<QueuedWork> mDoneQueue; // run, result due
    int mPendingResults = 0;
    unsigned int mGeneration = 0;

    std::mutex mReleaseMutex; // guards the two below
    std::vector<ThreadWorkCallback*> mCallbacksToRelease;
    bool mHasCallbacksToRelease = false;

    // Main thread: works queued whose callbacks are not released yet. The poll stays
    // scheduled while there are any.
    int mOutstanding = 0;
};
