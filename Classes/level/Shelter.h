#pragma once

#include "Classes/level/Obstacle.h"

// The animals' barn. Its picture is drawn over the runners (the run's items-top layer, which
// the run re-bases itself), so its position setter moves only the node. It tells the run once
// when it comes within a screen's width, so freed animals can head for it. Not counted.
// From shortly before the cow reaches it until it leaves the screen the barn fades to a
// see-through ghost, so the cow, the farmer's fork and whatever stands behind stay in sight.
class Shelter : public Obstacle {
public:
    // The width of the run's view: a shelter whose left edge is nearer is "near by".
    static constexpr float kNearByDistance = 800.f;

    // Stands at (x + half width, y - 20).
    static Shelter* create(GameInterface* gameInterface, float x, float y);
    explicit Shelter(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    bool init() override;
    int getPhysicsObjectType() const override { return ePhysicsObjectShelter; }
    std::string getSpriteFrameName() const override { return "shelter.png"; }
    std::string getSpritePartFrameName() const override { return "hay_part.png"; }
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    // The off-screen check, and the one-time report that it is near.
    void update(float dt) override;
    void destroy(bool removeNode) override;

    bool isNearByReported() const { return mNearByReported; }

    // How far ahead of the cow the barn starts to fade, its opacity then, and how fast it fades.
    static constexpr float kSeeThroughAhead = 260.f;
    static constexpr float kSeeThroughOpacity = 90.f;
    static constexpr float kFadePerSecond = 4.f * 255.f;

private:
    void updateSeeThrough(float dt);

    bool mNearByReported = false;
    float mOpacity = 255.f;
};
