#pragma once

#include "engine/base/PointerSet.h"
#include "engine/base/Ref.h"
#include "engine/base/SpareMapEntries.h"

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A scheduled member function of an engine object, e.g. &GameScene::tick.
using SelectorFunc = void (Ref::*)(float);
using SchedulerFunc = std::function<void(float)>;

// Turns a member function of any Ref subclass into a SelectorFunc.
template <class T>
SelectorFunc selector(void (T::*method)(float))
{
    return static_cast<SelectorFunc>(method);
}

constexpr unsigned int kRepeatForever = UINT_MAX - 1;
constexpr int kPrioritySystem = INT_MIN;

// Drives time-based callbacks: per-frame updates ordered by priority, and timers with an
// interval, a repeat count and an initial delay. Callbacks may (un)schedule anything,
// including themselves, while the scheduler is running them.
class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    void setTimeScale(float scale) { mTimeScale = scale; }
    float getTimeScale() const { return mTimeScale; }

    // Per-frame update; lower priority values run first, equal priorities in order of scheduling.
    // The target is a key only (it is not retained); its owner unschedules it before it dies.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(void* target);

    // Member-function timer; the target is retained while the timer is scheduled.
    // repeat = 0 runs once, kRepeatForever runs until unscheduled. Scheduling the same
    // selector again updates its interval and keeps it running.
    void schedule(SelectorFunc selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void unschedule(SelectorFunc selector, Ref* target);
    bool isScheduled(SelectorFunc selector, Ref* target) const;

    // Callback timer identified by (target, key); the target is a key only.
    void schedule(SchedulerFunc callback, void* target, const std::string& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Makes room for `timers` timers on as many targets before they are scheduled, so that a
    // scene's busiest moment finds them ready instead of reaching the heap.
    void reserve(std::size_t timers);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs `function` on the thread that calls update(), at the start of the next frame.
    // Safe to call from any thread.
    void performFunctionInMainThread(std::function<void()> function);

private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry {
        void* target;
        int priority;
        bool paused;
        bool removed;
        SchedulerFunc callback;
    };

    Timer* findTimer(void* target, SelectorFunc selector, const std::string* key) const;
    void addTimer(Timer timer, void* target, Ref* retained, bool paused);
    void removeTimer(TargetTimers& owner, Timer& timer);
    void runTimers(float dt);
    void runUpdates(float dt);
    void collectGarbage();
    void runMainThreadFunctions();

    float mTimeScale = 1.f;
    bool mUpdating = false;
    std::vector<UpdateEntry> mUpdates;        // sorted by priority, stable
    std::vector<UpdateEntry> mPendingUpdates; // scheduled while updating; join after the frame
    using TargetMap = std::unordered_map<void*, TargetTimers*>;
    TargetMap mTimersByTarget;
    std::vector<TargetTimers*> mTimerTargets; // order of first scheduling, for determinism
    // What targets and timers that ended leave behind, taken again by the next ones, so that
    // timers that come and go every frame do not reach the heap.
    SpareMapEntries<TargetMap> mSpareMapEntries;
    std::vector<TargetTimers*> mSpareTargets;
    std::vector<std::unique_ptr<Timer>> mSpareTimers;
    std::vector<Ref*> mSpareReleases;
    PointerSet<void> mPausedTargets;

    std::mutex mMainThreadMutex;
    std::vector<std::function<void()>> mMainThreadFunctions;
    std::vector<std::function<void()>> mMainThreadRunning;
};

} // namespace engine
