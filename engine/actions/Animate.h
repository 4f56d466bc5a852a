#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays an Animation on a sprite: each picture is shown from its own start time, the whole
// repeated for the animation's loops. When the animation restores the original frame, the
// picture the sprite showed at the start is put back when the action finishes (stop()); an
// action removed early leaves the sprite as it is.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    bool initWithAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The pictures in reverse order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return mAnimation; }

private:
    std::size_t frameIndexAt(float loopFraction) const;

    Animation* mAnimation = nullptr;       // retained
    Sprite* mSprite = nullptr;             // the target, when it is a sprite
    SpriteFrame* mOriginalFrame = nullptr; // retained while running, when restoring
    long mShownIndex = -1;
    unsigned int mLoop = 0;
};

} // namespace engine
