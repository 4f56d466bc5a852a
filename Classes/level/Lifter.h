#pragma once

#include "Classes/actors/PhysicsObject.h"

namespace engine {
class Sprite;
}

// A raised wooden platform: two chain posts with a row of planks between them. The lifter is
// scenery only (no body); its planks are ordinary obstacles of the run's items layer, always
// at height 165 whatever height the lifter is given, so the cow can run on them or slide
// under them. The posts stand in the items-first layer and follow the lifter's node.
class Lifter : public PhysicsObject {
public:
    static constexpr float kFloorY = 95.f;
    static constexpr float kPlankOverlap = 0.85f;
    static constexpr float kOffScreenLeft = -30.f;

    // The left post centred at (x + half a post, y + 200), the right one `length` further.
    static Lifter* create(GameInterface* gameInterface, float x, float y, float length);

    explicit Lifter(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}
    ~Lifter() override;
    bool init(float x, float y, float length);

    // The off-screen check, every 0.5 s.
    void update(float dt) override;
    // Left post at `position`, right post `length` to its right, shadow on the ground.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    void destroy(bool removeNode) override;
    void hitDestory() override {}

    engine::Sprite* getLeftPost() const { return mLeftPost; }
    engine::Sprite* getRightPost() const { return mRightPost; }
    engine::Sprite* getShadow() const { return mShadow; }
    float getLength() const { return mLength; }
    float getFloorY() const { return mFloorY; }
    // How many planks a platform of this length gets for planks `plankWidth` wide: the
    // length over 85 % of a plank, rounded to the nearest whole plank.
    static int plankCount(float length, float plankWidth);

private:
    // n links of chain hanging from the post's pulley.
    void addChains(engine::Sprite* post);
    void addPlanks();

    engine::Sprite* mRightPost = nullptr; // retained
    engine::Sprite* mLeftPost = nullptr;  // retained
    engine::Sprite* mShadow = nullptr;    // retained
    float mLength = 0.f;
    float mFloorY = kFloorY;
    float mHalfWidth = 0.f;
    float mHalfHeight = 0.f;
};
