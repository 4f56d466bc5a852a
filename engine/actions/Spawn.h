#pragma once

#include "engine/actions/Action.h"
#include "engine/base/SmallVector.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions together; it lasts as long as the longest. All of them start with the spawn;
// a shorter one finishes with update(1) when its own time is up and then waits (it is
// stopped with the spawn). Instant actions run once, on the first step.
//
// Spawn::create(a, b, c) or Spawn::create({a, b, c}); null entries are skipped, and a list
// without actions gives null. Actions that never end cannot be part of a spawn.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More> static Spawn* create(FiniteTimeAction* first, More... more)
    {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    ~Spawn() override;

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

    std::size_t getActionCount() const { return mActions.size(); }

private:
    bool initWithList(FiniteTimeAction* const* actions, std::size_t count);
    void advanceTo(float time);

    SmallVector<FiniteTimeAction*, 4> mActions; // retained
    SmallVector<unsigned char, 4> mFinished;    // got its update(1)
    bool mStarted = false;
};

} // namespace engine
