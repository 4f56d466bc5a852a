#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
class SpriteBatchNode;
} // namespace engine

// An endless horizontal strip of one picture repeated (ground layers, bushes, clouds). The
// strip node itself only holds the logic; its tiles live in a batch node (or in the strip when
// there is none). Tiles scroll left at (1 - parallax) x speed and jump forward once they have
// left the view on the left, so a strip needs only as many tiles as cover the view plus one.
class ScrollingBackground : public engine::Node {
public:
    static constexpr float kMaxFrameTime = 1.f / 35.f;
    // How far outside the view, on either side, tiles are kept and placed.
    static constexpr float kViewMargin = 30.f;

    static ScrollingBackground* scrollingBackgroundWithFrameName(engine::SpriteBatchNode* batchNode,
                                                                 const std::string& frameName,
                                                                 float sceneWidth, float parallax,
                                                                 float speed, float gap, float y,
                                                                 bool fitHeight);
    ScrollingBackground();
    ~ScrollingBackground() override;

    // Builds the tiles (frame, base y, scaled to a height of 1000 when fitHeight); false when
    // the frame is not in the sprite-frame cache.
    virtual bool initWithFrameName(const std::string& frameName, float y, bool fitHeight);
    void update(float dt) override;
    void updateSpeed(float speed);

    // A strip that is not moving keeps its tiles where they are.
    void setMoving(bool moving) { mMoving = moving; }
    bool isMoving() const { return mMoving; }
    // Shows or hides every tile at once (the per-frame update decides again while it runs).
    void setTilesVisible(bool visible);

    int getTileCount() const { return mTileCount; }
    engine::Sprite* getTile(int index) const { return mTiles[static_cast<std::size_t>(index)]; }
    float getTileWidth() const { return mTileWidth; }
    float getTileStride() const { return mTileStride; }
    float getScrollSpeed() const { return mScrollSpeed; }
    float getParallax() const { return mParallax; }

protected:
    void setUp(engine::SpriteBatchNode* batchNode, float sceneWidth, float parallax, float speed, float gap);
    // Moves a tile and reports whether it left the view on the left and jumped forward.
    bool scrollTile(engine::Sprite* tile, float dx, float y);
    // Random draws in [0, 1) from the game's generator.
    static float uniformRandom();
    // How far the parent has been moved vertically, in its own units. The run's camera moves
    // the run itself, the strips' parent, so this is minus the camera's rise; a strip's tiles
    // stand at mBaseY + parentOffsetY() x mVerticalFactor, so distant strips rise along with
    // the camera by 0.4 x parallax of its movement and the ground strip moves with the world.
    float parentOffsetY() const;

    float mSceneWidth = 0.f;
    int mTileCount = 0;
    float mTileWidth = 0.f;
    float mTileStride = 0.f;
    float mHalfTileWidth = 0.f;
    std::vector<engine::Sprite*> mTiles; // retained
    float mSpeed = 0.f;
    float mScrollSpeed = 0.f;
    float mParallax = 0.f;
    float mVerticalFactor = 0.f;
    float mGap = 0.f;
    float mBaseY = 0.f;
    float mScale = 1.f;
    engine::SpriteBatchNode* mBatchNode = nullptr; // not retained: the tiles' parent
    bool mRandomFlip = false;
    bool mMoving = true;
};
