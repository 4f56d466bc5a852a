#pragma once

#include "engine/base/Ref.h"
#include "engine/core/TouchDelegate.h"

#include <vector>

namespace engine {

class Touch;

// One registration of a touch delegate with the TouchDispatcher. A targeted handler keeps the
// touches its delegate accepted in onTouchBegan and, when it swallows, hides them from the
// handlers after it. The delegate (when it is an engine object) is retained for as long as
// the handler lives.
class TouchHandler : public Ref {
public:
    TouchHandler(TouchDelegate* delegate, int priority, bool targeted, bool swallowsTouches);
    ~TouchHandler() override;

    TouchDelegate* getDelegate() const { return mDelegate; }
    int getPriority() const { return mPriority; }
    bool isTargeted() const { return mTargeted; }
    bool isSwallowsTouches() const { return mSwallowsTouches; }
    // Takes effect at once, also for the touch being dispatched right now.
    void setSwallowsTouches(bool swallows) { mSwallowsTouches = swallows; }

    bool claims(const Touch* touch) const;
    const std::vector<Touch*>& getClaimedTouches() const { return mClaimedTouches; }

private:
    friend class TouchDispatcher;

    void claim(Touch* touch);
    void unclaim(Touch* touch);
    void unclaimAll();

    TouchDelegate* mDelegate;
    Ref* mRetainedDelegate;
    int mPriority;
    bool mTargeted;
    bool mSwallowsTouches;
    // Set the moment the handler is removed; a removed handler is never called again.
    bool mRemoved = false;
    // Registration order, which orders handlers of equal priority.
    unsigned long mSequence = 0;
    std::vector<Touch*> mClaimedTouches;
};

} // namespace engine
