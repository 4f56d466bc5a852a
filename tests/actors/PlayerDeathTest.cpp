/*
 * Kills the cow on the ground, in the air and in the middle of a slide, then follows what happens
 * to its picture and what the run is told. The node stays where the cow died while the sprite
 * inside it falls, so the checks on the final height add the two. The run's list of calls shows
 * the order: a "death:" entry at once, and "died" after the drop.
 */
#include "tests/actors/PlayerTestRun.h"

using cowtest::CowTest;
using cowtest::shows;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;

} // namespace

// Hit frames (3 x 0.1 s), a pause of 0.35 s, a hop of 25 in 0.2 s, then a drop in 0.4 s to just
// below the bottom of the game layer, and only then the run hears that the cow has died.
TEST_F(CowTest, DeathAnimationHitsPausesHopsAndDropsOutOfSightThenEndsTheRun)
{
    holdTheWorld();
    cow().die(eDeathByObstacle);
    EXPECT_EQ(run().calls, std::vector<std::string>{"death:3"});
    EXPECT_EQ(effectsPlayed("dead.ogg"), 1u);
    EXPECT_TRUE(cow().isDead());
    EXPECT_FALSE(run().isScrolling());

    const engine::Sprite* sprite = cow().getSprite();
    const struct {
        float at;
        const char* frame;
    } hits[] = {{0.05f, "player_hit_01.png"}, {0.15f, "player_hit_02.png"}, {0.25f, "player_hit_03.png"}};
    // This clock turns the absolute times in the table into steps of 0.05, 0.1 and 0.1 s, each
    // ending in the middle of a hit frame.
    float now = 0.f;
    for (const auto& hit : hits) {
        advance(hit.at - now, 0.01f);
        now = hit.at;
        EXPECT_TRUE(shows(sprite, hit.frame)) << hit.frame;
        EXPECT_EQ(sprite->getPosition(), Vec2(0.f, 0.f));
    }
    advance(0.85f - now, 0.01f);
    EXPECT_NEAR(sprite->getPositionY(), 25.f, 0.5f) << "the hop";
    // This brings the clock to 1.2 s; the drop runs from 0.85 to 1.25 s, so its end is still to
    // come.
    advance(0.35f, 0.01f);
    EXPECT_TRUE(run().calls.size() == 1u) << "not over before the drop has ended";
    advance(0.1f, 0.01f);
    EXPECT_EQ(run().count("died"), 1u);
    // The picture's top is at the bottom of the game layer.
    const float centreInLayer = cow().getPositionY() + sprite->getPositionY();
    EXPECT_NEAR(centreInLayer, -65.f, 0.01f);
    EXPECT_EQ(cow().getPositionY(), 140.f) << "the cow's node stays; its picture falls";
    advance(1.f);
    EXPECT_EQ(run().count("died"), 1u);
}

TEST_F(CowTest, DeathInTheAirFreezesTheCowAndDropsItsPictureFromThere)
{
    holdTheWorld();
    cow().jump();
    step(kFrame, 20);
    const float y = cow().getY();
    cow().die(eDeathByWindmill);
    advance(2.f);
    EXPECT_FLOAT_EQ(cow().getY(), y);
    // -65 is half the cow's height below zero, the same end point as for a death on the ground.
    EXPECT_NEAR(cow().getPositionY() + cow().getSprite()->getPositionY(), -65.f, 0.01f);
    EXPECT_EQ(run().calls, (std::vector<std::string>{"death:2", "died"}));
}

TEST_F(CowTest, ADeadCowDiesOnceAndNeitherJumpsSlidesNorNoticesAnything)
{
    holdTheWorld();
    cow().slide();
    cow().die(eDeathByFarmer);
    cow().die(eDeathByObstacle);
    EXPECT_EQ(run().calls, std::vector<std::string>{"death:1"});
    EXPECT_EQ(effectsPlayed("dead.ogg"), 1u);
    EXPECT_FLOAT_EQ(cow().mGravity, Player::kGravity) << "the slide control no longer counts";

    cow().jump();
    EXPECT_EQ(cow().getJumpCount(), 0);
    cow().endSlide();
    cowtest::Block* cage = block(ePhysicsObjectCage, 280.f, 135.f, 20.f, 30.f);
    step(kFrame, 5);
    // Five frames are 0.083 s, still inside the first hit frame of 0.1 s.
    EXPECT_TRUE(shows(cow().getSprite(), "player_hit_01.png")) << "no getting up while dying";
    EXPECT_EQ(cage->hits, 0);
    EXPECT_EQ(cow().getPositionY(), 140.f);
}
