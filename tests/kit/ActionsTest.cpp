/*
 * Steps game actions frame by frame and compares what they leave behind: the run's speed, a node's
 * height or the node tree. The speed tests drive their action by hand on a bare run scene, whose
 * registered probe records each speed passed on. Where an action moves or removes nodes, they hang
 * under the headless scene and the fixture's step advances them. Elapsed time adds up over the
 * steps, so their order and lengths decide each expected value.
 */
#include "Classes/kit/GameSpeedTo.h"
#include "Classes/kit/MoveByY.h"
#include "Classes/kit/RemoveNode.h"

#include "Classes/run/GameScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;
using engine::testing::LogCapture;

namespace {

class ActionsTest : public HeadlessTest {};

// A runner that writes down the speeds the run hands it.
class SpeedProbe : public PlayerInterface {
public:
    std::vector<float> speeds;

    void updateSpeed(float speed) override { speeds.push_back(speed); }
    // Plain answers for the rest of the interface; the tests here look at the recorded speeds
    // alone.
    void clearGameInterface() override {}
    void escapeToShelter(Shelter*) override {}
    void clearCurrentShelter(Shelter*) override {}
    bool isInCage() override { return false; }
    void idleAnimation() override {}
    void runningAnimation() override {}
    int getAnimalType() override { return eAnimalPig; }
};

// A bare run scene (not set up, not on stage) at a given speed, with one registered runner.
class GameSpeedToTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        mRun = new GameScene(false, 0);
        mRun->registerPlayer(&mRunner);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the run is released before the base fixture is torn down.
        mRun->release();
        HeadlessTest::TearDown();
    }

    GameScene* mRun = nullptr;
    // Registered with the run by address, so it must outlive the run; as a fixture member it is
    // destroyed after TearDown has released the run.
    SpeedProbe mRunner;
};

} // namespace

TEST_F(GameSpeedToTest, EasesLinearlyFromTheSpeedAtItsStartToTheTarget)
{
    // The speed after t seconds is from + (to - from) * t / duration, and the first step already
    // counts in full. From 200 to 320 in 3 s, a step of 1.5 s gives 260. From 544 to 320, each
    // second takes off 224 / 3, so the first frame ends at 469.33. Time beyond the duration is cut
    // off at the target.
    const struct {
        float from, to, duration;
        std::vector<float> steps;  // frame times
        std::vector<float> speeds; // the speed after each frame
    } cases[] = {
        {200.f, 320.f, 3.f, {1.5f, 1.5f}, {260.f, 320.f}},
        {200.f, 320.f, 3.f, {0.75f, 0.75f, 0.75f, 0.75f, 1.f}, {230.f, 260.f, 290.f, 320.f, 320.f}},
        {544.f, 320.f, 3.f, {1.f, 1.f, 1.f}, {469.33333f, 394.66667f, 320.f}}, // end of a bull ride
        {480.f, 320.f, 3.f, {4.f}, {320.f}},                                   // a long frame ends it
        {320.f, 320.f, 3.f, {1.f, 2.f}, {320.f, 320.f}},
        {0.1f, 0.3f, 1.f, {0.5f, 0.5f}, {0.2f, 0.3f}},
    };
    for (const auto& c : cases) {
        mRun->setGameSpeed(c.from);
        mRunner.speeds.clear();
        GameSpeedTo* action = GameSpeedTo::create(c.duration, c.to);
        // The run is not on stage, so the test starts and steps the action itself.
        action->startWithTarget(mRun);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            action->step(c.steps[i]);
            EXPECT_FLOAT_EQ(mRun->getGameSpeed(), c.speeds[i]) << c.from << " -> " << c.to << ", frame " << i;
        }
        EXPECT_TRUE(action->isDone()) << c.from << " -> " << c.to;
        // Compared without the tolerance used for the frames above, so a last frame that is a
        // rounding error away from the target fails.
        EXPECT_EQ(mRun->getGameSpeed(), c.to) << "exactly the target at the end";
        // Each frame handed its speed on to the runners.
        ASSERT_EQ(mRunner.speeds.size(), c.steps.size());
        EXPECT_EQ(mRunner.speeds.back(), c.to);
    }
}

// The two first steps use up the 5 s delay, and the speed is changed to 500 in between. Half of
// the 3 s ease then gives 500 - 180 / 2 = 410; a start speed read when the sequence began would
// have given 400.
TEST_F(GameSpeedToTest, TheStartSpeedIsReadWhenTheActionStartsInsideASequence)
{
    mRun->setGameSpeed(480.f);
    bool ended = false;
    auto* boost = Sequence::create(DelayTime::create(5.f), GameSpeedTo::create(3.f, 320.f),
                                   CallFunc::create([&ended] { ended = true; }));
    boost->startWithTarget(mRun);
    boost->step(2.f);
    mRun->setGameSpeed(500.f); // something else changed the speed during the delay
    boost->step(3.f);
    boost->step(1.5f);
    EXPECT_FLOAT_EQ(mRun->getGameSpeed(), 410.f);
    EXPECT_FALSE(ended);
    boost->step(1.5f);
    EXPECT_EQ(mRun->getGameSpeed(), 320.f);
    EXPECT_TRUE(ended);
}

TEST_F(GameSpeedToTest, OnAnotherNodeItDoesNothing)
{
    LogCapture log;
    Node* node = Node::create();
    GameSpeedTo* action = GameSpeedTo::create(1.f, 100.f);
    action->startWithTarget(node);
    // The two half-second steps fill the duration, so the action finishes normally although it has
    // no run to change.
    action->step(0.5f);
    action->step(0.5f);
    EXPECT_TRUE(action->isDone());
    EXPECT_TRUE(log.contains("GameSpeedTo: the target is not the run scene"));

    // Without a target at all, a step is harmless too.
    GameSpeedTo* loose = GameSpeedTo::create(1.f, 100.f);
    // Calls update directly, with no startWithTarget before it, so the action has no target. The
    // fixture's run must still have its base speed and its runner must have heard nothing.
    loose->update(0.5f);
    EXPECT_EQ(mRun->getGameSpeed(), GameScene::kBaseSpeed);
    EXPECT_TRUE(mRunner.speeds.empty());
}

TEST_F(GameSpeedToTest, ACopyKeepsDurationAndTarget)
{
    GameSpeedTo* copy = GameSpeedTo::create(3.f, 320.f)->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 3.f);
    EXPECT_FLOAT_EQ(copy->getTargetSpeed(), 320.f);
}

TEST_F(ActionsTest, MoveByYMovesOnlyVerticallyFromTheStartY)
{
    Node* label = Node::create();
    label->setPosition(Vec2(100.f, 20.f));
    scene()->addChild(label);
    // The x offset of 500 must have no effect. The y offset of 80 over 1 s adds 20 per quarter
    // second: 20 becomes 40, 60, 80 and 100, and the fifth frame stays at 100 because the action
    // is over.
    label->runAction(MoveByY::create(1.f, Vec2(500.f, 80.f)));

    const struct {
        float x; // where the layer's scrolling puts the label before the frame
        float y; // where the action leaves it
    } frames[] = {{90.f, 40.f}, {80.f, 60.f}, {70.f, 80.f}, {60.f, 100.f}, {50.f, 100.f}};
    for (const auto& f : frames) {
        // Moves x between frames as scrolling would; an action that wrote back a remembered x
        // would undo this.
        label->setPositionX(f.x);
        step(0.25f);
        EXPECT_FLOAT_EQ(label->getPositionX(), f.x);
        EXPECT_FLOAT_EQ(label->getPositionY(), f.y) << "x " << f.x;
    }
}

TEST_F(ActionsTest, MoveByYCopiesKeepDurationAndOffset)
{
    MoveByY* move = MoveByY::create(0.55f, Vec2(3.f, 40.f));
    MoveByY* copy = move->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.55f);
    EXPECT_FLOAT_EQ(copy->getPositionDelta().x, 3.f);
    EXPECT_FLOAT_EQ(copy->getPositionDelta().y, 40.f);
    // Reversing gives a new action with the opposite offset and leaves the original as it was,
    // which still rises by 40 below.
    MoveByY* back = move->reverse();
    EXPECT_FLOAT_EQ(back->getPositionDelta().y, -40.f);

    // A copy runs on its own node from that node's start.
    Node* a = Node::create();
    Node* b = Node::create();
    b->setPosition(Vec2(0.f, 100.f));
    scene()->addChild(a);
    scene()->addChild(b);
    a->runAction(move);
    b->runAction(copy);
    // One step covers the whole duration: a goes from 0 to 40 and b from 100 to 140, so the
    // original and its copy keep separate starts.
    step(0.55f);
    EXPECT_FLOAT_EQ(a->getPositionY(), 40.f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 140.f);
}

TEST_F(ActionsTest, ASavedAnimalsLabelRisesFadesAndIsRemoved)
{
    Sprite* label = Sprite::create();
    label->setPosition(Vec2(10.f, 10.f));
    scene()->addChild(label);
    // Keeps the label alive past its removal, since its opacity and parent are read afterwards.
    label->retain();
    label->runAction(Sequence::create(EaseSineOut::create(MoveByY::create(0.55f, Vec2(0.f, 50.f))),
                                      FadeOut::create(0.1f), RemoveNode::create(true)));
    // Ends the rise exactly, 10 + 50 = 60, with the fade still to come, so the label must still be
    // in the scene.
    step(0.55f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 60.f);
    EXPECT_EQ(label->getParent(), scene());
    step(0.05f);
    EXPECT_LT(label->getOpacity(), 255);
    // Covers the remaining half of the fade and gives the removal that follows it time to run.
    step(0.05f, 2);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
}

TEST_F(ActionsTest, RemoveNodeRemovesTheChildrenAndThenTheTarget)
{
    // With cleanup the child's running action is stopped as it is detached; without it, that one
    // action stays with the child.
    const struct {
        bool cleanup;
        unsigned int childActionsLeft;
    } cases[] = {{true, 0u}, {false, 1u}};
    for (const auto& c : cases) {
        Node* node = Node::create();
        Node* child = Node::create();
        Node* grandChild = Node::create();
        node->addChild(child);
        child->addChild(grandChild);
        scene()->addChild(node);
        // The three nodes are examined after they have left the scene, so the test holds its own
        // references until the end of the case.
        node->retain();
        child->retain();
        grandChild->retain();
        // An endless action cannot finish by itself, so a count of 0 later can come only from the
        // cleanup.
        child->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveNode::create(c.cleanup)));

        step(0.05f);
        EXPECT_EQ(node->getParent(), scene());
        // Completes the 0.1 s delay; the removal takes no time and must happen in this same frame.
        step(0.05f);
        EXPECT_EQ(node->getChildrenCount(), 0u) << c.cleanup;
        EXPECT_EQ(child->getParent(), nullptr) << c.cleanup;
        // The child keeps its own children.
        EXPECT_EQ(grandChild->getParent(), child) << c.cleanup;
        EXPECT_EQ(child->numberOfRunningActions(), c.childActionsLeft) << c.cleanup;
        EXPECT_EQ(node->getParent(), nullptr) << c.cleanup;
        node->release();
        child->release();
        grandChild->release();
    }
}

TEST_F(ActionsTest, RemoveNodeKeepsItsCleanupFlag)
{
    // Without an argument the flag is off, and a clone must carry it over, or a copied sequence
    // would leave actions running on the removed children.
    EXPECT_FALSE(RemoveNode::create()->isCleanup());
    EXPECT_FALSE(RemoveNode::create(false)->isCleanup());
    EXPECT_TRUE(RemoveNode::create(true)->isCleanup());
    EXPECT_TRUE(RemoveNode::create(true)->clone()->isCleanup());
}
