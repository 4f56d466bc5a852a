/*
 * Drives a director without a real window and checks its coordinate conversion, frame statistics,
 * stopping and reset. The tests set up a scene, step frames of a chosen length and then read the
 * director's counters, so no result depends on the real clock.
 */
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "tests/support/HeadlessDirector.h"

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

class DirectorTest : public HeadlessTest {};

// Draws one untextured quad per frame.
class QuadNode : public Node {
public:
    static QuadNode* create() { return createAutoreleased<QuadNode>(); }
    void draw(Renderer& renderer) override
    {
        // A zeroed quad and a default state are enough, as only the number of draw calls is looked
        // at.
        Quad quad{};
        renderer.drawQuads(DrawState{}, &quad, 1);
    }
};

} // namespace

TEST_F(DirectorTest, ConvertsBetweenWindowAndPointCoordinates)
{
    // The two systems differ in the direction of y, so y is taken from the height: 470 becomes 480
    // - 470 = 10. The same formula leads back, and x stays as it is.
    director().setWinSize(Size(800.f, 480.f));
    struct Case {
        Vec2 ui;
        Vec2 gl;
    };
    for (Case c : {Case{{0.f, 0.f}, {0.f, 480.f}}, Case{{10.f, 470.f}, {10.f, 10.f}},
                   Case{{400.f, 240.f}, {400.f, 240.f}}, Case{{800.f, 480.f}, {800.f, 0.f}}}) {
        EXPECT_EQ(director().convertToGL(c.ui), c.gl);
        EXPECT_EQ(director().convertToUI(c.gl), c.ui);
    }
}

TEST_F(DirectorTest, VisibleAreaIsTheWholeWindow)
{
    director().setWinSize(Size(1280.f, 720.f));
    EXPECT_EQ(director().getVisibleSize(), Size(1280.f, 720.f));
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0.f, 0.f));
}

TEST_F(DirectorTest, MeasuresFramesPerSecondFromFrameTimes)
{
    scene();
    EXPECT_EQ(director().getFrameRate(), 0.f);
    // Two seconds of frames at each speed, long enough for the measured rate to settle on the new
    // value.
    step(1.f / 50.f, 100);
    EXPECT_NEAR(director().getFrameRate(), 50.f, 0.5f);
    step(1.f / 20.f, 40);
    EXPECT_NEAR(director().getFrameRate(), 20.f, 0.5f);
}

TEST_F(DirectorTest, ReportsTheLastFramesDrawCalls)
{
    scene()->addChild(QuadNode::create());
    // A step of no length still draws a frame.
    step(0.f);
    EXPECT_EQ(director().getDrawCalls(), 1u);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames)
{
    scene();
    int ticks = 0;
    scene()->schedule([&ticks](float) { ++ticks; }, "tick");
    director().stopAnimation();
    unsigned int frames = director().getTotalFrames();
    step(0.1f, 5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().getTotalFrames(), frames);
    director().startAnimation();
    step(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ResetDropsEveryInputRegistration)
{
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene()->addChild(layer);
    // Switched off first so that the reset can be seen switching it on again.
    director().getTouchDispatcher()->setDispatchEvents(false);
    director().reset();
    EXPECT_TRUE(director().getTouchDispatcher()->getDelegates().empty());
    EXPECT_TRUE(director().getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(director().getKeypadDispatcher()->getDelegateCount(), 0u);
}
