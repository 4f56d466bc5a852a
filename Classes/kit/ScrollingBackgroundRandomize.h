#pragma once

#include "Classes/kit/ScrollingBackground.h"

// A strip whose tiles come back at irregular distances and at random mirrored: each time a
// tile jumps forward it is flipped with probability 1/2 and moved on by up to mRandomGap more.
class ScrollingBackgroundRandomize : public ScrollingBackground {
public:
    static ScrollingBackgroundRandomize* scrollingBackgroundRandomizeWithFrameName(
        engine::SpriteBatchNode* batchNode, const std::string& frameName, float sceneWidth, float parallax,
        float speed, float gap, float y, bool fitHeight, float randomGap, float scale);

    void update(float dt) override;

    float getRandomGap() const { return mRandomGap; }

private:
    float mRandomGap = 0.f;
};
