/*
 * Checks that callback actions call the right function at the right moment and that the objects
 * involved live long enough. Listener is a node that records its calls, so it can serve both as a
 * reference-counted target and as the evidence. The tests place callbacks in sequences with
 * delays, advance the clock and read the records. The later ones let a callback stop its own
 * actions or remove its own node while the sequence is still being run.
 */
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncND.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class Listener : public Node {
public:
    static Listener* create() { return createAutoreleased<Listener>(); }
    ~Listener() override
    {
        // Tests that don't care about the listener's lifetime leave the pointer null.
        if (destroyed) *destroyed = true;
    }
    // The flag lives outside the listener because it is read after the listener has gone. It must
    // outlive the listener.
    bool* destroyed = nullptr;
    void onDone() { ++calls; }
    void onDoneWith(Node* sender) { senders.push_back(sender); }
    void onDoneWithData(Node* sender, void* data)
    {
        senders.push_back(sender);
        received = data;
    }
    int calls = 0;
    std::vector<Node*> senders;
    void* received = nullptr;
};

class CallFuncTest : public ActionTest {};

} // namespace

TEST_F(CallFuncTest, MemberCallbacksReachTheirTargetWithNodeAndData)
{
    Listener* listener = Listener::create();
    scene()->addChild(listener);
    int payload = 7;
    // The first callback runs as soon as the sequence starts. The other two wait for the delay and
    // then both run in the step that reaches 0.1 s.
    node()->runAction(Sequence::create(CallFunc::create(listener, &Listener::onDone), DelayTime::create(0.1f),
                                       CallFuncN::create(listener, &Listener::onDoneWith),
                                       CallFuncND::create(listener, &Listener::onDoneWithData, &payload)));
    step(0.05f);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(listener->senders.empty());
    step(0.05f);
    EXPECT_EQ(listener->calls, 1);
    // One entry comes from each of the two later callbacks, and both name the node that runs the
    // action, not the listener.
    EXPECT_EQ(listener->senders, (std::vector<Node*>{node(), node()}));
    EXPECT_EQ(listener->received, &payload);
}

TEST_F(CallFuncTest, FunctionFormsGetTheNode)
{
    Node* seen = nullptr;
    void* data = nullptr;
    int token = 0;
    // The lambdas write to locals by reference, so the step must run them before the test returns.
    node()->runAction(Sequence::create(CallFuncN::create([&](Node* n) { seen = n; }),
                                       CallFuncND::create([&](Node*, void* d) { data = d; }, &token)));
    step(0.f);
    EXPECT_EQ(seen, node());
    EXPECT_EQ(data, &token);
}

TEST_F(CallFuncTest, TheTargetIsRetainedWhileTheActionExists)
{
    bool destroyed = false;
    Listener* listener = Listener::create();
    listener->destroyed = &destroyed;
    listener->retain();
    step(0.f); // drain the pool: only our reference is left
    ASSERT_EQ(listener->getReferenceCount(), 1u);

    CallFunc* call = CallFunc::create(listener, &Listener::onDone);
    // One reference is the test's own, the other was taken by the action when it was created.
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    node()->runAction(Sequence::create(DelayTime::create(0.5f), call));
    listener->release(); // the action is now the only owner
    step(0.25f);
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    int calls = 0;
    // This copies the count out while the listener still exists. After the next step the listener
    // pointer dangles, so the test can't read calls from it directly.
    node()->runAction(CallFunc::create([&] { calls = listener->calls; })); // runs after the sequence
    step(0.25f);
    EXPECT_EQ(calls, 1);    // called while alive
    EXPECT_TRUE(destroyed); // released with the finished action
}

TEST_F(CallFuncTest, CopiesShareTheFunctionAndRetainTheTargetToo)
{
    Listener* listener = Listener::create();
    CallFunc* call = CallFunc::create(listener, &Listener::onDone);
    CallFunc* copy = call->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRetainedTarget(), listener);
    // One reference comes from creation and is still waiting in the pool, as no step has run yet.
    // The action and its copy hold one each.
    EXPECT_EQ(listener->getReferenceCount(), 3u);
    // The step below drains the pool and finishes the copy, so without the scene's reference the
    // listener could be gone before its calls are read.
    scene()->addChild(listener); // outlives the actions
    node()->runAction(copy);
    step(0.f);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(CallFuncTest, AnEmptyFunctionIsRefused)
{
    // Calling an empty std::function throws, so create returns null at once and the failure
    // doesn't surface later in a running sequence.
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>()), nullptr);
    EXPECT_EQ(CallFuncND::create(std::function<void(Node*, void*)>(), nullptr), nullptr);
}

TEST_F(CallFuncTest, ACallbackMayStopAllActionsAndRunNewOnes)
{
    int later = 0;
    int replacement = 0;
    node()->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                           // This stops the very sequence that is calling the
                                           // lambda. The lambda still uses its captures on the
                                           // next line, so the action has to stay alive until the
                                           // callback returns.
                                           node()->stopAllActions();
                                           node()->runAction(CallFunc::create([&] { ++replacement; }));
                                       }),
                                       DelayTime::create(0.1f), CallFunc::create([&] { ++later; })));
    node()->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++later; })));
    step(0.1f);
    // The clock reaches 0.6 s, well past 0.2 and 0.3, when the two stopped sequences would have
    // raised later.
    step(0.1f, 5);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(replacement, 1);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(CallFuncTest, ACallbackMayRemoveAndReleaseItsOwnNode)
{
    Node* doomed = Node::create();
    scene()->addChild(doomed);
    int calls = 0;
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                           ++calls;
                                           // After this the node may have no owner but the running
                                           // action. The test therefore doesn't touch doomed again
                                           // and judges by its counter and the scene's child
                                           // count.
                                           n->removeFromParentAndCleanup(true);
                                       }),
                                       CallFunc::create([&] { ++calls; })));
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(calls, 2); // the rest of that frame's sequence still ran, safely
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}
