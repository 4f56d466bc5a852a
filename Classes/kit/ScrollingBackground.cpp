/*
 * Builds a row of equal tiles once and recycles it for as long as the strip runs. The factory
 * stores the settings with setUp, which must come before initWithFrameName, since that derives the
 * speed, widths and tile count from them. Each update then shifts the tiles through scrollTile,
 * which sends those gone on the left back to the right end.
 */
#include "Classes/kit/ScrollingBackground.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ScrollingBackground* ScrollingBackground::scrollingBackgroundWithFrameName(engine::SpriteBatchNode* batchNode,
                                                                           const std::string& frameName,
                                                                           float sceneWidth, float parallax,
                                                                           float speed, float gap, float y,
                                                                           bool fitHeight)
{
    auto* strip = new ScrollingBackground();
    strip->setUp(batchNode, sceneWidth, parallax, speed, gap);
    if (!strip->initWithFrameName(frameName, y, fitHeight)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

ScrollingBackground::ScrollingBackground() = default;

ScrollingBackground::~ScrollingBackground()
{
    // The tiles may sit in a batch node that outlives the strip, so they are taken out one by one.
    // This also clears up the tiles already made when initWithFrameName fails halfway.
    for (engine::Sprite* tile : mTiles) {
        tile->removeFromParentAndCleanup(true);
        tile->release();
    }
}

void ScrollingBackground::setUp(engine::SpriteBatchNode* batchNode, float sceneWidth, float parallax,
                                float speed, float gap)
{
    mSceneWidth = sceneWidth;
    mParallax = parallax;
    mBatchNode = batchNode;
    mSpeed = speed;
    mGap = gap;
}

bool ScrollingBackground::initWithFrameName(const std::string& frameName, float y, bool fitHeight)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(frameName)) {
        engine::logWarning("ScrollingBackground: no frame %s", frameName.c_str());
        return false;
    }
    // A parallax of 0 scrolls at full speed and 1 stands still: 0.25 at speed 400 gives 300 units
    // a second.
    mScrollSpeed = (1.f - mParallax) * mSpeed;
    mVerticalFactor = -0.4f * mParallax;
    mBaseY = y;

    engine::Sprite* first = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!first) return false;
    const engine::Size frameSize = first->getContentSize();
    const float scale = (fitHeight && frameSize.height > 0.f ? 1000.f / frameSize.height : 1.f) * mScale;
    const float width = frameSize.width * scale;
    if (width <= 0.f) {
        engine::logWarning("ScrollingBackground: frame %s has no width", frameName.c_str());
        return false;
    }
    mTileWidth = width + mGap;
    mHalfTileWidth = mTileWidth / 2.f;
    mTileStride = width + 2.f * mGap;
    // A scene 800 wide with tiles 200 wide needs ceil(830 / 200) + 1 = 6 tiles. A strip built with
    // speed 0 gets a single tile, and updateSpeed does not add more later.
    mTileCount = mSpeed != 0.f ? static_cast<int>(std::ceil((mSceneWidth + kViewMargin) / width)) + 1 : 1;

    mTiles.reserve(static_cast<std::size_t>(mTileCount));
    for (int i = 0; i < mTileCount; ++i) {
        engine::Sprite* tile = i == 0 ? first : engine::Sprite::createWithSpriteFrameName(frameName);
        if (!tile) return false;
        tile->setScale(scale);
        // The spacing is one unit short of the tile width, so with no gap neighbours overlap by
        // one unit and show no seam: tiles 200 wide stand at 70, 269, 468.
        tile->setPosition(mTileWidth / 2.f + (mTileWidth - 1.f) * static_cast<float>(i) - kViewMargin, y);
        if (mRandomFlip) tile->setFlipX(uniformRandom() > 0.5f);
        tile->retain();
        mTiles.push_back(tile);
        if (mBatchNode)
            mBatchNode->addChild(tile);
        else
            addChild(tile);
    }
    scheduleUpdate();
    return true;
}

float ScrollingBackground::uniformRandom()
{
    return static_cast<float>(lrand48() * (1.0 / 2147483648.0));
}

float ScrollingBackground::parentOffsetY() const
{
    const engine::Node* parent = getParent();
    // The parent's position is in its own parent's units, so dividing by the scale converts it:
    // -200 at scale 0.5 becomes -400. A zero scale counts as no offset, to avoid the division.
    if (!parent || parent->getScaleY() == 0.f) return 0.f;
    return parent->getPositionY() / parent->getScaleY();
}

bool ScrollingBackground::scrollTile(engine::Sprite* tile, float dx, float y)
{
    float x = tile->getPositionX() - dx;
    bool wrapped = false;
    // The jump is added to x rather than setting a fixed place, so the distance overshot in this
    // frame is kept. With no gap, six tiles 200 wide jump 6 x 199 = 1194, one spacing behind the
    // last tile.
    if (x + mHalfTileWidth < -kViewMargin) {
        x += static_cast<float>(mTileCount) * (mTileStride - 1.f);
        wrapped = true;
    }
    tile->setPosition(x, y);
    return wrapped;
}

void ScrollingBackground::update(float dt)
{
    if (!mMoving) return;
    // Caps the step after a slow frame: at 300 units a second a half-second stall moves the tiles
    // about 8.6 units, not 150.
    const float dx = std::min(dt, kMaxFrameTime) * mScrollSpeed;
    const float y = mBaseY + parentOffsetY() * mVerticalFactor;
    for (engine::Sprite* tile : mTiles) {
        scrollTile(tile, dx, y);
        // Hides tiles waiting beyond the right margin; this overrides setTilesVisible on the next
        // moving frame.
        tile->setVisible(tile->getPositionX() - mHalfTileWidth <= mSceneWidth + kViewMargin);
    }
}

void ScrollingBackground::updateSpeed(float speed)
{
    mSpeed = speed;
    mScrollSpeed = (1.f - mParallax) * speed;
}

void ScrollingBackground::setTilesVisible(bool visible)
{
    for (engine::Sprite* tile : mTiles)
        tile->setVisible(visible);
}
