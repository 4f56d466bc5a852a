#pragma once

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// One picture of an animation and how long it stays, in the animation's delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;

    bool initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return mSpriteFrame; }
    void setSpriteFrame(SpriteFrame* spriteFrame);
    float getDelayUnits() const { return mDelayUnits; }
    void setDelayUnits(float delayUnits) { mDelayUnits = delayUnits; }

    AnimationFrame* clone() const;

private:
    SpriteFrame* mSpriteFrame = nullptr; // retained
    float mDelayUnits = 1.f;
};

} // namespace engine
