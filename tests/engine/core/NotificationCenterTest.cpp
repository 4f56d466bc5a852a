/*
 * Posts named notifications and checks which observers hear them and in what order. An observer is
 * identified by its target and name, and may be limited to one sender object. Observers come and
 * go during a post as well: one removed before its turn is skipped, and one added then waits for
 * the next post.
 */
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

// Keeps the posted pointers as they come, null included, without retaining them.
class Listener : public Node {
public:
    static Listener* create() { return createAutoreleased<Listener>(); }
    void heard(Ref* object) { objects.push_back(object); }
    std::vector<Ref*> objects;
};

class NotificationCenterTest : public HeadlessTest {
protected:
    NotificationCenter& center() { return *director().getNotificationCenter(); }
    std::vector<std::string> journal;
    // An observer that writes its name into the journal.
    void observe(const void* target, const std::string& tag, const std::string& name, Ref* object = nullptr)
    {
        // The tag is copied into the callback because the callback outlives this call. The posted
        // object is ignored, as the journal records who heard and not what.
        center().addObserver(
            target, [this, tag](Ref*) { journal.push_back(tag); }, name, object);
    }
};

using Journal = std::vector<std::string>;

// Only the addresses matter: they stand in for targets, and no observer reads the ints.
int gTargets[8];

} // namespace

TEST_F(NotificationCenterTest, EventNamesAreTheSystemOnes)
{
    EXPECT_STREQ(kEventComeToBackground, "event_come_to_background");
    EXPECT_STREQ(kEventComeToForeground, "event_come_to_foreground");
}

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInOrderOfRegistration)
{
    // b listens to the other name, and the fourth call repeats the target and name of the first,
    // so one post gives a and c.
    observe(&gTargets[0], "a", kEventComeToBackground);
    observe(&gTargets[1], "b", kEventComeToForeground);
    observe(&gTargets[2], "c", kEventComeToBackground);
    observe(&gTargets[0], "a-again", kEventComeToBackground); // same target and name: ignored
    center().postNotification(kEventComeToBackground);
    EXPECT_EQ(journal, (Journal{"a", "c"}));
}

TEST_F(NotificationCenterTest, MemberFunctionObserverGetsThePostedObject)
{
    Listener* listener = Listener::create();
    Node* sender = Node::create();
    center().addObserver(listener, &Listener::heard, "ping");
    center().postNotification("ping", sender);
    // A post without a sender hands the observer a null pointer, which it has to expect.
    center().postNotification("ping");
    EXPECT_EQ(listener->objects, (std::vector<Ref*>{sender, nullptr}));
}

TEST_F(NotificationCenterTest, ObserverOfAnObjectHearsOnlyThatObjectOrNone)
{
    Node* mine = Node::create();
    Node* other = Node::create();
    // The filter lets through its own object and a post without one. The post from other reaches
    // "any" alone; the next two reach both.
    observe(&gTargets[0], "filtered", "ping", mine);
    observe(&gTargets[1], "any", "ping");
    center().postNotification("ping", other);
    center().postNotification("ping", mine);
    center().postNotification("ping");
    EXPECT_EQ(journal, (Journal{"any", "filtered", "any", "filtered", "any"}));
}

TEST_F(NotificationCenterTest, ObserversAddedOrRemovedDuringAPost)
{
    // a removes b (later in the list) and itself, and adds d; c still hears this post,
    // d hears only the next one.
    center().addObserver(
        &gTargets[0],
        [&](Ref*) {
            journal.push_back("a");
            center().removeObserver(&gTargets[1], "ping");
            center().removeObserver(&gTargets[0], "ping");
            observe(&gTargets[3], "d", "ping");
        },
        "ping");
    // b and c are registered behind a, so a's callback runs before either has had its turn.
    observe(&gTargets[1], "b", "ping");
    observe(&gTargets[2], "c", "ping");
    center().postNotification("ping");
    EXPECT_EQ(journal, (Journal{"a", "c"}));
    journal.clear();
    // Both a and b are gone by now, and d follows c because it was registered later.
    center().postNotification("ping");
    EXPECT_EQ(journal, (Journal{"c", "d"}));
}

TEST_F(NotificationCenterTest, ObserverRemovingEverythingOfItsTargetDuringAPost)
{
    center().addObserver(
        &gTargets[0],
        [&](Ref*) {
            journal.push_back("first");
            // Two, as the target has one observer for "ping" and one for "pong" and the third
            // registration was refused. The callback runs on after its own observer has been
            // removed.
            EXPECT_EQ(center().removeAllObservers(&gTargets[0]), 2u);
        },
        "ping");
    observe(&gTargets[0], "second", "pong");
    observe(&gTargets[0], "never", "ping"); // ignored: the same target and name
    center().postNotification("ping");
    // Nobody is left to hear this, so the journal keeps its single entry.
    center().postNotification("pong");
    EXPECT_EQ(journal, (Journal{"first"}));
    EXPECT_EQ(center().getObserverCount(), 0u);
}

TEST_F(NotificationCenterTest, DirectorResetForgetsEveryObserver)
{
    observe(&gTargets[0], "a", "ping");
    director().reset();
    center().postNotification("ping");
    EXPECT_TRUE(journal.empty());
}
