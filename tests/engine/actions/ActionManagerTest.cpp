/*
 * Checks how running actions behave with their node: pausing, entering and leaving the scene,
 * tags, and the order of execution. The tests share the fixture's scene and node and advance time
 * by explicit steps. Most use a one-second move of 10 units, so that x divided by 10 tells how
 * much time the action has received. That makes lost or wrongly added time show directly as a
 * position.
 */
#include "engine/actions/Actions.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/ToggleVisibility.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ActionManagerTest : public ActionTest {};

} // namespace

TEST_F(ActionManagerTest, ActionsOfAPausedNodeDoNotAdvance)
{
    node()->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    step(0.5f);
    node()->pauseSchedulerAndActions();
    // A single one of these half-second steps would finish the move, so x staying at 5 shows that
    // no time gets through.
    step(0.5f, 4);
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-5f);
    node()->resumeSchedulerAndActions();
    // Paused time is not made up afterwards: 0.25 s more gives 7.5.
    step(0.25f);
    EXPECT_NEAR(node()->getPositionX(), 7.5f, 1e-5f);
}

TEST_F(ActionManagerTest, ANodePausedWithoutActionsKeepsNewActionsWaiting)
{
    // The run pauses its whole subtree; a node that had nothing running stays paused too.
    node()->pauseSchedulerAndActions();
    node()->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    step(0.5f);
    EXPECT_EQ(node()->getPositionX(), 0.f);
    node()->resumeSchedulerAndActions();
    step(0.5f);
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-5f);

    // Finishing its last action does not forget the pause either.
    node()->pauseSchedulerAndActions();
    node()->stopAction(node()->getActionByTag(kActionTagInvalid)); // nothing tagged: no-op
    // The first move is still half done here, so x stays at 5 only when the pause holds both it
    // and this new one.
    node()->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    step(0.5f);
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-5f);
}

TEST_F(ActionManagerTest, ANodeOutsideTheRunningSceneWaitsUntilItEnters)
{
    Node* loose = Node::create();
    // The action is accepted although the node is in no scene, but its time starts only on
    // entering. Of the two half-second steps just the second counts, which gives 5.
    loose->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    step(0.5f);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene()->addChild(loose);
    step(0.5f);
    EXPECT_NEAR(loose->getPositionX(), 5.f, 1e-5f);
}

// The child runs an endless turn and a sequence that removes it after 0.1 s. With cleanup nothing
// is left; without it the turn stays registered but stands still, as the node is outside the
// scene.
TEST_F(ActionManagerTest, RemoveSelfWithCleanupStopsTheNodesOtherActions)
{
    struct Case {
        bool cleanup;
        unsigned int actionsLeft;
    };
    for (const Case c : {Case{true, 0u}, Case{false, 1u}}) {
        Node* child = Node::create();
        // Removal drops the parent's reference, so the test holds its own to be able to look at
        // the child afterwards.
        child->retain();
        scene()->addChild(child);
        child->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
        child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(c.cleanup)));
        step(0.1f);
        EXPECT_EQ(child->getParent(), nullptr) << c.cleanup;
        EXPECT_EQ(child->numberOfRunningActions(), c.actionsLeft) << c.cleanup;
        const float rotation = child->getRotation();
        step(0.1f, 3);
        EXPECT_EQ(child->getRotation(), rotation) << "removed nodes do not turn, cleanup " << c.cleanup;
        // Without cleanup the endless turn is still registered, so it is stopped before the test
        // gives up its reference.
        child->stopAllActions();
        child->release();
    }
}

TEST_F(ActionManagerTest, VisibilityAndPlaceInstants)
{
    // Instants take no time, so they run in the frame in which the delay before them ends. At 0.05
    // s only Hide has run; at 0.1 s Place and the first toggle follow, making the node visible; at
    // 0.2 s the second toggle hides it and Show brings it back.
    node()->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Place::create(Vec2(7.f, 8.f)),
                                       ToggleVisibility::create(), DelayTime::create(0.1f),
                                       ToggleVisibility::create(), Show::create()));
    step(0.05f);
    EXPECT_FALSE(node()->isVisible());
    EXPECT_EQ(node()->getPosition(), Vec2(0.f, 0.f));
    step(0.05f);
    EXPECT_TRUE(node()->isVisible());
    EXPECT_EQ(node()->getPosition(), Vec2(7.f, 8.f));
    step(0.1f);
    EXPECT_TRUE(node()->isVisible()); // toggled off, then shown
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TaggedActionsCanBeFoundAndStopped)
{
    Action* move = MoveBy::create(1.f, Vec2(10.f, 0.f));
    move->setTag(7);
    node()->runAction(move);
    node()->runAction(RotateBy::create(1.f, 90.f));
    EXPECT_EQ(node()->getActionByTag(7), move);
    step(0.5f);
    // Stopping leaves the node where it is, so x stays at 5, while the untagged turn runs on to
    // its full 90 degrees.
    node()->stopActionByTag(7);
    EXPECT_EQ(node()->getActionByTag(7), nullptr);
    step(0.5f);
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-5f);
    EXPECT_NEAR(node()->getRotation(), 90.f, 1e-4f);
}

// The order goes by node first and by time of adding within a node. "d" is added after "c" but
// runs before it, because its node had its first action earlier. A step of zero seconds is enough
// to run instants.
TEST_F(ActionManagerTest, ActionsRunInTheOrderTheyWereAdded)
{
    std::string order;
    node()->runAction(CallFunc::create([&] { order += "a"; }));
    node()->runAction(CallFunc::create([&] { order += "b"; }));
    Node* other = Node::create();
    scene()->addChild(other);
    other->runAction(CallFunc::create([&] { order += "c"; }));
    node()->runAction(CallFunc::create([&] { order += "d"; }));
    step(0.f);
    EXPECT_EQ(order, "abdc");
}
