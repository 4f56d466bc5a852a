/*
 * Sends back, menu and plain key events through the keypad dispatcher and compares a shared
 * journal with the expected order of calls. The harder cases change the registrations from inside
 * a callback: a removal counts at once, an addition waits for the next event, and a delegate stays
 * alive until the dispatch that removed it is over.
 */
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/KeyCode.h"
#include "tests/support/HeadlessDirector.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

// Writes each call into the journal. The onBack hook runs after the entry is made, so the journal
// shows the call even when the hook removes its own delegate.
class Keys : public Ref, public KeypadDelegate {
public:
    Keys(std::string name, std::vector<std::string>* journal, bool* destroyed = nullptr)
        : mName(std::move(name)), mJournal(journal), mDestroyed(destroyed)
    {}
    ~Keys() override
    {
        // Tells a test when the object goes; the pointer is null for those that don't ask.
        if (mDestroyed) *mDestroyed = true;
    }
    void keyBackClicked() override
    {
        mJournal->push_back(mName + " back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { mJournal->push_back(mName + " menu"); }
    void keyPressed(int code) override { mJournal->push_back(mName + " down " + std::to_string(code)); }
    void keyReleased(int code) override { mJournal->push_back(mName + " up " + std::to_string(code)); }
    std::function<void()> onBack;

private:
    std::string mName;
    std::vector<std::string>* mJournal;
    bool* mDestroyed;
};

class KeypadDispatcherTest : public HeadlessTest {
protected:
    KeypadDispatcher& keys() { return *director().getKeypadDispatcher(); }
    Keys* added(const std::string& name)
    {
        auto* k = new Keys(name, &journal);
        // The pool takes over the reference from new, so callers have nothing to release.
        k->autorelease();
        keys().addDelegate(k);
        return k;
    }
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(KeypadDispatcherTest, EveryKindOfKeyReachesEveryDelegateInOrder)
{
    added("a");
    added("b");
    EXPECT_TRUE(keys().dispatchBackClicked());
    keys().dispatchMenuClicked();
    keys().dispatchKeyPressed(eKeySpace);
    keys().dispatchKeyReleased(eKeyLeft);
    EXPECT_EQ(journal, (Journal{"a back", "b back", "a menu", "b menu", "a down 32", "b down 32",
                                "a up " + std::to_string(eKeyLeft), "b up " + std::to_string(eKeyLeft)}));
}

TEST_F(KeypadDispatcherTest, ReportsWhenNobodyListensAndWhenDispatchIsOff)
{
    EXPECT_FALSE(keys().dispatchBackClicked());
    added("a");
    keys().setDispatchEvents(false);
    // A delegate is registered here, so the false comes from the switch and not from an empty
    // list.
    EXPECT_FALSE(keys().dispatchBackClicked());
    EXPECT_TRUE(journal.empty());
}

TEST_F(KeypadDispatcherTest, DelegatesRemovedOrAddedDuringDispatch)
{
    Keys* a = added("a");
    Keys* b = added("b");
    added("c");
    Keys* late = new Keys("late", &journal);
    late->autorelease();
    // Runs in the middle of the back event. b loses its turn, c still gets its own, and late first
    // hears the menu event, which leaves c and late registered.
    a->onBack = [&] {
        keys().removeDelegate(b);
        keys().removeDelegate(a);
        keys().addDelegate(late);
        EXPECT_TRUE(keys().containsDelegate(late));
        EXPECT_FALSE(keys().containsDelegate(a));
    };
    keys().dispatchBackClicked();
    keys().dispatchMenuClicked();
    EXPECT_EQ(journal, (Journal{"a back", "c back", "c menu", "late menu"}));
    EXPECT_EQ(keys().getDelegateCount(), 2u);
}

TEST_F(KeypadDispatcherTest, DelegateOwnedOnlyByTheDispatcherOutlivesItsOwnRemoval)
{
    bool destroyed = false;
    auto* k = new Keys("k", &journal, &destroyed);
    keys().addDelegate(k);
    // Gives up the reference from new, leaving the dispatcher as the only owner.
    k->release();
    k->onBack = [&] {
        keys().removeDelegate(k);
        EXPECT_FALSE(destroyed);
    };
    // The removal happens while onBack, a member of k, is still running. Deleting k there would
    // destroy the function under execution, so the flag may change only once the dispatch returns.
    keys().dispatchBackClicked();
    EXPECT_TRUE(destroyed);
    keys().dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"k back"}));
}
