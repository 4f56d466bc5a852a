/*
 * Carries slow work from the main thread to one worker thread and brings the results back through
 * a scheduled poll. addWork retains the callback and pushes the work; runWorker pops it, runs it
 * with no lock held and files both its result and its callback; deliverResults hands out the
 * results and then gives the references back. clear raises mGeneration, by which results of
 * earlier works are recognised and dropped. mOutstanding, touched on the main thread alone,
 * decides how long the poll stays scheduled.
 */
#include "Classes/online/WorkQueue.h"

#include "Classes/online/ThreadWorkCallback.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <system_error>

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

WorkQueue::WorkQueue(std::function<void(float)> poll) : mPoll(std::move(poll))
{
    if (!mPoll) mPoll = [this](float) { deliverResults(); };
    try {
        mWorkerThread = std::thread(&WorkQueue::runWorker, this);
    } catch (const std::system_error& error) {
        engine::logWarning("WorkQueue: no worker thread (%s); works will be cancelled", error.what());
        // Nothing would ever drain the queue without a worker, so addWork has to cancel each work
        // at once; stop() then finds no thread to join and returns early.
        mStopped = true;
    }
}

WorkQueue::~WorkQueue()
{
    stop();
}

void WorkQueue::addWork(const ThreadWork& work)
{
    if (!work.mCallback) return;
    if (mStopped) {
        work.mCallback->onCancelWork(work.mParam);
        return;
    }
    // Retained before the push, since the worker may pop and run the work as soon as the lock is
    // free.
    work.mCallback->retainObject();
    ++mOutstanding;
    schedulePoll();
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        ++mPendingResults;
        mWorkQueue.push_back(QueuedWork{work, mGeneration});
    }
    mQueueCondition.notify_one();
}

void WorkQueue::runWorker()
{
    for (;;) {
        QueuedWork next;
        {
            std::unique_lock<std::mutex> lock(mQueueMutex);
            // The condition is tested under the lock before waiting, so a work pushed or a stop
            // requested while the worker was busy is not missed.
            mQueueCondition.wait(lock, [this] { return mStopWorker || !mWorkQueue.empty(); });
            if (mStopWorker) return; // the waiting works are cancelled by stop()
            next = mWorkQueue.front();
            mWorkQueue.pop_front();
            engine::logDebug("Got work from Queue! \n");
        }
        next.work.mCallback->onRunWork(next.work.mParam);
        // Held until the result is filed as well, so that a poll cannot take the callback for
        // release and miss its result.
        std::lock_guard<std::mutex> release(mReleaseMutex);
        mCallbacksToRelease.push_back(next.work.mCallback);
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            // A work queued at generation 0 and still running during a clear() finds mGeneration
            // at 1: its result is dropped, yet its callback stays listed above for a later
            // release.
            if (next.generation == mGeneration && mPendingResults > 0) mDoneQueue.push_back(next);
        }
        mHasCallbacksToRelease = true;
    }
}

// The results and the callbacks to release are taken together: a callback is released only
// after every result of its that was finished by then has been delivered.
void WorkQueue::deliverResults()
{
    std::deque<QueuedWork> done;
    std::vector<ThreadWorkCallback*> finished;
    {
        std::lock_guard<std::mutex> release(mReleaseMutex);
        std::lock_guard<std::mutex> lock(mQueueMutex);
        done.swap(mDoneQueue);
        mPendingResults -= static_cast<int>(done.size());
        if (mHasCallbacksToRelease) {
            finished.swap(mCallbacksToRelease);
            mHasCallbacksToRelease = false;
        }
    }
    for (const QueuedWork& result : done) {
        // A result handler may clear the queue: the results after it are dropped then.
        bool current;
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            current = result.generation == mGeneration;
        }
        if (current) result.work.mCallback->onAfterRunWork(result.work.mParam);
    }
    releaseCallbacks(finished);
}

void WorkQueue::clear()
{
    std::deque<QueuedWork> waiting;
    std::vector<ThreadWorkCallback*> finished;
    {
        std::lock_guard<std::mutex> release(mReleaseMutex);
        std::lock_guard<std::mutex> lock(mQueueMutex);
        waiting.swap(mWorkQueue);
        mDoneQueue.clear();
        mPendingResults = 0;
        ++mGeneration;
        if (mHasCallbacksToRelease) {
            finished.swap(mCallbacksToRelease);
            mHasCallbacksToRelease = false;
        }
    }
    // Runs on a local list with both locks free, so onCancelWork may call addWork: the new work
    // enters the emptied queue and survives this clear.
    for (const QueuedWork& cancelled : waiting) {
        cancelled.work.mCallback->onCancelWork(cancelled.work.mParam);
        --mOutstanding;
        cancelled.work.mCallback->releaseObject();
    }
    releaseCallbacks(finished);
    unschedulePollWhenIdle();
}

void WorkQueue::stop()
{
    if (mStopped && !mWorkerThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStopWorker = true;
    }
    mQueueCondition.notify_all();
    if (mWorkerThread.joinable()) mWorkerThread.join();
    // Set before clear(), so that a work added from an onCancelWork handler is cancelled at once
    // instead of entering a queue that no thread reads.
    mStopped = true;
    clear();
    if (mOutstanding != 0) engine::logWarning("WorkQueue: %d works unaccounted for at the end", mOutstanding);
    mOutstanding = 0;
    unschedulePollWhenIdle();
}

void WorkQueue::releaseCallbacks(const std::vector<ThreadWorkCallback*>& callbacks)
{
    for (ThreadWorkCallback* callback : callbacks) {
        --mOutstanding;
        callback->releaseObject();
    }
    unschedulePollWhenIdle();
}

int WorkQueue::getPendingResults()
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mPendingResults;
}

bool WorkQueue::isPollScheduled() const
{
    return mSchedulerUsed && scheduler()->isScheduled(kPollKey, const_cast<WorkQueue*>(this));
}

// Scheduled again whenever work is queued: an engine reset drops every timer.
void WorkQueue::schedulePoll()
{
    if (isPollScheduled()) return;
    mSchedulerUsed = true;
    scheduler()->schedule(mPoll, this, kPollKey, kPollInterval, engine::kRepeatForever, 0.f, false);
}

void WorkQueue::unschedulePollWhenIdle()
{
    if (mOutstanding > 0 || !isPollScheduled()) return;
    scheduler()->unschedule(kPollKey, this);
}
