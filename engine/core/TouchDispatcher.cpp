/*
 * Routes each phase of a touch set through the targeted handlers first, then hands what is left to
 * the standard ones. dispatch() raises mDispatchDepth while it runs; above zero, registration
 * calls only flag handlers and queue Change records, so the two lists stay fixed and loops over
 * them remain valid. When the outermost dispatch ends, applyChanges() replays the queue. The
 * lists, the queue and a running snapshot each hold their own reference to a handler, while
 * mPendingAdds only borrows.
 */
#include "engine/core/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchHandler.h"

#include <algorithm>

namespace engine {

namespace {

// Holds references to a snapshot of handlers for the length of one dispatch, so that a
// delegate removed (and released by everyone else) in the middle stays alive until the end.
class HandlerSnapshot {
public:
    explicit HandlerSnapshot(const std::vector<TouchHandler*>& handlers) : mHandlers(handlers)
    {
        for (TouchHandler* handler : mHandlers)
            handler->retain();
    }
    ~HandlerSnapshot()
    {
        for (TouchHandler* handler : mHandlers)
            handler->release();
    }
    // A plain copy would release the handlers a second time without having retained them.
    HandlerSnapshot(const HandlerSnapshot&) = delete;
    HandlerSnapshot& operator=(const HandlerSnapshot&) = delete;
    const std::vector<TouchHandler*>& handlers() const { return mHandlers; }

private:
    std::vector<TouchHandler*> mHandlers;
};

} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    // Changes still queued are dropped, not applied; only the reference each one holds is given
    // back.
    for (Change& change : mChanges)
        safeRelease(change.handler);
    mChanges.clear();
    mPendingAdds.clear();
    eraseAll();
}

// ---------------------------------------------------------------- registration

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority)
{
    addHandler(delegate, priority, false, false);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addHandler(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addHandler(TouchDelegate* delegate, int priority, bool targeted, bool swallowsTouches)
{
    ENGINE_ASSERT(delegate, "TouchDispatcher: delegate is null");
    if (!delegate) return;
    // Handlers flagged as removed are not found here, so a delegate removed during a dispatch can
    // be registered again in the same dispatch. It then has two handlers until the queue is
    // applied.
    if (findHandler(delegate)) {
        logWarning("TouchDispatcher: delegate %p is already registered", static_cast<void*>(delegate));
        return;
    }
    auto* handler = new TouchHandler(delegate, priority, targeted, swallowsTouches);
    // Numbered at the time of the call, even when the insertion is delayed, so equal priorities
    // keep the order of the calls.
    handler->mSequence = mNextSequence++;
    if (isDispatching()) {
        // The reference from new passes to the queue, so there is no release on this path.
        mChanges.push_back({ChangeKind::eAdd, handler, priority});
        mPendingAdds.push_back(handler);
        return;
    }
    insertSorted(handler);
    // insertSorted() took the list's reference, so the one from new is given up.
    handler->release();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    TouchHandler* handler = findHandler(delegate);
    if (!handler) return;
    // Flagged before the branch: a running dispatch tests this flag before each call, which
    // silences the delegate although its handler stays in the list.
    handler->mRemoved = true;
    if (isDispatching()) {
        handler->retain();
        mChanges.push_back({ChangeKind::eRemove, handler, 0});
        return;
    }
    erase(handler);
}

void TouchDispatcher::removeAllDelegates()
{
    for (TouchHandler* handler : mTargeted)
        handler->mRemoved = true;
    for (TouchHandler* handler : mStandard)
        handler->mRemoved = true;
    // Flagging the waiting handlers makes applyChanges() skip their adds. A delegate added later
    // in the same dispatch is not flagged and its add is replayed after the eRemoveAll, so it
    // stays registered.
    for (TouchHandler* handler : mPendingAdds)
        handler->mRemoved = true;
    if (isDispatching()) {
        mChanges.push_back({ChangeKind::eRemoveAll, nullptr, 0});
        return;
    }
    eraseAll();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    TouchHandler* handler = findHandler(delegate);
    ENGINE_ASSERT(handler, "TouchDispatcher::setPriority: delegate is not registered");
    if (!handler) return;
    if (isDispatching()) {
        handler->retain();
        mChanges.push_back({ChangeKind::ePriority, handler, priority});
        return;
    }
    reprioritise(handler, priority);
}

TouchHandler* TouchDispatcher::findHandler(TouchDelegate* delegate) const
{
    if (!delegate) return nullptr;
    // Waiting adds are searched too, so a delegate added during a dispatch can be removed or given
    // another priority before it is in a list.
    for (const auto* list : {&mTargeted, &mStandard, &mPendingAdds}) {
        for (TouchHandler* handler : *list) {
            if (handler->mDelegate == delegate && !handler->mRemoved) return handler;
        }
    }
    return nullptr;
}

std::vector<TouchDelegate*> TouchDispatcher::getDelegates() const
{
    std::vector<TouchDelegate*> delegates;
    for (const auto* list : {&mTargeted, &mStandard, &mPendingAdds}) {
        for (TouchHandler* handler : *list) {
            if (!handler->mRemoved) delegates.push_back(handler->mDelegate);
        }
    }
    return delegates;
}

// Takes a reference for the list. With (priority, sequence) entries (0, 1) and (5, 2), a handler
// (0, 7) goes between them: it sorts after (0, 1) by sequence and before (5, 2) by priority.
void TouchDispatcher::insertSorted(TouchHandler* handler)
{
    std::vector<TouchHandler*>& list = handler->mTargeted ? mTargeted : mStandard;
    // Before the first handler that dispatches later: higher priority value, or the same
    // priority and registered later.
    auto it = std::find_if(list.begin(), list.end(), [handler](const TouchHandler* other) {
        if (other->mPriority != handler->mPriority) return other->mPriority > handler->mPriority;
        return other->mSequence > handler->mSequence;
    });
    handler->retain();
    list.insert(it, handler);
}

void TouchDispatcher::erase(TouchHandler* handler)
{
    std::vector<TouchHandler*>& list = handler->mTargeted ? mTargeted : mStandard;
    auto it = std::find(list.begin(), list.end(), handler);
    // Reached when a handler was added and removed within one dispatch: its add was skipped, so
    // there is nothing to take out.
    if (it == list.end()) return;
    list.erase(it);
    handler->unclaimAll();
    // Goes last, because it may destroy the handler and with it release the delegate.
    handler->release();
}

void TouchDispatcher::eraseAll()
{
    // Detach the lists first: releasing a delegate may run code that registers again.
    std::vector<TouchHandler*> dropped;
    dropped.swap(mTargeted);
    dropped.insert(dropped.end(), mStandard.begin(), mStandard.end());
    mStandard.clear();
    for (TouchHandler* handler : dropped) {
        handler->unclaimAll();
        handler->release();
    }
}

// Claims are left alone, so touches in progress continue. The sequence is kept as well: a handler
// moved to a new priority is placed among its equals by its original registration, not behind
// them.
void TouchDispatcher::reprioritise(TouchHandler* handler, int priority)
{
    std::vector<TouchHandler*>& list = handler->mTargeted ? mTargeted : mStandard;
    auto it = std::find(list.begin(), list.end(), handler);
    if (it == list.end()) return;
    list.erase(it);
    // Changed only while the handler is out of the list, which has to be sorted whenever
    // insertSorted() searches it.
    handler->mPriority = priority;
    insertSorted(handler);
    handler->release(); // insertSorted took its own reference
}

void TouchDispatcher::applyChanges()
{
    // Applying a change can release a delegate whose destructor unregisters something; such
    // calls happen outside a dispatch and act at once, so the queue is taken over first.
    std::vector<Change> changes;
    changes.swap(mChanges);
    // These pointers are borrowed from the queue, whose references are given up below; keeping
    // them would leave dangling entries and list added handlers twice.
    mPendingAdds.clear();
    for (Change& change : changes) {
        switch (change.kind) {
        case ChangeKind::eAdd:
            // For a delegate removed and registered again in one dispatch, the old handler is
            // erased and the new one inserted, with a higher sequence that puts it behind its
            // equals.
            if (!change.handler->mRemoved) insertSorted(change.handler);
            break;
        case ChangeKind::eRemove:
            erase(change.handler);
            break;
        case ChangeKind::eRemoveAll:
            eraseAll();
            break;
        case ChangeKind::ePriority:
            if (!change.handler->mRemoved) reprioritise(change.handler, change.priority);
            break;
        }
        safeRelease(change.handler);
    }
}

// ---------------------------------------------------------------- dispatch

void TouchDispatcher::touchesBegan(const TouchSet& touches)
{
    dispatch(touches, Phase::eBegan);
}

void TouchDispatcher::touchesMoved(const TouchSet& touches)
{
    dispatch(touches, Phase::eMoved);
}

void TouchDispatcher::touchesEnded(const TouchSet& touches)
{
    dispatch(touches, Phase::eEnded);
}

void TouchDispatcher::touchesCancelled(const TouchSet& touches)
{
    dispatch(touches, Phase::eCancelled);
}

void TouchDispatcher::dispatch(const TouchSet& touches, Phase phase)
{
    // Tested on entry only: turning dispatch off from inside a delegate lets the current set
    // finish and drops the ones that follow.
    if (!mDispatchEvents || touches.empty()) return;
    ++mDispatchDepth;
    // A separate copy, because swallowing shrinks it while dispatchTargeted() still walks the
    // original set.
    TouchSet remaining(touches);
    if (!mTargeted.empty()) dispatchTargeted(touches, phase, remaining);
    if (!remaining.empty() && !mStandard.empty()) dispatchStandard(remaining, phase);
    // A lifted touch never comes back: claims on it end with its last phase, also for
    // claimants that a swallowing handler kept from seeing that phase.
    if (phase == Phase::eEnded || phase == Phase::eCancelled) {
        for (TouchHandler* handler : mTargeted) {
            for (Touch* touch : touches)
                handler->unclaim(touch);
        }
    }
    // A delegate may start a nested dispatch; the inner one ends at depth 1 and leaves the queue
    // alone, since the outer loops still rely on the lists.
    if (--mDispatchDepth == 0 && !mChanges.empty()) applyChanges();
}

// Each touch passes through all handlers, or up to the one that swallows it, before the next touch
// starts. The caller must keep the touches alive throughout, as the sets hold plain pointers.
void TouchDispatcher::dispatchTargeted(const TouchSet& touches, Phase phase, TouchSet& remaining)
{
    HandlerSnapshot snapshot(mTargeted);
    for (Touch* touch : touches) {
        for (TouchHandler* handler : snapshot.handlers()) {
            // The snapshot fixes the list but not the flag, so a removal by an earlier delegate is
            // seen here.
            if (handler->mRemoved) continue;
            TouchDelegate* delegate = handler->mDelegate;
            bool claimed = false;
            if (phase == Phase::eBegan) {
                claimed = delegate->onTouchBegan(touch);
                // A delegate that removes itself while accepting gets no claim, but claimed stays
                // true, so its handler can still swallow this touch.
                if (claimed && !handler->mRemoved) handler->claim(touch);
            } else if (handler->claims(touch)) {
                claimed = true;
                // Keep the touch alive through the call: the handler's claim was its reference.
                touch->retain();
                switch (phase) {
                case Phase::eMoved:
                    delegate->onTouchMoved(touch);
                    break;
                case Phase::eEnded:
                    // The claim ends before the callback, so claims() is already false while the
                    // delegate runs.
                    handler->unclaim(touch);
                    delegate->onTouchEnded(touch);
                    break;
                case Phase::eCancelled:
                    handler->unclaim(touch);
                    delegate->onTouchCancelled(touch);
                    break;
                case Phase::eBegan:
                    break;
                }
                touch->release();
            }
            if (claimed && handler->mSwallowsTouches) {
                // Only the standard handlers' set shrinks; the break is what hides the touch from
                // later targeted handlers.
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }
}

// All standard handlers receive the same set and cannot swallow from it.
void TouchDispatcher::dispatchStandard(TouchSet& remaining, Phase phase)
{
    HandlerSnapshot snapshot(mStandard);
    for (TouchHandler* handler : snapshot.handlers()) {
        if (handler->mRemoved) continue;
        TouchDelegate* delegate = handler->mDelegate;
        switch (phase) {
        case Phase::eBegan:
            delegate->onTouchesBegan(remaining);
            break;
        case Phase::eMoved:
            delegate->onTouchesMoved(remaining);
            break;
        case Phase::eEnded:
            delegate->onTouchesEnded(remaining);
            break;
        case Phase::eCancelled:
            delegate->onTouchesCancelled(remaining);
            break;
        }
    }
}

} // namespace engine
