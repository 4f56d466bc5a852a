#include "Classes/kit/ClipNode.h"
#include "tests/render/GlTestFixture.h"

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace engine::testing {
namespace {

using ClipNodeRenderTest = GlTestFixture;

// On a 64 x 64 screen: a clip node of 10 x 6 centred at (15, 12) in a parent scaled by 2 cuts
// the pixels x 20..39, y 18..29 (from the bottom) out of a red layer that covers everything.
TEST_F(ClipNodeRenderTest, OnlyThePixelsOfItsRectangleAreDrawn)
{
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setScale(2.f);
    ClipNode* clip = ClipNode::create();
    clip->setIgnoreAnchorPointForPosition(false);
    clip->setAnchorPoint(Vec2(0.5f, 0.5f));
    clip->setContentSize(Size(10.f, 6.f));
    clip->setPosition(15.f, 12.f);
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 200.f, 200.f);
    red->setPosition(-100.f, -100.f);
    clip->addChild(red);
    parent->addChild(clip);
    scene->addChild(parent);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.f / 60.f);
    const Pixels screen = readScreen();

    const Color4B redPixel(255, 0, 0, 255);
    const auto at = [&screen](int x, int yFromBottom) {
        return screen.at(x, screen.height - 1 - yFromBottom);
    };
    for (const auto& [x, y] :
         {std::pair{20, 18}, std::pair{39, 18}, std::pair{20, 29}, std::pair{39, 29}, std::pair{30, 24}}) {
        EXPECT_TRUE(colorNear(at(x, y), redPixel)) << "inside at " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{19, 24}, std::pair{40, 24}, std::pair{30, 17}, std::pair{30, 30},
                               std::pair{2, 2}, std::pair{60, 60}}) {
        EXPECT_EQ(at(x, y).r, 0) << "outside at " << x << "," << y;
    }
}

} // namespace
} // namespace engine::testing
