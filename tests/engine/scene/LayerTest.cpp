/*
 * Checks how layers sign up for touch, key and accelerometer input and what they receive. A test
 * layer writes each callback into a journal shared by the layers of a test, so one comparison
 * covers both which layer was called and in what order. Enabling an input only takes effect on the
 * stage: entering the running scene registers the layer and leaving it unregisters it. Several
 * tests change the scene from inside a callback or take handlers away by hand, which exercises the
 * ownership of layers during dispatch.
 */
#include "engine/scene/Layer.h"
#include "engine/core/AccelerometerDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchHandler.h"
#include "tests/support/HeadlessDirector.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

// Records its input callbacks under its own name. The optional hooks let a test run code in the
// middle of a dispatch.
class InputLayer : public Layer {
public:
    static InputLayer* create(std::vector<std::string>* journal, const std::string& name)
    {
        // The layer is autoreleased, so it must be added to a parent or retained before the pool
        // is next emptied. The journal belongs to the caller and has to outlive the layer.
        auto* layer = createAutoreleased<InputLayer>();
        layer->mJournal = journal;
        layer->mName = name;
        return layer;
    }

    bool onTouchBegan(Touch*) override
    {
        // Noted before the hook runs, because the hook may remove this layer from the scene.
        note("began");
        if (onBegan) onBegan();
        // Claims the touch; in one-by-one mode onTouchEnded follows only for a claimed touch.
        return true;
    }
    void onTouchEnded(Touch*) override { note("ended"); }
    void onTouchesBegan(const TouchSet&) override
    {
        note("touchesBegan");
        if (onBegan) onBegan();
    }
    void keyBackClicked() override
    {
        note("back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { note("menu"); }
    void keyPressed(int keyCode) override { note("pressed " + std::to_string(keyCode)); }
    void keyReleased(int keyCode) override { note("released " + std::to_string(keyCode)); }
    void didAccelerate(const Acceleration& a) override
    {
        // Stores tenths as a whole number, so a reading of 0.3 is noted as "tilt 3".
        note("tilt " + std::to_string(static_cast<int>(a.x * 10)));
    }

    std::function<void()> onBegan;
    std::function<void()> onBack;

private:
    void note(const std::string& what) { mJournal->push_back(mName + " " + what); }
    std::vector<std::string>* mJournal = nullptr;
    std::string mName;
};

class LayerTest : public HeadlessTest {
protected:
    TouchDispatcher& touches() { return *director().getTouchDispatcher(); }
    KeypadDispatcher& keys() { return *director().getKeypadDispatcher(); }
    InputLayer* layer(const std::string& name) { return InputLayer::create(&journal, name); }
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(LayerTest, IsWindowSizedAndPlacedByItsCorner)
{
    // Set before the layer is created, because the layer takes its size from the window at that
    // moment.
    director().setWinSize(Size(1024.f, 600.f));
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Size(1024.f, 600.f));
    EXPECT_TRUE(l->isIgnoreAnchorPointForPosition());
    // Although an anchor point exists, it is ignored for placement, so the local origin falls on
    // the position itself.
    EXPECT_EQ(l->convertToWorldSpace(Vec2(0.f, 0.f)), Vec2(0.f, 0.f));
}

TEST_F(LayerTest, RegistersWithEveryDispatcherOnEnterAndLeavesOnExit)
{
    InputLayer* l = layer("l");
    l->setTouchEnabled(true);
    l->setKeypadEnabled(true);
    l->setAccelerometerEnabled(true);
    EXPECT_FALSE(touches().containsDelegate(l)); // not on the stage yet

    // The fixture's scene is already running, so adding the layer makes it enter and register at
    // once.
    scene()->addChild(l);
    EXPECT_TRUE(touches().containsDelegate(l));
    EXPECT_TRUE(keys().containsDelegate(l));
    EXPECT_TRUE(director().getAccelerometer()->containsDelegate(l));

    l->removeFromParent();
    EXPECT_FALSE(touches().containsDelegate(l));
    EXPECT_FALSE(keys().containsDelegate(l));
    EXPECT_FALSE(director().getAccelerometer()->hasDelegates());
}

TEST_F(LayerTest, EnablingOnTheStageRegistersAtOnceAndDisablingUnregisters)
{
    InputLayer* l = layer("l");
    scene()->addChild(l);
    EXPECT_FALSE(touches().containsDelegate(l));
    l->setTouchEnabled(true);
    l->setKeypadEnabled(true);
    EXPECT_TRUE(touches().containsDelegate(l));
    EXPECT_TRUE(keys().containsDelegate(l));
    l->setTouchEnabled(false);
    l->setKeypadEnabled(false);
    EXPECT_FALSE(touches().containsDelegate(l));
    EXPECT_FALSE(keys().containsDelegate(l));
    l->removeFromParent(); // exit with nothing enabled unregisters nothing twice
    EXPECT_TRUE(touches().getDelegates().empty());
}

TEST_F(LayerTest, TouchModeChoosesStandardOrTargetedRegistration)
{
    InputLayer* l = layer("l");
    l->setTouchEnabled(true);
    scene()->addChild(l);
    ASSERT_NE(touches().findHandler(l), nullptr);
    EXPECT_FALSE(touches().findHandler(l)->isTargeted());
    // In standard mode this leaves one entry, "l touchesBegan", since the test layer does not
    // override the matching end callback.
    tap(1.f, 1.f);

    l->setTouchMode(eTouchesOneByOne);
    l->setTouchPriority(-7);
    l->setSwallowsTouches(false);
    // Looked up again after the setters, as the change of mode turns the standard registration
    // into a targeted one.
    TouchHandler* handler = touches().findHandler(l);
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->isTargeted());
    EXPECT_EQ(handler->getPriority(), -7);
    EXPECT_FALSE(handler->isSwallowsTouches());
    tap(1.f, 1.f);
    EXPECT_EQ(journal, (Journal{"l touchesBegan", "l began", "l ended"}));
}

TEST_F(LayerTest, ParentLayerIsAskedBeforeItsChildAtEqualPriority)
{
    InputLayer* parent = layer("parent");
    InputLayer* child = layer("child");
    for (InputLayer* l : {parent, child}) {
        l->setTouchEnabled(true);
        l->setTouchMode(eTouchesOneByOne);
        // Without this the parent, which claims each touch, would keep it from the child.
        l->setSwallowsTouches(false);
    }
    parent->addChild(child);
    scene()->addChild(parent);
    // Both have the default priority, so the order comes from their place in the tree.
    touchBegin(1, 0.f, 0.f);
    EXPECT_EQ(journal, (Journal{"parent began", "child began"}));
}

TEST_F(LayerTest, LayerRemovingItselfFromItsParentWhileTouchedIsSafe)
{
    InputLayer* l = layer("l");
    l->setTouchEnabled(true);
    scene()->addChild(l);
    // Empties the autorelease pool, which would otherwise keep the layer alive and hide a
    // premature release.
    step(0.f); // the scene and the dispatcher are the only owners now
    // The lambda is stored in the layer it removes, so the dispatcher has to hold the layer until
    // the callback has returned.
    l->onBegan = [l] { l->removeFromParent(); };
    touchBegin(1, 0.f, 0.f);
    EXPECT_EQ(journal, (Journal{"l touchesBegan"}));
    EXPECT_TRUE(touches().getDelegates().empty());
}

TEST_F(LayerTest, BackKeyReachesTheLayersOfTheRunningScreenOnly)
{
    InputLayer* top = layer("top");
    top->setKeypadEnabled(true);
    InputLayer* deaf = layer("deaf"); // keypad not enabled
    scene()->addChild(deaf);
    scene()->addChild(top, 10);

    pressBack();
    pressMenu();
    keyPress(eKeyA);
    keyRelease(eKeyA);
    EXPECT_EQ(journal, (Journal{"top back", "top menu", "top pressed 65", "top released 65"}));

    journal.clear();
    Scene* next = Scene::create();
    director().replaceScene(next);
    // The new scene takes over on the next step; before that the old layers would still get the
    // key.
    step(0.f);
    pressBack();
    EXPECT_TRUE(journal.empty()); // the old screen has left
}

TEST_F(LayerTest, BackKeyHandlerMayReplaceTheSceneAndRemoveOtherLayers)
{
    InputLayer* first = layer("first");
    InputLayer* second = layer("second");
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    scene()->addChild(first);
    scene()->addChild(second);
    // Removes a layer that is still waiting for the same key press. The journal shows that it is
    // no longer called, and the count that only first stays registered.
    first->onBack = [&] { second->removeFromParent(); };
    pressBack();
    EXPECT_EQ(journal, (Journal{"first back"}));
    EXPECT_EQ(keys().getDelegateCount(), 1u);
}

TEST_F(LayerTest, AccelerometerReadingsReachEnabledLayers)
{
    InputLayer* l = layer("l");
    l->setAccelerometerEnabled(true);
    scene()->addChild(l);
    accelerate(0.3, 0.0, -1.0);
    // Takes effect at once, so the second reading leaves no entry.
    l->setAccelerometerEnabled(false);
    accelerate(0.5, 0.0, -1.0);
    EXPECT_EQ(journal, (Journal{"l tilt 3"}));
}

// What a modal pop-up does: take every registered touch handler of the screen away while it
// shows, and give back those that still exist when it closes.
TEST_F(LayerTest, TouchHandlersCanBeTakenAwayAndGivenBack)
{
    InputLayer* keeps = layer("keeps");
    InputLayer* goes = layer("goes");
    InputLayer* targetedOne = layer("targeted");
    targetedOne->setTouchMode(eTouchesOneByOne);
    targetedOne->setTouchPriority(5);
    targetedOne->setSwallowsTouches(false);
    for (InputLayer* l : {keeps, goes, targetedOne}) {
        l->setTouchEnabled(true);
        scene()->addChild(l);
    }
    Node* plain = Node::create(); // not a handler
    scene()->addChild(plain);

    std::vector<Node*> saved;
    // Removing delegates changes the dispatcher's list but not the scene's children, so the loop
    // over the children stays valid.
    for (Node* node : scene()->getChildren()) {
        auto* delegate = dynamic_cast<TouchDelegate*>(node);
        // Skips nodes that cannot take touches, such as plain, and those that could but are not
        // registered.
        if (!delegate || !touches().containsDelegate(delegate)) continue;
        // Retained before its registration is taken away, so the saved pointer stays valid even if
        // the node leaves the scene meanwhile.
        node->retain();
        saved.push_back(node);
        touches().removeDelegate(delegate);
    }
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(touches().getDelegates().empty());
    tap(1.f, 1.f);
    EXPECT_TRUE(journal.empty());

    goes->removeFromParent(); // destroyed meanwhile but for the pop-up's reference
    // Empties the autorelease pool, so that the count tested below no longer includes its
    // references.
    step(0.f);
    std::size_t skipped = 0;
    for (Node* node : saved) {
        // A count of 1 means that only the reference taken above is left, so the node is gone from
        // the scene and must not be registered again. Layers still on the stage have at least the
        // scene's reference too.
        if (node->getReferenceCount() < 2) {
            ++skipped;
        } else if (auto* l = dynamic_cast<Layer*>(node)) {
            // The layer registers with its own stored mode, priority and swallow setting, so none
            // of these had to be saved.
            l->registerWithTouchDispatcher();
        }
        // Balances the retain above. For goes this is the last reference and destroys it, so the
        // node must not be touched afterwards.
        node->release();
    }
    EXPECT_EQ(skipped, 1u);
    EXPECT_TRUE(touches().findHandler(targetedOne)->isTargeted());
    EXPECT_EQ(touches().findHandler(targetedOne)->getPriority(), 5);
    touchBegin(1, 1.f, 1.f);
    // The targeted layer is asked first, although it was added last and has priority 5. It doesn't
    // swallow the touch, so keeps still receives it.
    EXPECT_EQ(journal, (Journal{"targeted began", "keeps touchesBegan"}));
}
