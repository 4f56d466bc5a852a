/*
 * Drives the director frame by frame without a window and checks how scenes take turns, with and
 * without transitions. Recording scenes write their life-cycle hooks into one journal, so a test
 * can compare the exact order across several scenes. A scene change asked for through the director
 * takes effect in a following frame, which is why the tests step before they look. Other tests
 * check that objects are freed, that input is held back during a transition, and what the fades
 * and slides show at given times.
 */
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"
#include "tests/support/HeadlessDirector.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

using Journal = std::vector<std::string>;

// Writes each life-cycle hook it gets into a shared journal as "<name>.<hook>".
class RecordingScene : public Scene {
public:
    // The journal and the optional flag are kept as plain pointers, so both must outlive the
    // scene. The result is autoreleased, so it has to be handed to an owner such as the director
    // to stay alive.
    static RecordingScene* create(const std::string& name, Journal* journal, bool* destroyed = nullptr)
    {
        auto* scene = createAutoreleased<RecordingScene>();
        scene->mName = name;
        scene->mJournal = journal;
        scene->mDestroyed = destroyed;
        return scene;
    }
    ~RecordingScene() override
    {
        // The flag lets a test see the destruction without touching a scene that may be gone.
        if (mDestroyed) *mDestroyed = true;
    }
    void onEnter() override
    {
        // Noted before the base call, here and in the other hooks, so this scene's entry comes
        // ahead of whatever the base class sets off.
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override
    {
        note("cleanup");
        Scene::cleanup();
    }

private:
    void note(const char* hook) { mJournal->push_back(mName + "." + hook); }
    std::string mName;
    Journal* mJournal = nullptr;
    bool* mDestroyed = nullptr;
};

// Scenes from make and start share the one journal, and take empties it between phases, so each
// comparison sees just the hooks of its own phase.
class TransitionTest : public HeadlessTest {
protected:
    RecordingScene* make(const std::string& name, bool* destroyed = nullptr)
    {
        return RecordingScene::create(name, &journal, destroyed);
    }
    // Runs `name` as the first scene and forgets its hooks.
    RecordingScene* start(const std::string& name, bool* destroyed = nullptr)
    {
        RecordingScene* s = make(name, destroyed);
        director().runWithScene(s);
        // The scene enters during a frame, and a frame of zero length is enough. The journal is
        // cleared after it, so the first scene's enter hooks stay out of the expectations.
        step(0.f);
        journal.clear();
        return s;
    }
    // Frames of 0.1 s until `seconds` have passed.
    void run(float seconds) { advance(seconds, 0.1f); }
    // The hooks noted since the last call.
    Journal take()
    {
        Journal taken;
        // Swapping with an empty vector returns the notes and clears the journal in one step.
        taken.swap(journal);
        return taken;
    }

    Journal journal;
};

} // namespace

// ---------------------------------------------------------------- hook order

TEST_F(TransitionTest, ReplaceWithoutTransitionLeavesThenEnters)
{
    bool aDestroyed = false;
    start("A", &aDestroyed);
    director().replaceScene(make("B"));
    EXPECT_TRUE(take().empty()); // takes effect in the next frame
    step(0.f);
    // The old scene is left and cleaned up completely before the new one enters, so the two are
    // not on stage together without a transition.
    EXPECT_EQ(take(), (Journal{"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.enterDone"}));
    EXPECT_TRUE(aDestroyed);
}

TEST_F(TransitionTest, ReplaceWithTransitionFollowsTheStandardHookOrder)
{
    bool aDestroyed = false;
    start("A", &aDestroyed);
    RecordingScene* b = make("B");
    auto* fade = TransitionFade::create(1.f, b);
    ASSERT_NE(fade, nullptr);
    director().replaceScene(fade);
    step(0.f);
    // With a transition the two overlap: A has only been told that its exit starts, while B has
    // already entered.
    EXPECT_EQ(take(), (Journal{"A.exitStart", "B.enter"}));
    EXPECT_EQ(director().getRunningScene(), fade);
    EXPECT_FALSE(aDestroyed); // still on screen

    // 0.9 of the 1 second has passed, and no hook may come before the end.
    run(0.9f);
    EXPECT_TRUE(take().empty());
    run(0.1f);
    EXPECT_EQ(take(), (Journal{"A.exit", "A.cleanup", "B.enterDone"}));
    // The transition has put B in its own place, so it does not remain as the running scene or on
    // the stack.
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_TRUE(aDestroyed);

    run(1.f);
    EXPECT_TRUE(take().empty()); // the incoming scene does not enter a second time
}

TEST_F(TransitionTest, PushWithTransitionKeepsTheOldSceneWithoutCleanupAndPopReturnsToIt)
{
    RecordingScene* a = start("A");
    RecordingScene* b = make("B");
    director().pushScene(TransitionSlideInB::create(0.25f, b));
    // Runs well past the 0.25 s slide, so this journal holds both its start and its end.
    run(0.5f);
    // A.cleanup is absent because A stays on the stack below B and must be able to run again.
    EXPECT_EQ(take(), (Journal{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(director().getSceneStackSize(), 2u);

    director().popScene();
    step(0.f);
    EXPECT_EQ(take(), (Journal{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(TransitionTest, PopThenReplaceWithTransitionShowsTheSceneBelow)
{
    // How a screen returns to the one that pushed it, with a slide.
    RecordingScene* a = start("A");
    director().pushScene(make("S"));
    step(0.f);
    take();
    director().popScene();
    // No frame runs between the pop and the replace, so A does not enter on its own first. It
    // enters once, as the incoming scene, and S is the one that leaves.
    director().replaceScene(TransitionSlideInB::create(0.25f, a));
    run(0.5f);
    EXPECT_EQ(take(), (Journal{"S.exitStart", "A.enter", "S.exit", "S.cleanup", "A.enterDone"}));
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(TransitionTest, PushAndPopWithoutTransitions)
{
    RecordingScene* a = start("A");
    int ticks = 0;
    // The counter shows whether A's timers survive being covered by another scene.
    a->schedule([&ticks](float) { ++ticks; }, "tick");
    director().pushScene(make("B"));
    step(0.1f); // the timer runs in this frame, then A leaves
    EXPECT_EQ(take(), (Journal{"A.exitStart", "A.exit", "B.enter", "B.enterDone"}));
    step(0.1f, 3);
    EXPECT_EQ(ticks, 1); // paused below B, not cleaned up

    director().popScene();
    step(0.1f);
    EXPECT_EQ(take(), (Journal{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
    step(0.1f);
    // Two frames have passed since the last count, but only one tick was added. The scene change
    // comes after the timers in a frame, so A's timer resumes in the frame after the pop.
    EXPECT_EQ(ticks, 2); // running again
}

TEST_F(TransitionTest, PopToRootCleansEverySceneAboveTheRoot)
{
    RecordingScene* a = start("A");
    director().pushScene(make("B"));
    step(0.f);
    director().pushScene(make("C"));
    step(0.f);
    take();
    director().popToRootScene();
    step(0.f);
    // B had already left the stage when C was pushed, so it gets only its cleanup, while C goes
    // through the full exit.
    EXPECT_EQ(take(), (Journal{"B.cleanup", "C.exitStart", "C.exit", "C.cleanup", "A.enter", "A.enterDone"}));
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    director().popToRootScene(); // already at the root
    step(0.f);
    EXPECT_TRUE(take().empty());
}

TEST_F(TransitionTest, PoppingTheLastSceneEndsTheDirector)
{
    start("A");
    director().popScene();
    // Checked without a step, so the director must end within the pop itself.
    EXPECT_TRUE(director().isEnded());
}

TEST_F(TransitionTest, TransitionReplacedBeforeItsEndTakesBothScenesOffTheStage)
{
    // Taken before the first scene is made, so that comparing with it after the reset shows a
    // leaked scene, transition or action.
    std::size_t live = Ref::liveObjectCount();
    bool aDestroyed = false;
    bool bDestroyed = false;
    {
        start("A", &aDestroyed);
        director().replaceScene(TransitionFade::create(1.f, make("B", &bDestroyed)));
        run(0.3f);
        take();
        director().replaceScene(make("C"));
        step(0.f);
    }
    // A was told about its exit when the fade began and is not told again. B had entered without
    // finishing, so it gets exitStart but no enterDone. Both exits come before either cleanup.
    EXPECT_EQ(take(), (Journal{"A.exit", "B.exitStart", "B.exit", "A.cleanup", "B.cleanup", "C.enter",
                               "C.enterDone"}));
    EXPECT_TRUE(aDestroyed);
    EXPECT_TRUE(bDestroyed);
    // The transition had switched dispatching off, and being cut short must not leave it that way.
    EXPECT_TRUE(director().getTouchDispatcher()->isDispatchEvents());
    director().reset();
    EXPECT_EQ(Ref::liveObjectCount(), live);
}

TEST_F(TransitionTest, ResetDuringATransitionTakesEverythingDown)
{
    std::size_t live = Ref::liveObjectCount();
    start("A");
    RecordingScene* b = make("B");
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    b->addChild(layer);
    director().replaceScene(TransitionSlideInR::create(1.f, b));
    run(0.2f);
    // Shows that the layer really is registered during the slide, since otherwise the empty list
    // after the reset would prove nothing.
    ASSERT_TRUE(director().getTouchDispatcher()->containsDelegate(layer));
    director().reset();
    EXPECT_TRUE(director().getTouchDispatcher()->getDelegates().empty());
    // The reset has freed the scene and the layer, so b and layer must not be used from here on.
    EXPECT_EQ(Ref::liveObjectCount(), live);
}

// ---------------------------------------------------------------- input during transitions

namespace {
// Counts the calls that arrive, so a test can tell input that was dropped from input that was
// delivered late.
class TapLayer : public Layer {
public:
    static TapLayer* create() { return createAutoreleased<TapLayer>(); }
    void onTouchesBegan(const TouchSet&) override { ++taps; }
    void keyBackClicked() override { ++backs; }
    int taps = 0;
    int backs = 0;
};
} // namespace

TEST_F(TransitionTest, InputIsNotDispatchedWhileATransitionRuns)
{
    start("A");
    RecordingScene* b = make("B");
    TapLayer* layer = TapLayer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    b->addChild(layer);
    director().replaceScene(TransitionFade::create(0.5f, b));
    step(0.f);
    EXPECT_FALSE(director().getTouchDispatcher()->isDispatchEvents());
    tap(10.f, 10.f);
    pressBack();
    EXPECT_EQ(layer->taps, 0);
    EXPECT_EQ(layer->backs, 0);
    run(0.5f);
    tap(10.f, 10.f);
    pressBack();
    // Exactly one: the tap made during the fade was dropped, not queued for later.
    EXPECT_EQ(layer->taps, 1);
    EXPECT_EQ(layer->backs, 1);
}

// ---------------------------------------------------------------- what the kinds show

TEST_F(TransitionTest, FadeShowsTheOldSceneUnderRisingColourThenTheNewUnderFallingColour)
{
    RecordingScene* a = start("A");
    a->retain(); // looked at after the fade has let it go
    RecordingScene* b = make("B");
    auto* fade = TransitionFade::create(1.f, b, Color3B(255, 255, 255));
    ASSERT_EQ(fade->getColor(), Color3B(255, 255, 255));
    director().replaceScene(fade);
    // Starts the fade at time zero, so the sample times below count from its beginning.
    step(0.f);

    struct Sample {
        float at;
        bool oldShown;
        int opacity;
    };
    float now = 0.f;
    // The colour rises from 0 to 255 in the first half second and falls back in the second. At
    // 0.45 s that is 0.9 * 255, about 230, and at 0.95 s it is 0.1 * 255, about 26. The scenes
    // swap at the peak, between 0.45 and 0.55.
    for (Sample s : {Sample{0.25f, true, 128}, Sample{0.45f, true, 230}, Sample{0.55f, false, 230},
                     Sample{0.75f, false, 128}, Sample{0.95f, false, 26}}) {
        // Sample times are absolute, so each step covers the difference: 0.25, then 0.2, then 0.1.
        step(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(a->isVisible(), s.oldShown);
        EXPECT_EQ(b->isVisible(), !s.oldShown);
        EXPECT_NEAR(fade->getColorOpacity(), s.opacity, 1);
    }
    EXPECT_EQ(renderer().getLastFrameStats().quads, 1u); // the colour over the (empty) scenes
    step(0.1f);
    // The fade had hidden A, and it must give the visibility back so the scene can be shown again
    // later.
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    // Balances the retain above, without which A would never be freed.
    a->release();
}

TEST_F(TransitionTest, FadeIsThroughBlackByDefault)
{
    start("A");
    auto* fade = TransitionFade::create(1.f, make("B"));
    EXPECT_EQ(fade->getColor(), Color3B(0, 0, 0));
}

// The factory returns the common base type, so one test body can serve four different slide
// classes.
struct SlideCase {
    const char* name;
    std::function<TransitionScene*(float, Scene*)> create;
    Vec2 start; // of the incoming scene, in an 800 x 480 window
};

class SlideIn : public TransitionTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideIn, NewSceneComesFromItsEdgeWhileTheOldStays)
{
    RecordingScene* a = start("A");
    RecordingScene* b = make("B");
    director().replaceScene(GetParam().create(1.f, b));
    step(0.f);
    EXPECT_EQ(b->getPosition(), GetParam().start);
    step(0.5f);
    // Past half way at half time: the motion slows towards its end.
    Vec2 left = b->getPosition();
    // A quarter of the way is left at half time: from -800 the scene has come to -200, where an
    // even motion would be at -400.
    EXPECT_NEAR(left.x, GetParam().start.x * 0.25f, 1e-3f);
    EXPECT_NEAR(left.y, GetParam().start.y * 0.25f, 1e-3f);
    EXPECT_EQ(a->getPosition(), Vec2(0.f, 0.f));
    step(0.5f);
    EXPECT_EQ(b->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(director().getRunningScene(), b);
}

// GoogleTest allows only letters, digits and underscores in these names, so the case names have no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Edges, SlideIn,
    ::testing::Values(
        SlideCase{"FromLeft", [](float d, Scene* s) { return TransitionSlideInL::create(d, s); },
                  Vec2(-800.f, 0.f)},
        SlideCase{"FromRight", [](float d, Scene* s) { return TransitionSlideInR::create(d, s); },
                  Vec2(800.f, 0.f)},
        SlideCase{"FromTop", [](float d, Scene* s) { return TransitionSlideInT::create(d, s); },
                  Vec2(0.f, 480.f)},
        SlideCase{"FromBottom", [](float d, Scene* s) { return TransitionSlideInB::create(d, s); },
                  Vec2(0.f, -480.f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, TransitionAsTheFirstSceneStartsFromNothing)
{
    // Uses make and not start, because no scene may be running when the transition begins.
    RecordingScene* b = make("B");
    director().runWithScene(TransitionFade::create(0.2f, b));
    run(0.3f);
    EXPECT_EQ(take(), (Journal{"B.enter", "B.enterDone"}));
    EXPECT_EQ(director().getRunningScene(), b);
}

TEST_F(TransitionTest, TransitionToTheRunningSceneIsRefused)
{
    RecordingScene* a = start("A");
    // One scene cannot be both the outgoing and the incoming one, so callers must be ready for
    // null here.
    EXPECT_EQ(TransitionFade::create(1.f, a), nullptr);
}
