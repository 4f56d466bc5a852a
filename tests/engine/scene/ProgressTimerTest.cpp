/*
 * Builds progress timers over a 10 x 10 sprite and checks the geometry they compute and what they
 * submit when drawn. The geometry tests set up a timer, give it a percentage and read its vertices
 * directly, in the node's own space. The drawing tests pass the timer through drawAlone instead
 * and so see world positions, texture coordinates and final colours. A radial timer yields a fan
 * of separate triangles around the hub, a bar a single quad.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

#include <cmath>
#include <vector>

using namespace engine;
using engine::testing::SceneDrawRecorder;

namespace {

class ProgressTimerTest : public engine::testing::SceneDrawTest {
protected:
    // A timer on a 10 x 10 sprite of a whole texture.
    ProgressTimer* makeTimer()
    {
        std::vector<std::uint8_t> pixels(10 * 10 * 4, 255);
        auto* texture = new Texture2D();
        texture->initWithRGBA(pixels.data(), 10, 10, true, false);
        Sprite* sprite = Sprite::createWithTexture(texture);
        // The sprite has its own reference by now, so dropping the one from `new` leaves the
        // texture owned through the timer's sprite.
        texture->release();
        return ProgressTimer::create(sprite);
    }
};

// Half the cross product of two edges. For the hub (5, 5) with (5, 10) and (10, 10) the edges are
// (0, 5) and (5, 5), giving |0 * 5 - 5 * 5| / 2 = 12.5. The absolute value is needed because
// clockwise and reversed sweeps give opposite signs.
float triangleArea(const Vertex* v)
{
    Vec2 a = v[1].position - v[0].position;
    Vec2 b = v[2].position - v[0].position;
    return std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock)
{
    // The sweep starts at the top centre and gains a rim point at every corner it passes. 12.5 %
    // is 45 degrees and ends exactly on a corner, so it needs one triangle; 25 % goes on to (10,
    // 5) and needs two. Reversing mirrors the points left to right, and 150 % must give the same
    // fan as 100 %.
    const struct {
        float percentage;
        bool reverse;
        std::vector<Vec2> rim; // the fan's outer points in order
    } cases[] = {
        {0.f, false, {}},
        {12.5f, false, {{5.f, 10.f}, {10.f, 10.f}}},
        {25.f, false, {{5.f, 10.f}, {10.f, 10.f}, {10.f, 5.f}}},
        {50.f, false, {{5.f, 10.f}, {10.f, 10.f}, {10.f, 0.f}, {5.f, 0.f}}},
        {100.f, false, {{5.f, 10.f}, {10.f, 10.f}, {10.f, 0.f}, {0.f, 0.f}, {0.f, 10.f}, {5.f, 10.f}}},
        {25.f, true, {{5.f, 10.f}, {0.f, 10.f}, {0.f, 5.f}}},
        {150.f, false, {{5.f, 10.f}, {10.f, 10.f}, {10.f, 0.f}, {0.f, 0.f}, {0.f, 10.f}, {5.f, 10.f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percentage << (c.reverse ? " reversed" : ""));
        ProgressTimer* timer = makeTimer();
        ASSERT_NE(timer, nullptr);
        timer->setReverseProgress(c.reverse);
        timer->setPercentage(c.percentage);
        // Neighbouring rim points share a triangle, so n points make n - 1 of them. The empty case
        // is split off because size() - 1 is unsigned and would wrap round.
        std::size_t triangles = c.rim.empty() ? 0 : c.rim.size() - 1;
        // Fatal on a mismatch, since the loop below reads through a raw pointer and relies on this
        // count.
        ASSERT_EQ(timer->getVertexCount(), triangles * 3);
        const Vertex* v = timer->getVertices();
        float area = 0.f;
        for (std::size_t i = 0; i < triangles; ++i) {
            EXPECT_EQ(v[i * 3].position, Vec2(5.f, 5.f)) << "hub of triangle " << i;
            EXPECT_NEAR(v[i * 3 + 1].position.x, c.rim[i].x, 1e-4f);
            EXPECT_NEAR(v[i * 3 + 1].position.y, c.rim[i].y, 1e-4f);
            EXPECT_NEAR(v[i * 3 + 2].position.x, c.rim[i + 1].x, 1e-4f);
            EXPECT_NEAR(v[i * 3 + 2].position.y, c.rim[i + 1].y, 1e-4f);
            area += triangleArea(v + i * 3);
        }
        // On a square centred on the midpoint the covered area is proportional at these stops.
        EXPECT_NEAR(area, std::min(c.percentage, 100.f), 1e-3f);
    }
}

TEST_F(ProgressTimerTest, RadialDrawsTexturedTrianglesInWorldSpace)
{
    ProgressTimer* timer = makeTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(10.f, 10.f));
    timer->setPosition(100.f, 100.f);
    EXPECT_TRUE(drawAlone(*timer).empty()); // 0 %: nothing

    timer->setPercentage(25.f);
    // This refers to the recorder's own list, which the next drawAlone empties, so it has to be
    // read before anything else is drawn.
    const auto& submissions = drawAlone(*timer);
    ASSERT_EQ(submissions.size(), 1u);
    const auto& s = submissions[0];
    EXPECT_EQ(s.kind, SceneDrawRecorder::Kind::eTriangles);
    EXPECT_EQ(s.state.texture, timer->getSprite()->getTexture());
    ASSERT_EQ(s.vertices.size(), 6u);
    EXPECT_EQ(s.vertices[0].position, Vec2(100.f, 100.f)); // anchored at its centre
    EXPECT_EQ(s.vertices[0].texCoord, Vec2(0.5f, 0.5f));
    // The sprite's corner (10, 10) lies 5 right of and 5 above the centre, which stands at (100,
    // 100).
    EXPECT_EQ(s.vertices[2].position, Vec2(105.f, 105.f));
    EXPECT_EQ(s.vertices[2].texCoord, Vec2(1.f, 0.f)); // the picture's top-right texel
    // The last rim point at 25 % is (10, 5): the right edge, halfway up.
    EXPECT_EQ(s.vertices[5].texCoord, Vec2(1.f, 0.5f));
}

TEST_F(ProgressTimerTest, SpriteAndTimerColoursBothApply)
{
    ProgressTimer* timer = makeTimer();
    ASSERT_NE(timer, nullptr);
    timer->setPercentage(100.f);
    timer->getSprite()->setColor(Color3B(255, 0, 0));
    timer->getSprite()->setOpacity(128);
    // Colours come out multiplied by alpha: red 255 * 128 / 255 = 128.
    EXPECT_EQ(drawAlone(*timer)[0].vertices[0].color, Color4B(128, 0, 0, 128));
    // Changed after a draw, on the timer and on its sprite.
    timer->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is about 64, for red and alpha alike.
    EXPECT_EQ(drawAlone(*timer)[0].vertices[0].color, Color4B(64, 0, 0, 64));
    timer->getSprite()->setOpacity(255);
    EXPECT_EQ(drawAlone(*timer)[0].vertices[0].color, Color4B(128, 0, 0, 128));
}

TEST_F(ProgressTimerTest, BarsGrowFromTheMidpointAlongTheChangeRate)
{
    // At 30 % an axis with rate 1 shows 3 of its 10 units, starting at midpoint * (10 - 3): 0, 3.5
    // or 7 for midpoints 0, 0.5 and 1. An axis with rate 0 keeps its full length. Reversing puts
    // the bar at the opposite end, so midpoint 0 starts at 7.
    const struct {
        const char* name;
        Vec2 rate, midpoint;
        bool reverse;
        Rect shown;
    } cases[] = {
        {"horizontal from the left", {1.f, 0.f}, {0.f, 0.5f}, false, {0.f, 0.f, 3.f, 10.f}},
        {"horizontal from the right", {1.f, 0.f}, {1.f, 0.5f}, false, {7.f, 0.f, 3.f, 10.f}},
        {"horizontal from the left, reversed", {1.f, 0.f}, {0.f, 0.5f}, true, {7.f, 0.f, 3.f, 10.f}},
        {"horizontal from the middle", {1.f, 0.f}, {0.5f, 0.5f}, false, {3.5f, 0.f, 3.f, 10.f}},
        {"vertical from the bottom", {0.f, 1.f}, {0.5f, 0.f}, false, {0.f, 0.f, 10.f, 3.f}},
        {"both ways from the middle", {1.f, 1.f}, {0.5f, 0.5f}, false, {3.5f, 3.5f, 3.f, 3.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = makeTimer();
        ASSERT_NE(timer, nullptr);
        timer->setType(eProgressTimerTypeBar);
        timer->setBarChangeRate(c.rate);
        timer->setMidpoint(c.midpoint);
        timer->setReverseProgress(c.reverse);
        timer->setPercentage(30.f);
        // Four vertices in the order top left, bottom left, top right, bottom right; entries 1 and
        // 2 are opposite corners and fix the whole rectangle.
        ASSERT_EQ(timer->getVertexCount(), 4u);
        const Vertex* v = timer->getVertices();
        EXPECT_NEAR(v[1].position.x, c.shown.getMinX(), 1e-4f); // bottom left
        EXPECT_NEAR(v[1].position.y, c.shown.getMinY(), 1e-4f);
        EXPECT_NEAR(v[2].position.x, c.shown.getMaxX(), 1e-4f); // top right
        EXPECT_NEAR(v[2].position.y, c.shown.getMaxY(), 1e-4f);
        EXPECT_NEAR(v[1].texCoord.x, c.shown.getMinX() / 10.f, 1e-4f);
        // Texture v runs downwards while node y runs upwards: a bottom edge at y = 3.5 reads v =
        // 0.65.
        EXPECT_NEAR(v[1].texCoord.y, 1.f - c.shown.getMinY() / 10.f, 1e-4f);
        // An empty bar must drop its vertices altogether, not keep a quad of zero width.
        timer->setPercentage(0.f);
        EXPECT_EQ(timer->getVertexCount(), 0u);
    }
    ProgressTimer* bar = makeTimer();
    bar->setType(eProgressTimerTypeBar);
    bar->setPercentage(100.f);
    const auto& submissions = drawAlone(*bar);
    ASSERT_EQ(submissions.size(), 1u);
    // Bars go out through drawQuads, unlike the radial fan, which uses drawTriangles.
    EXPECT_EQ(submissions[0].kind, SceneDrawRecorder::Kind::eQuads);
}

TEST_F(ProgressTimerTest, WithoutASpriteThereIsNoTimer)
{
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_TRUE(logs().contains("no sprite"));
}

} // namespace
