/*
 * Checks a menu button's feedback: it swings to a larger scale while pressed and back on release,
 * and its callbacks run as pressed, released, activated. onStage() puts the button into a menu in
 * the scene; the tests then drive it by touches or by direct calls, and wait 0.6 s for each swing
 * to settle.
 */
#include "Classes/kit/GameMenuItem.h"

#include "Classes/kit/MenuFixed.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class GameMenuItemTest : public engine::testing::HeadlessTest {
protected:
    GameMenuItem* onStage(GameMenuItem* item)
    {
        MenuFixed* menu = MenuFixed::create(item, nullptr);
        menu->setPosition(Vec2(0.f, 0.f));
        scene()->addChild(menu);
        return item;
    }
    static Sprite* face()
    {
        Sprite* sprite = Sprite::create();
        // There is no texture to take a size from, so the rectangle gives the button its touch
        // area: centred at (200, 200) it spans 150 to 250 across.
        sprite->setTextureRect(Rect(0.f, 0.f, 100.f, 40.f));
        return sprite;
    }
    std::vector<std::string> events;
};

TEST_F(GameMenuItemTest, APressGrowsTheButtonElasticallyFromItsRestingScaleAndTheReleaseBringsItBack)
{
    GameMenuItem* item = GameMenuItem::create(
        face(), [this](Ref*) { events.push_back("activated"); },
        [this](Ref*) { events.push_back("pressed"); }, [this](Ref*) { events.push_back("released"); });
    item->setScale(0.5f);
    item->setPosition(Vec2(200.f, 200.f));
    onStage(item);
    EXPECT_EQ(item->getBaseScale(), 0.5f);

    touchBegin(0, 200.f, 200.f);
    EXPECT_EQ(events, (std::vector<std::string>{"pressed"}));
    advance(0.6f);
    // The press scale multiplies the resting scale instead of replacing it: 0.5 x 1.2 = 0.6.
    EXPECT_NEAR(item->getScale(), 0.5f * 1.2f, 1e-4f);
    touchEnd(0, 200.f, 200.f);
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released", "activated"}));
    advance(0.1f);
    EXPECT_NE(item->getScale(), 0.5f) << "the release's zoom back is still swinging";
    advance(0.5f);
    EXPECT_NEAR(item->getScale(), 0.5f, 1e-4f);
}

TEST_F(GameMenuItemTest, ADimmedButtonBrightensWhilePressedAndADisabledOneDoesNothing)
{
    GameMenuItem* item = GameMenuItem::create(face(), [this](Ref*) { events.push_back("activated"); });
    item->setPressScale(1.05f);
    item->setRestOpacity(128);
    item->setPosition(Vec2(200.f, 200.f));
    onStage(item);
    EXPECT_EQ(item->getOpacity(), 128);
    item->selected();
    advance(0.6f);
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_NEAR(item->getScale(), 1.05f, 1e-4f);
    item->unselected();
    advance(0.6f);
    EXPECT_EQ(item->getOpacity(), 128);

    // Once disabled, neither a real tap nor a direct selected() may change the scale or log
    // anything.
    item->setEnabled(false);
    tap(200.f, 200.f);
    item->selected();
    advance(0.6f);
    EXPECT_NEAR(item->getScale(), 1.f, 1e-4f);
    EXPECT_TRUE(events.empty());
}

} // namespace
