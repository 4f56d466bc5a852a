#include "engine/scene/Node.h"
#include "tests/support/HeadlessDirector.h"

using namespace engine;

namespace {

// Removes its sibling from inside a life-cycle hook.
class SiblingRemover : public Node {
public:
    static SiblingRemover* create() { return createAutoreleased<SiblingRemover>(); }
    Node* victim = nullptr;
    bool onEnterRemoves = true;
    void onEnter() override
    {
        Node::onEnter();
        if (onEnterRemoves && victim) victim->removeFromParent();
    }
    void onExit() override
    {
        if (!onEnterRemoves && victim) victim->removeFromParent();
        Node::onExit();
    }
};

class NodeHierarchyHooksTest : public engine::testing::HeadlessTest {};

} // namespace

// The parent held the only reference to the sibling; the hooks must neither touch it after
// it went nor call its hooks once it is no longer a child.
TEST_F(NodeHierarchyHooksTest, AHookMayRemoveASiblingTheParentAloneHeld)
{
    for (bool duringEnter : {true, false}) {
        SCOPED_TRACE(duringEnter ? "enter" : "exit");
        auto* parent = Node::create();
        auto* remover = SiblingRemover::create();
        auto* victim = Node::create();
        remover->victim = victim;
        remover->onEnterRemoves = duringEnter;
        parent->addChild(remover);
        parent->addChild(victim);
        scene()->addChild(parent);
        if (duringEnter) {
            EXPECT_EQ(parent->getChildrenCount(), 1u);
        }
        parent->removeFromParent();
        step(0.f);
    }
}
