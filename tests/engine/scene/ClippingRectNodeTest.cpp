/*
 * Draws small node trees through a recording renderer and checks which scissor rectangles a
 * clipping node opens around its children. The fixture's drawAlone runs one draw pass, after which
 * recorder() holds the push, draw and pop events of that pass in order, along with the rectangles
 * that were pushed.
 */
#include "engine/scene/ClippingRectNode.h"

#include "engine/scene/LayerColor.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

#include <vector>

using namespace engine;

namespace {

using ClippingRectNodeTest = engine::testing::SceneDrawTest;
using Events = std::vector<std::string>;

TEST_F(ClippingRectNodeTest, ClipsItsSubtreeToItsBoxOnScreen)
{
    Node* parent = Node::create();
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    ClippingRectNode* clip = ClippingRectNode::create();
    clip->setContentSize(Size(30.f, 20.f));
    clip->setPosition(10.f, 10.f);
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 100.f, 100.f));
    parent->addChild(clip);

    // The parent's scale applies to the offset and the box alike: 100 + 2 x 10 = 120, 50 + 2 x 10
    // = 70, and 30 x 20 becomes 60 x 40.
    drawAlone(*parent);
    EXPECT_EQ(recorder().events, (Events{"push", "draw", "pop"}));
    ASSERT_EQ(recorder().scissors.size(), 1u);
    EXPECT_EQ(recorder().scissors[0], Rect(120.f, 70.f, 60.f, 40.f));
    EXPECT_EQ(recorder().currentScissor(), nullptr); // popped again
}

TEST_F(ClippingRectNodeTest, RegionNestingAndSwitchingOff)
{
    ClippingRectNode* outer = ClippingRectNode::create(Rect(0.f, 0.f, 100.f, 100.f));
    ClippingRectNode* inner = ClippingRectNode::create(Rect(50.f, 50.f, 100.f, 100.f));
    outer->addChild(inner);
    inner->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 10.f, 10.f));
    EXPECT_EQ(inner->getClippingRegion(), Rect(50.f, 50.f, 100.f, 100.f));

    drawAlone(*outer);
    EXPECT_EQ(recorder().events, (Events{"push", "push", "draw", "pop", "pop"}));

    // The renderer clips to the overlap while both are open.
    struct Probe : Node {
        const NullRenderer* renderer = nullptr;
        Rect seen;
        // Reads the scissor in the middle of the pass, since it is gone once the pops have run.
        void draw(Renderer&) override
        {
            if (renderer->currentScissor()) seen = *renderer->currentScissor();
        }
    };
    auto* probe = new Probe();
    probe->renderer = &recorder();
    inner->addChild(probe);
    // Drops the test's own reference; inner keeps the probe alive, so its result can still be read
    // below.
    probe->release();
    drawAlone(*outer);
    EXPECT_EQ(probe->seen, Rect(50.f, 50.f, 50.f, 50.f));

    // With clipping off, outer pushes nothing, and a hidden inner skips its children as well as
    // its own scissor.
    outer->setClippingEnabled(false);
    inner->setVisible(false);
    drawAlone(*outer);
    EXPECT_TRUE(recorder().events.empty());
}

} // namespace
