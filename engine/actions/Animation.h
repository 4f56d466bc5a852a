#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class AnimationFrame;
class SpriteFrame;

// A frame animation: pictures shown one after the other, each for its delay units times the
// delay per unit (seconds), the whole played `loops` times. With restoreOriginalFrame the
// sprite shows again what it showed before, once the animation has finished.
class Animation : public Ref {
public:
    static Animation* create();
    // Every frame one unit long. Null entries are skipped with a log line.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.f, unsigned int loops = 1);
    static Animation* createWithAnimationFrames(const std::vector<AnimationFrame*>& frames,
                                                float delayPerUnit, unsigned int loops = 1);
    ~Animation() override;

    bool init() { return true; }
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                              unsigned int loops);
    bool initWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                                 unsigned int loops);

    // Appends a frame of one unit.
    void addSpriteFrame(SpriteFrame* frame);
    void addAnimationFrame(AnimationFrame* frame);

    const std::vector<AnimationFrame*>& getFrames() const { return mFrames; }
    // Where each frame starts, as a fraction of one loop.
    const std::vector<float>& getFrameStarts() const { return mFrameStarts; }
    float getDelayPerUnit() const { return mDelayPerUnit; }
    void setDelayPerUnit(float delay) { mDelayPerUnit = delay; }
    float getTotalDelayUnits() const { return mTotalDelayUnits; }
    unsigned int getLoops() const { return mLoops; }
    void setLoops(unsigned int loops) { mLoops = loops; }
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { mRestoreOriginalFrame = restore; }

    // Seconds for one loop.
    float getDuration() const { return mTotalDelayUnits * mDelayPerUnit; }

    // A copy with its own frame list (the pictures are shared).
    Animation* clone() const;

private:
    std::vector<AnimationFrame*> mFrames; // retained
    std::vector<float> mFrameStarts;
    float mDelayPerUnit = 0.f;
    float mTotalDelayUnits = 0.f;
    unsigned int mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

} // namespace engine
