#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Hides and shows the target a number of times; each blink is hidden for its first half.
// The target's visibility from before the action is restored when it ends.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int blinks);
    bool initWithDuration(float duration, unsigned int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    unsigned int mBlinks = 1;
    bool mOriginalVisible = true;
};

} // namespace engine
