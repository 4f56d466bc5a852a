#pragma once

#include "engine/core/TouchDelegate.h"

#include <vector>

namespace engine {

class TouchHandler;

// Hands touches to registered delegates. Targeted handlers come first, in priority order
// (lower values first, equal priorities in order of registration): each touch is offered to
// each of them, a handler that accepts it in onTouchBegan gets its moves and its end, and a
// swallowing handler keeps it from the handlers after it. Standard handlers then get the
// touches nobody swallowed, as a set per phase, in the same priority order.
//
// Registrations, removals and priority changes made while touches are being dispatched (from
// inside a delegate) take effect when the dispatch ends, in the order they were made; a
// removed delegate is not called again, not even for the rest of the current dispatch.
// Delegates that are engine objects (Ref) are retained while registered.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);

    // The delegate's current registration (counting changes still waiting for the end of a
    // dispatch), or null when it is not registered.
    TouchHandler* findHandler(TouchDelegate* delegate) const;
    bool containsDelegate(TouchDelegate* delegate) const { return findHandler(delegate) != nullptr; }
    // Every registered delegate: targeted ones first, each group in dispatch order.
    std::vector<TouchDelegate*> getDelegates() const;

    // While off, touches are dropped (transitions turn dispatch off).
    bool isDispatchEvents() const { return mDispatchEvents; }
    void setDispatchEvents(bool dispatch) { mDispatchEvents = dispatch; }
    bool isDispatching() const { return mDispatchDepth > 0; }

    // ---- entry points for the host (see TouchTracker)
    void touchesBegan(const TouchSet& touches);
    void touchesMoved(const TouchSet& touches);
    void touchesEnded(const TouchSet& touches);
    void touchesCancelled(const TouchSet& touches);

private:
    enum class Phase { eBegan, eMoved, eEnded, eCancelled };
    enum class ChangeKind { eAdd, eRemove, eRemoveAll, ePriority };
    struct Change {
        ChangeKind kind;
        TouchHandler* handler; // retained; null for eRemoveAll
        int priority;
    };

    void addHandler(TouchDelegate* delegate, int priority, bool targeted, bool swallowsTouches);
    void dispatch(const TouchSet& touches, Phase phase);
    void dispatchTargeted(const TouchSet& touches, Phase phase, TouchSet& remaining);
    void dispatchStandard(TouchSet& remaining, Phase phase);
    void insertSorted(TouchHandler* handler);
    void erase(TouchHandler* handler);
    void eraseAll();
    void reprioritise(TouchHandler* handler, int priority);
    void applyChanges();

    std::vector<TouchHandler*> mTargeted;    // retained, sorted by (priority, registration)
    std::vector<TouchHandler*> mStandard;    // retained, sorted by (priority, registration)
    std::vector<TouchHandler*> mPendingAdds; // not yet in the lists; owned by mChanges
    std::vector<Change> mChanges;
    unsigned long mNextSequence = 1;
    int mDispatchDepth = 0;
    bool mDispatchEvents = true;
};

} // namespace engine
