/*
 * Checks the menu item classes on their own: who is called on activation, how the rectangle is
 * computed, and how label, sprite, image and toggle items show their state. The tests drive the
 * items directly through selected, unselected, activate and setEnabled, with no menu or touches
 * involved. The zoom test also attaches its item to the scene and moves time forward, because the
 * zoom is an action that takes time to finish. Faces are mostly bare nodes with a size, so the
 * size an item takes over is known exactly.
 */
#include "engine/scene/MenuItem.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/NodeRGBA.h"
#include "tests/support/HeadlessDirector.h"

using namespace engine;

namespace {

// Target for the pointer-to-member form of create. It keeps the sender so that a test can check
// that the item passes itself. It lives on the test's stack and has to outlive each activation of
// the item bound to it.
class Owner : public Ref {
public:
    Owner() = default;
    void pressed(Ref* sender)
    {
        ++calls;
        lastSender = sender;
    }
    int calls = 0;
    Ref* lastSender = nullptr;
};

NodeRGBA* face(const Size& size)
{
    NodeRGBA* node = NodeRGBA::create();
    node->setContentSize(size);
    return node;
}

class MenuItemTest : public engine::testing::HeadlessTest {
protected:
    // The image test loads a texture, so the cache is dropped after each test, before the base
    // fixture takes down what it set up.
    void TearDown() override
    {
        TextureCache::destroyInstance();
        HeadlessTest::TearDown();
    }
};

TEST_F(MenuItemTest, ActivationCallsTheTargetWithTheItemOnlyWhileEnabled)
{
    Owner owner;
    MenuItem* item = MenuItem::create(&owner, &Owner::pressed);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTarget(), &owner);
    item->activate();
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.lastSender, item);
    // A disabled item swallows activate silently: the count below stays at 1.
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(owner.calls, 1);

    int plain = 0;
    MenuItem* other = MenuItem::create([&plain](Ref*) { ++plain; });
    other->activate();
    EXPECT_EQ(plain, 1);
    MenuItem::create()->activate(); // nothing to call
}

TEST_F(MenuItemTest, ACallbackMayReplaceItselfWhileRunning)
{
    int first = 0;
    int second = 0;
    MenuItem* item = MenuItem::create();
    // Setting a new callback from inside the old one would destroy the closure that is still
    // executing, captures included, if activate ran it straight from the item's own storage. The
    // second activation must reach only the replacement.
    item->setCallback([&, item](Ref*) {
        ++first;
        item->setCallback([&second](Ref*) { ++second; });
    });
    item->activate();
    item->activate();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(MenuItemTest, RectIsTheUnscaledBoxAroundTheAnchor)
{
    MenuItem* item = MenuItem::create();
    item->setContentSize(Size(100.f, 40.f));
    item->setPosition(Vec2(10.f, 20.f));
    item->setScale(3.f);
    // With the default centre anchor the corner is 10 - 0.5 x 100 = -40 and 20 - 0.5 x 40 = 0. The
    // scale of 3 set above must not show up in the result.
    EXPECT_EQ(item->rect(), Rect(-40.f, 0.f, 100.f, 40.f));
    item->setAnchorPoint(Vec2(0.f, 1.f));
    // Anchor (0, 1) is the top left corner, so x stays 10 and y becomes 20 - 1 x 40 = -20.
    EXPECT_EQ(item->rect(), Rect(10.f, -20.f, 100.f, 40.f));
    item->setIgnoreAnchorPointForPosition(true);
    // With the anchor ignored, the position itself is the lower left corner.
    EXPECT_EQ(item->rect(), Rect(10.f, 20.f, 100.f, 40.f));
}

TEST_F(MenuItemTest, LabelItemZoomsWhilePressedAndComesBack)
{
    MenuItemLabel* item = MenuItemLabel::create(face(Size(80.f, 30.f)));
    ASSERT_NE(item, nullptr);
    scene()->addChild(item);
    EXPECT_EQ(item->getContentSize(), Size(80.f, 30.f));
    item->setScale(0.5f);
    item->selected();
    EXPECT_TRUE(item->isSelected());
    EXPECT_NE(item->getActionByTag(kZoomActionTag), nullptr);
    advance(0.2f);
    // The zoom multiplies the item's own scale by 1.2, so 0.5 becomes 0.6 rather than a fixed
    // size.
    EXPECT_FLOAT_EQ(item->getScale(), 0.6f);
    // Pressed again mid-zoom: the zoom restarts from the original scale, not the zoomed one.
    item->unselected();
    // This short step leaves the way back unfinished, with the scale still above 0.5. Taking that
    // value as the original would end the next zoom above 0.6.
    step(0.05f);
    item->selected();
    advance(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 0.6f);
    item->unselected();
    advance(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
    EXPECT_FALSE(item->isSelected());

    // Activation snaps back at once.
    item->selected();
    advance(0.2f);
    item->activate();
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
    EXPECT_EQ(item->getActionByTag(kZoomActionTag), nullptr);
}

TEST_F(MenuItemTest, LabelItemGreysItsFaceWhileDisabled)
{
    NodeRGBA* label = face(Size(10.f, 10.f));
    label->setColor(Color3B(10, 200, 30));
    MenuItemLabel* item = MenuItemLabel::create(label);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    // A new disabled colour repaints a face that is already grey, without another setEnabled call.
    item->setDisabledColor(Color3B(50, 50, 50));
    EXPECT_EQ(label->getColor(), Color3B(50, 50, 50));
    item->selected();
    EXPECT_FALSE(item->isSelected());
    item->setEnabled(true);
    // The colour from before disabling returns, even though the disabled colour changed in
    // between.
    EXPECT_EQ(label->getColor(), Color3B(10, 200, 30));
}

TEST_F(MenuItemTest, LabelItemRefitsWhenItsTextChanges)
{
    LabelTTF* label = LabelTTF::create("1", "Arial", 20.f);
    MenuItemLabel* item = MenuItemLabel::create(label);
    float narrow = item->getContentSize().width;
    // The text is set through the item, not the label, so that the item can take over the label's
    // new size along with it.
    item->setString("1000");
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_GT(item->getContentSize().width, narrow);
}

TEST_F(MenuItemTest, SpriteItemShowsTheFaceOfItsState)
{
    // The normal face has a size of its own, so the size check below tells which face the item
    // measured.
    NodeRGBA* normal = face(Size(60.f, 20.f));
    NodeRGBA* pressed = face(Size(10.f, 10.f));
    NodeRGBA* disabled = face(Size(10.f, 10.f));
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(60.f, 20.f));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0.f, 0.f));
    // Reads all three faces at once, so each comparison also proves that the other two are hidden.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Without the optional faces, the normal one stands in.
    NodeRGBA* only = face(Size(5.f, 5.f));
    MenuItemSprite* plain = MenuItemSprite::create(only, nullptr);
    plain->selected();
    EXPECT_TRUE(only->isVisible());
    plain->setEnabled(false);
    EXPECT_TRUE(only->isVisible());

    // The item is still disabled, so the pressed face is hidden here and must receive the opacity
    // all the same.
    item->setOpacity(100);
    EXPECT_EQ(pressed->getDisplayedOpacity(), 100);
    // The normal face is the one that is required: without it, create returns null.
    EXPECT_EQ(MenuItemSprite::create(nullptr, pressed), nullptr);
}

TEST_F(MenuItemTest, ImageItemIsSizedByItsNormalImage)
{
    const std::string picture = std::string(HOPLARK_TEST_DATA) + "/scene/labels/test_font.png";
    MenuItemImage* item = MenuItemImage::create(picture, picture);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(64.f, 32.f));
    EXPECT_NE(item->getSelectedImage(), nullptr);
    // A disabled image that was not given stays null; the getter does not return the normal one in
    // its place.
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(MenuItemImage::create("no_such_picture.png", picture), nullptr);
}

TEST_F(MenuItemTest, ToggleCyclesBeforeCallingBack)
{
    std::vector<std::size_t> seen;
    MenuItem* on = MenuItemLabel::create(face(Size(30.f, 10.f)));
    MenuItem* off = MenuItemLabel::create(face(Size(40.f, 10.f)));
    MenuItemToggle* toggle = nullptr;
    // The callback captures the toggle variable by reference because the pointer is assigned only
    // after create returns. It is read later, on activation.
    toggle = MenuItemToggle::create([&](Ref*) { seen.push_back(toggle->getSelectedIndex()); }, {on, off});
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    toggle->activate();
    toggle->activate();
    toggle->activate();
    // The toggle starts at index 0 and moves on before it calls back, so three activations report
    // 1, 0, 1 and leave off showing.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0, 1}));
    EXPECT_EQ(off->getParent(), toggle);
    // The item not showing is detached, so only one of the two is a child at a time.
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(toggle->getContentSize(), Size(40.f, 10.f));
    // Index 7 is out of range for two items and leaves the selection where it was.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    // Disabling reaches the detached item as well, not just the one on display.
    EXPECT_FALSE(on->isEnabled());
}

} // namespace
