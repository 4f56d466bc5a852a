#include "Classes/kit/MoveByY.h"
#include "Classes/kit/RemoveNode.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessDirector.h"

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

class ActionsTest : public HeadlessTest {};

} // namespace

TEST_F(ActionsTest, MoveByYMovesOnlyVerticallyFromTheStartY)
{
    Node* label = Node::create();
    label->setPosition(Vec2(100.f, 20.f));
    scene()->addChild(label);
    label->runAction(MoveByY::create(1.f, Vec2(500.f, 80.f)));

    const struct {
        float x; // where the layer's scrolling puts the label before the frame
        float y; // where the action leaves it
    } frames[] = {{90.f, 40.f}, {80.f, 60.f}, {70.f, 80.f}, {60.f, 100.f}, {50.f, 100.f}};
    for (const auto& f : frames) {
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
    step(0.55f);
    EXPECT_FLOAT_EQ(a->getPositionY(), 40.f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 140.f);
}

TEST_F(ActionsTest, ASavedAnimalsLabelRisesFadesAndIsRemoved)
{
    Sprite* label = Sprite::create();
    label->setPosition(Vec2(10.f, 10.f));
    scene()->addChild(label);
    label->retain();
    label->runAction(Sequence::create(EaseSineOut::create(MoveByY::create(0.55f, Vec2(0.f, 50.f))),
                                      FadeOut::create(0.1f), RemoveNode::create(true)));
    step(0.55f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 60.f);
    EXPECT_EQ(label->getParent(), scene());
    step(0.05f);
    EXPECT_LT(label->getOpacity(), 255);
    step(0.05f, 2);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
}

TEST_F(ActionsTest, RemoveNodeRemovesTheChildrenAndThenTheTarget)
{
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
        node->retain();
        child->retain();
        grandChild->retain();
        child->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveNode::create(c.cleanup)));

        step(0.05f);
        EXPECT_EQ(node->getParent(), scene());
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
    EXPECT_FALSE(RemoveNode::create()->isCleanup());
    EXPECT_FALSE(RemoveNode::create(false)->isCleanup());
    EXPECT_TRUE(RemoveNode::create(true)->isCleanup());
    EXPECT_TRUE(RemoveNode::create(true)->clone()->isCleanup());
}
