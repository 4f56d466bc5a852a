/*
 * Runs queued main-thread functions, then per-frame updates, then timers on each update(dt).
 * Updates sit in one vector sorted by priority; timers are grouped by target in TargetTimers,
 * found through a map and run in the order of a vector. While mUpdating is set, unscheduling only
 * marks entries as removed and new updates wait in mPendingUpdates, so the running loops keep
 * their place. collectGarbage then erases, merges and releases; outside a frame the unschedule
 * calls run it at once. Ended timers and target records are kept as spares for reuse.
 */
#include "engine/core/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <memory>

namespace engine {

// One scheduled callback: either a selector called on retained, or a callback identified by key.
// An ended timer is reset and kept in mSpareTimers.
struct Scheduler::Timer {
    SelectorFunc selector = nullptr;
    std::string key;
    SchedulerFunc callback;
    // Set for selector timers only. It holds one reference per timer, taken in addTimer and given
    // back in collectGarbage.
    Ref* retained = nullptr;
    float interval = 0.f;
    float delay = 0.f;
    unsigned int repeat = 0;
    float elapsed = 0.f;
    unsigned int timesExecuted = 0;
    // True until the initial delay has passed; from then on the interval counts.
    bool useDelay = false;
    bool removed = false;

    void fire(float dt)
    {
        if (selector) {
            (retained->*selector)(dt);
        } else {
            // Timers are only erased between frames, so the callback outlives this call.
            callback(dt);
        }
    }

    // Advances the timer; returns true once it has run its last repetition.
    bool advance(float dt)
    {
        elapsed += dt;
        if (useDelay) {
            if (elapsed < delay) return false;
            float firedWith = elapsed;
            // The overshoot counts toward the first interval. With a delay of 1 and frames of 0.4
            // the timer fires at 1.2, passes 1.2 to the callback and keeps 0.2.
            elapsed -= delay;
            useDelay = false;
            ++timesExecuted;
            fire(firedWith);
        } else {
            if (elapsed < interval) return false;
            float firedWith = elapsed;
            // Here the overshoot is dropped, and a timer fires at most once per frame. With an
            // interval of 0.5 and frames of 0.2 it fires each 0.6.
            elapsed = 0.f;
            ++timesExecuted;
            fire(firedWith);
        }
        // repeat counts the calls after the first: with repeat = 2 the third call makes 3 > 2 and
        // ends the timer.
        return repeat != kRepeatForever && timesExecuted > repeat;
    }
};

// The timers of one target, with a pause flag they share. The scheduler owns these records through
// raw pointers: a record is in mTimerTargets while in use, in mSpareTargets otherwise.
struct Scheduler::TargetTimers {
    void* target = nullptr;
    bool paused = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler::Scheduler()
{
    mTimersByTarget.reserve(256);
    mTimerTargets.reserve(256);
    mSpareTargets.reserve(256);
    mSpareTimers.reserve(256);
    mSpareReleases.reserve(256);
}

Scheduler::~Scheduler()
{
    unscheduleAll();
    // unscheduleAll skips this pass while an update is running. It moves the target records to
    // mSpareTargets, from where the loop below deletes them.
    collectGarbage();
    for (TargetTimers* owner : mSpareTargets)
        delete owner;
}

// ---------------------------------------------------------------- per-frame updates

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback)
{
    // Entries marked as removed do not count, so a target unscheduled during a frame can be
    // scheduled again in the same frame.
    auto sameTarget = [target](const UpdateEntry& e) { return e.target == target && !e.removed; };
    if (std::any_of(mUpdates.begin(), mUpdates.end(), sameTarget) ||
        std::any_of(mPendingUpdates.begin(), mPendingUpdates.end(), sameTarget)) {
        return;
    }
    UpdateEntry entry{target, priority, paused || isTargetPaused(target), false, std::move(callback)};
    // Inserting now could move the entry whose callback runUpdates is calling.
    if (mUpdating) {
        mPendingUpdates.push_back(std::move(entry));
        return;
    }
    // upper_bound places the entry behind its equals: priority 0 put into 0, 0, 5 lands at index
    // 2.
    auto at = std::upper_bound(mUpdates.begin(), mUpdates.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    mUpdates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target)
{
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.removed = true;
        }
    }
    if (!mUpdating) collectGarbage();
}

void Scheduler::runUpdates(float dt)
{
    // Index loop: entries are only marked during the frame, never erased or moved.
    for (std::size_t i = 0; i < mUpdates.size(); ++i) {
        UpdateEntry& e = mUpdates[i];
        // Read at each entry's turn, so an update paused or removed by an earlier callback is
        // already skipped in this frame.
        if (e.paused || e.removed) continue;
        SchedulerFunc& call = e.callback;
        call(dt);
    }
}

// ---------------------------------------------------------------- timers

Scheduler::Timer* Scheduler::findTimer(void* target, SelectorFunc selector, const std::string* key) const
{
    auto it = mTimersByTarget.find(target);
    if (it == mTimersByTarget.end()) return nullptr;
    for (auto& timer : it->second->timers) {
        if (timer->removed) continue;
        // Callers pass either a selector or a key. A lookup by key passes over selector timers.
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == *key)) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::addTimer(Timer timer, void* target, Ref* retained, bool paused)
{
    auto it = mTimersByTarget.find(target);
    TargetTimers* owner;
    if (it == mTimersByTarget.end()) {
        if (mSpareTargets.empty()) {
            owner = new TargetTimers();
        } else {
            owner = mSpareTargets.back();
            mSpareTargets.pop_back();
        }
        owner->target = target;
        // mPausedTargets remembers a pause even after the target's last timer is gone, so a new
        // record picks it up here.
        owner->paused = paused || isTargetPaused(target);
        mSpareMapEntries.insert(mTimersByTarget, target, owner);
        mTimerTargets.push_back(owner);
    } else {
        // An existing record keeps its own pause flag; the paused argument matters only for a new
        // one.
        owner = it->second;
    }
    if (retained) {
        retained->retain();
        timer.retained = retained;
    }
    // With a delay, the first call comes after the delay alone, not delay plus interval. Without
    // one, it comes after a full interval.
    timer.useDelay = timer.delay > 0.f;
    // Assigning over a spare timer also clears the removed flag it was stored with.
    if (mSpareTimers.empty()) {
        owner->timers.push_back(std::make_unique<Timer>(std::move(timer)));
    } else {
        *mSpareTimers.back() = std::move(timer);
        owner->timers.push_back(std::move(mSpareTimers.back()));
        mSpareTimers.pop_back();
    }
}

void Scheduler::reserve(std::size_t timers)
{
    constexpr std::size_t kTimersPerTarget = 4;
    mTimersByTarget.reserve(timers);
    mTimerTargets.reserve(timers);
    mSpareReleases.reserve(timers);
    mSpareMapEntries.stock(timers);
    const std::size_t liveTargets = mTimerTargets.size();
    // Targets in use count toward the goal: with 10 in use, 3 spare and a request for 20, this
    // adds 7. The spare timers below are counted without those in use.
    while (liveTargets + mSpareTargets.size() < timers) {
        auto* owner = new TargetTimers();
        owner->timers.reserve(kTimersPerTarget);
        mSpareTargets.push_back(owner);
    }
    for (TargetTimers* owner : mSpareTargets)
        owner->timers.reserve(kTimersPerTarget);
    while (mSpareTimers.size() < timers) {
        auto timer = std::make_unique<Timer>();
        timer->removed = true;
        mSpareTimers.push_back(std::move(timer));
    }
}

void Scheduler::schedule(SelectorFunc selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused)
{
    ENGINE_ASSERT(selector && target, "Scheduler::schedule needs a selector and a target");
    if (!selector || !target) return;
    // Only the interval changes; elapsed time, repeat count and delay carry on. A timer past its
    // delay with 1.2 elapsed, cut from 2 to 1, fires on the next frame.
    if (Timer* existing = findTimer(target, selector, nullptr)) {
        existing->interval = interval;
        return;
    }
    Timer timer;
    timer.selector = selector;
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    // The target is passed twice, as the lookup key and as the object to retain.
    addTimer(std::move(timer), target, target, paused);
}

void Scheduler::schedule(SchedulerFunc callback, void* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused)
{
    ENGINE_ASSERT(callback && target, "Scheduler::schedule needs a callback and a target");
    if (!callback || !target) return;
    if (Timer* existing = findTimer(target, nullptr, &key)) {
        existing->interval = interval;
        return;
    }
    Timer timer;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    addTimer(std::move(timer), target, nullptr, paused);
}

void Scheduler::unschedule(SelectorFunc selector, Ref* target)
{
    if (Timer* timer = findTimer(target, selector, nullptr)) timer->removed = true;
    if (!mUpdating) collectGarbage();
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (Timer* timer = findTimer(target, nullptr, &key)) timer->removed = true;
    if (!mUpdating) collectGarbage();
}

bool Scheduler::isScheduled(SelectorFunc selector, Ref* target) const
{
    return findTimer(target, selector, nullptr) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    return findTimer(target, nullptr, &key) != nullptr;
}

void Scheduler::runTimers(float dt)
{
    // Targets and timers added during this loop are appended and run from the next frame on
    // (the size is read once per target).
    const std::size_t targetCount = mTimerTargets.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        TargetTimers* owner = mTimerTargets[t];
        if (owner->paused) continue;
        const std::size_t timerCount = owner->timers.size();
        for (std::size_t i = 0; i < timerCount; ++i) {
            // The vector may grow while a callback schedules more timers, but the Timer it points
            // to stays where it is.
            Timer* timer = owner->timers[i].get();
            if (timer->removed) continue;
            if (timer->advance(dt)) timer->removed = true;
            // A callback may pause its own target; the target's remaining timers then wait too.
            if (owner->paused) break;
        }
    }
}

// ---------------------------------------------------------------- targets

void Scheduler::unscheduleAllForTarget(void* target)
{
    unscheduleUpdate(target);
    auto it = mTimersByTarget.find(target);
    if (it != mTimersByTarget.end()) {
        for (auto& timer : it->second->timers) timer->removed = true;
    }
    // The pause is forgotten as well, so whatever is scheduled for this target later does not
    // start paused because of it.
    mPausedTargets.erase(target);
    if (!mUpdating) collectGarbage();
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) e.removed = true;
    }
    for (TargetTimers* owner : mTimerTargets) {
        for (auto& timer : owner->timers) timer->removed = true;
    }
    mPausedTargets.clear();
    if (!mUpdating) collectGarbage();
}

void Scheduler::pauseTarget(void* target)
{
    // The set covers what is scheduled later; the flags set below cover what exists now, so the
    // frame loops need no lookup in the set.
    mPausedTargets.insert(target);
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.paused = true;
        }
    }
    auto it = mTimersByTarget.find(target);
    if (it != mTimersByTarget.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    mPausedTargets.erase(target);
    for (auto* list : {&mUpdates, &mPendingUpdates}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.paused = false;
        }
    }
    auto it = mTimersByTarget.find(target);
    if (it != mTimersByTarget.end()) it->second->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const
{
    return mPausedTargets.count(target) != 0;
}

// ---------------------------------------------------------------- frame

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(mMainThreadMutex);
    mMainThreadFunctions.push_back(std::move(function));
}

void Scheduler::runMainThreadFunctions()
{
    {
        std::lock_guard<std::mutex> lock(mMainThreadMutex);
        if (mMainThreadFunctions.empty()) return;
        // Swapping under the lock lets the functions run without it. They can queue further
        // functions without deadlock, and those run in the next frame.
        mMainThreadRunning.swap(mMainThreadFunctions);
    }
    for (auto& function : mMainThreadRunning) function();
    mMainThreadRunning.clear();
}

void Scheduler::update(float dt)
{
    dt *= mTimeScale;
    // Runs before mUpdating is set, so updates scheduled by these functions join mUpdates directly
    // and run in this same frame.
    runMainThreadFunctions();
    mUpdating = true;
    runUpdates(dt);
    // Timers that an update callback has just added already advance in this frame, because
    // runTimers reads its target count only now.
    runTimers(dt);
    mUpdating = false;
    // mUpdating must be false first: a pass that releases targets can lead to further
    // unscheduling, which then collects at once.
    collectGarbage();
}

void Scheduler::collectGarbage()
{
    mUpdates.erase(std::remove_if(mUpdates.begin(), mUpdates.end(), [](const UpdateEntry& e) { return e.removed; }),
                   mUpdates.end());
    // Merged after the removed entries are gone, and in order of scheduling, so equal priorities
    // keep that order.
    for (UpdateEntry& entry : mPendingUpdates) {
        if (entry.removed) continue;
        auto at = std::upper_bound(mUpdates.begin(), mUpdates.end(), entry.priority,
                                   [](int p, const UpdateEntry& e) { return p < e.priority; });
        mUpdates.insert(at, std::move(entry));
    }
    mPendingUpdates.clear();

    // Releasing a retained target may run its destructor, which may unschedule more:
    // drop the references only after the tables are consistent again. (Such a nested pass
    // finds the spare buffer taken and makes its own.)
    std::vector<Ref*> toRelease;
    toRelease.swap(mSpareReleases);
    for (std::size_t t = 0; t < mTimerTargets.size();) {
        TargetTimers* owner = mTimerTargets[t];
        auto& timers = owner->timers;
        for (auto& timer : timers) {
            if (!timer->removed) continue;
            if (timer->retained) {
                toRelease.push_back(timer->retained);
                timer->retained = nullptr;
            }
            // Its callback and key go now; the timer itself waits for the next one scheduled.
            *timer = Timer();
            timer->removed = true;
            mSpareTimers.push_back(std::move(timer));
        }
        // Timers moved to the spares left null pointers behind; the others keep their order.
        timers.erase(std::remove(timers.begin(), timers.end(), nullptr), timers.end());
        if (timers.empty()) {
            mSpareMapEntries.erase(mTimersByTarget, owner->target);
            // The next record slides into index t, so t does not advance in this branch.
            mTimerTargets.erase(mTimerTargets.begin() + static_cast<std::ptrdiff_t>(t));
            owner->target = nullptr;
            owner->paused = false;
            mSpareTargets.push_back(owner);
        } else {
            ++t;
        }
    }
    for (Ref* ref : toRelease) ref->release();
    toRelease.clear();
    // Keeps the larger buffer, as a nested pass may have stored one of its own meanwhile.
    if (toRelease.capacity() > mSpareReleases.capacity()) mSpareReleases.swap(toRelease);
}

} // namespace engine
