/*
 * Builds a strip like its base class, but with random mirroring and a scale of its own, and
 * replaces the per-frame update. The movement is the same; a tile that has just wrapped also gets
 * a new flip and an extra push to the right.
 */
#include "Classes/kit/ScrollingBackgroundRandomize.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

ScrollingBackgroundRandomize* ScrollingBackgroundRandomize::scrollingBackgroundRandomizeWithFrameName(
    engine::SpriteBatchNode* batchNode, const std::string& frameName, float sceneWidth, float parallax, float speed,
    float gap, float y, bool fitHeight, float randomGap, float scale)
{
    auto* strip = new ScrollingBackgroundRandomize();
    strip->setUp(batchNode, sceneWidth, parallax, speed, gap);
    strip->mRandomGap = randomGap;
    // The scale and flip must be set before initWithFrameName, which reads them while it builds
    // the tiles.
    strip->mScale = scale;
    strip->mRandomFlip = true;
    if (!strip->initWithFrameName(frameName, y, fitHeight)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

void ScrollingBackgroundRandomize::update(float dt)
{
    if (!mMoving) return;
    const float dx = std::min(dt, kMaxFrameTime) * mScrollSpeed;
    const float y = mBaseY + parentOffsetY() * mVerticalFactor;
    for (engine::Sprite* tile : mTiles) {
        if (scrollTile(tile, dx, y)) {
            tile->setFlipX(uniformRandom() > 0.5f);
            // Added on top of the normal jump: a draw of 0.5 with mRandomGap 120 moves the tile 60
            // further.
            tile->setPositionX(tile->getPositionX() + uniformRandom() * mRandomGap);
        }
        tile->setVisible(tile->getPositionX() - mHalfTileWidth <= mSceneWidth + kViewMargin);
    }
}
