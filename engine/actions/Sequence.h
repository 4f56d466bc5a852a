#pragma once

#include "engine/actions/Action.h"
#include "engine/base/SmallVector.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after the other. Each action gets exactly its own share of the time: when
// a frame crosses the end of one action, that action finishes with update(1) and the next
// starts with the rest of the frame, so several short actions may complete within one frame.
// An action starts (reads its start state) only when the sequence reaches it. Instant actions
// run exactly once per run of the sequence, also when they come last.
//
// Sequence::create(a, b, c) or Sequence::create({a, b, c}); null entries are skipped (a
// trailing null as list terminator is allowed), and a list without actions gives null.
// Actions that never end (RepeatForever) cannot be part of a sequence.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More> static Sequence* create(FiniteTimeAction* first, More... more)
    {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    ~Sequence() override;

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;

    std::size_t getActionCount() const { return mActions.size(); }
    FiniteTimeAction* getActionAt(std::size_t index) const { return mActions[index]; }

private:
    bool initWithList(FiniteTimeAction* const* actions, std::size_t count);
    float startOf(std::size_t index) const { return index == 0 ? 0.f : mEnds[index - 1]; }
    bool isLast(std::size_t index) const { return index + 1 == mActions.size(); }
    // Brings the actions to `time` seconds into the sequence.
    void advanceTo(float time);
    void startCurrent();

    SmallVector<FiniteTimeAction*, 4> mActions; // retained
    SmallVector<float, 4> mEnds;                // end time of each action
    std::size_t mCurrent = 0;                   // the action running (or next to run)
    bool mCurrentStarted = false;
    bool mLastInstantDone = false;
};

} // namespace engine
