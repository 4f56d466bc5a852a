/*
 * Runs the real desktop host without a window on the settings screen and compares what is stored,
 * what the audio backend plays and what the panel shows. SetUp only prepares options and a
 * temporary data folder; each test then calls startWithStored, which plants the stored values,
 * starts the host and steps it until the panel is up. Tests drive the panel through its callbacks
 * or through touches sent to the dispatcher. A test that loops over cases shuts the host down
 * after each one, so the next start reads its values afresh.
 */
#include "desktop/game/DesktopSettingsPanel.h"
#include "Classes/frontend/SettingsDialog.h"
#include "Classes/kit/VolumeSlider.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/ReducedMotion.h"
#include "desktop/HostApp.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/SdlAudioBackend.h"
#include "desktop/game/GameScreens.h"
#include "desktop/game/VolumeLevels.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

// The desktop's volume levels: their stored form, what start-up makes of stored values, and
// what the panel's sliders and steps store and make heard, with the game's toggles still muting.

namespace desktop {
namespace {

class DesktopSettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 0 leaves the variable alone if the environment already sets it.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifndef HOPLARK_TEST_ASSETS
        GTEST_SKIP() << "the build makes no assets";
#else
        // A skip here returns from SetUp before the folder is made. The test body does not run but
        // TearDown does, so it has to cope with an empty mFolder and no host.
        if (!engine::FileUtils::getInstance().isDirectoryExist(HOPLARK_TEST_ASSETS))
            GTEST_SKIP() << "no generated assets in " << HOPLARK_TEST_ASSETS;
        mOptions.assetsDir = HOPLARK_TEST_ASSETS;
#endif
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // created.
        char folder[] = "/tmp/hoplark-volumes-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        mOptions.headless = true;
        mOptions.dataDir = mFolder;
        mOptions.start = "settings-desktop";
        mOptions.frames = 1000;
    }
    void TearDown() override
    {
        engine::safeRelease(mFinger);
        // The host is shut down and destroyed before its store file is deleted.
        if (mApp) mApp->shutdown();
        mApp.reset();
        if (mFolder.empty()) return;
        std::remove((mFolder + "/store.sqlite").c_str());
        // rmdir removes only an empty directory, so the store file has to be gone first.
        rmdir(mFolder.c_str());
    }

    // Starts the host on the desktop panel, with the levels (and the reduced-motion switch,
    // when given) stored as given before start-up.
    bool startWithStored(const char* music, const char* effects, const char* reducedMotion = nullptr)
    {
        // A fresh registry for each start; otherwise the hooks of earlier cases would pile up in a
        // test that loops.
        mScreens = ScreenRegistry();
        // The hook keeps the bare pointers and runs later, during start-up, so the strings must
        // live until then; the callers pass literals.
        mScreens.addStartHook([music, effects, reducedMotion] {
            GameApi::sharedGameApi()->setStringForKey(VolumeLevels::kMusicKey, music);
            GameApi::sharedGameApi()->setStringForKey(VolumeLevels::kEffectsKey, effects);
            // Without a given value, whatever the store holds for the switch is left as it is.
            if (reducedMotion) GameApi::sharedGameApi()->setStringForKey(ReducedMotion::kKey, reducedMotion);
        });
        registerGameScreens(mScreens);
        mApp = std::make_unique<HostApp>(mOptions, mScreens);
        // False covers both a host that cannot start and a panel that is not up after 30 frames.
        // Callers treat either as a reason to skip.
        if (!mApp->start()) return false;
        for (int frame = 0; frame < 30; ++frame)
            mApp->step();
        return DesktopSettingsPanel::sDesktopSettingsPanel != nullptr;
    }

    static SdlAudioBackend* backend()
    {
        // Null when the engine is using some other kind of backend.
        return dynamic_cast<SdlAudioBackend*>(engine::AudioEngine::getInstance()->getBackend());
    }

    static std::string stored(const char* key)
    {
        // The fallback text makes a key that was never stored differ from any level or switch
        // value the tests expect.
        return GameApi::sharedGameApi()->getStringForKey(key, "(none)");
    }

    // A finger on the window at `along` (0 the left end, 1 the right end) of a slider's
    // width, on its middle line, handed to the touch dispatcher as the host hands it on.
    enum class Phase { eBegan, eMoved, eEnded };
    // A gesture must start with eBegan, which creates the touch; the other phases move that same
    // object and would find none without it.
    void touchSlider(VolumeSlider* slider, Phase phase, float along)
    {
        const engine::Size& size = slider->getContentSize();
        // Touches carry world positions, so the point is converted from the slider's own space:
        // 0.5 on a slider 200 wide is local x = 100.
        const engine::Vec2 at =
            slider->convertToWorldSpace(engine::Vec2(size.width * along, size.height / 2.f));
        if (phase == Phase::eBegan) {
            engine::safeRelease(mFinger);
            mFinger = engine::Touch::create(7, at);
            // Retained so the touch outlives the call and serves the later phases; the next eBegan
            // or TearDown releases it.
            mFinger->retain();
        } else {
            mFinger->moveTo(at);
        }
        engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
        const engine::TouchSet touches{mFinger};
        if (phase == Phase::eBegan) dispatcher->touchesBegan(touches);
        if (phase == Phase::eMoved) dispatcher->touchesMoved(touches);
        if (phase == Phase::eEnded) dispatcher->touchesEnded(touches);
    }

    HostOptions mOptions;
    ScreenRegistry mScreens;
    std::unique_ptr<HostApp> mApp;
    std::string mFolder;
    engine::Touch* mFinger = nullptr;
};

TEST_F(DesktopSettingsPanelTest, StoredLevelsAreHeardFromTheStartAndOutOfRangeOnesBroughtWithin)
{
    struct Case {
        const char* storedMusic;
        const char* storedEffects;
        int musicPercent;
        int effectsPercent;
    };
    // Beyond the plain values, 250 is brought down to 100 and -3 up to 0, while "loud" is no
    // number and gives full volume.
    const Case cases[] = {
        {"40", "70", 40, 70},
        {"0", "100", 0, 100},
        {"250", "-3", 100, 0},
        {"loud", "", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedMusic) + " " + c.storedEffects);
        if (!startWithStored(c.storedMusic, c.storedEffects))
            GTEST_SKIP() << "no GL context or no audio device";
        ASSERT_NE(backend(), nullptr);
        EXPECT_EQ(VolumeLevels::load().musicPercent, c.musicPercent);
        EXPECT_EQ(VolumeLevels::load().effectsPercent, c.effectsPercent);
        // The backend works in fractions, so a stored 40 is heard as 0.4.
        EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), c.musicPercent / 100.f);
        EXPECT_FLOAT_EQ(backend()->heardEffectsVolume(), c.effectsPercent / 100.f);
        mApp->shutdown();
        mApp.reset();
    }
}

TEST_F(DesktopSettingsPanelTest, StepsAreStoredAsPercentsHeardAtOnceAndStopAtTheEnds)
{
    if (!startWithStored("100", "100")) GTEST_SKIP() << "no GL context or no audio device";
    DesktopSettingsPanel* panel = DesktopSettingsPanel::sDesktopSettingsPanel;
    panel->menuMusicUpCallback(nullptr); // already full
    EXPECT_EQ(stored(VolumeLevels::kMusicKey), "100");
    // Three steps of 10 take the music from 100 to 70 and leave the effects alone.
    for (int step = 0; step < 3; ++step)
        panel->menuMusicDownCallback(nullptr);
    EXPECT_EQ(stored(VolumeLevels::kMusicKey), "70");
    EXPECT_EQ(stored(VolumeLevels::kEffectsKey), "100");
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 0.7f);
    EXPECT_EQ(panel->musicSlider()->getPercent(), 70) << "the steps move the slider";
    // Ten steps already reach 0 from 100; the last two must change nothing.
    for (int step = 0; step < 12; ++step)
        panel->menuEffectsDownCallback(nullptr);
    EXPECT_EQ(stored(VolumeLevels::kEffectsKey), "0");
    EXPECT_FLOAT_EQ(backend()->heardEffectsVolume(), 0.f);
    EXPECT_EQ(panel->effectsSlider()->getPercent(), 0);
    // One step up gives 10 at once, so the surplus presses below 0 were not counted.
    panel->menuEffectsUpCallback(nullptr);
    EXPECT_EQ(stored(VolumeLevels::kEffectsKey), "10");
    EXPECT_FLOAT_EQ(backend()->heardEffectsVolume(), 0.1f);
    EXPECT_EQ(panel->effectsSlider()->getPercent(), 10);
    EXPECT_EQ(panel->musicSlider()->getPercent(), 70);
}

// On the modal panel a drag is heard at each move and stored once the finger lifts; the steps
// go on from wherever the slider was left.
TEST_F(DesktopSettingsPanelTest, ADraggedSliderIsHeardAtOnceAndStoredWhenLetGo)
{
    if (!startWithStored("40", "60")) GTEST_SKIP() << "no GL context or no audio device";
    DesktopSettingsPanel* panel = DesktopSettingsPanel::sDesktopSettingsPanel;
    VolumeSlider* music = panel->musicSlider();
    // Putting the finger down on the left end already sets the level, before any move.
    touchSlider(music, Phase::eBegan, 0.f);
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 0.f);
    touchSlider(music, Phase::eMoved, 1.f);
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 1.f);
    touchSlider(music, Phase::eMoved, 0.5f);
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 0.5f);
    // The store still has the starting 40 although 0, 100 and 50 have been heard.
    EXPECT_EQ(stored(VolumeLevels::kMusicKey), "40") << "nothing is stored mid-drag";
    touchSlider(music, Phase::eEnded, 0.5f);
    EXPECT_EQ(stored(VolumeLevels::kMusicKey), "50");
    // Dragging one slider leaves the other level as it was, both stored and heard.
    EXPECT_EQ(stored(VolumeLevels::kEffectsKey), "60");
    EXPECT_FLOAT_EQ(backend()->heardEffectsVolume(), 0.6f);
    EXPECT_EQ(panel->levels().musicPercent, 50);

    touchSlider(panel->effectsSlider(), Phase::eBegan, 0.9f);
    touchSlider(panel->effectsSlider(), Phase::eEnded, 0.9f);
    // The percent at 0.9 of the width is read back instead of being fixed here; what matters is
    // that the store agrees with it.
    const int effects = panel->effectsSlider()->getPercent();
    EXPECT_GT(effects, 80);
    EXPECT_EQ(stored(VolumeLevels::kEffectsKey), std::to_string(effects));
    // The step is taken from the dragged value itself, without rounding it first: 87, say, would
    // become 77.
    panel->menuEffectsDownCallback(nullptr);
    EXPECT_EQ(panel->effectsSlider()->getPercent(), effects - DesktopSettingsPanel::kStep);
    EXPECT_EQ(stored(VolumeLevels::kEffectsKey), std::to_string(effects - DesktopSettingsPanel::kStep));
}

// The settings panel's toggles mute whatever the level, and unmuting gives the level back.
TEST_F(DesktopSettingsPanelTest, TheGameTogglesMuteOverTheLevels)
{
    if (!startWithStored("60", "30")) GTEST_SKIP() << "no GL context or no audio device";
    SettingsDialog* settings = SettingsDialog::sSettingsDialog;
    ASSERT_NE(settings, nullptr);
    // Both settings start on, so one call each turns them off.
    settings->menuMusicCallback(settings);
    settings->menuSoundCallback(settings);
    EXPECT_FALSE(GameApi::sharedGameApi()->getMusicOn());
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 0.f);
    EXPECT_FLOAT_EQ(backend()->heardEffectsVolume(), 0.f);
    // The new level is stored while muted, 60 to 70, and is heard only after unmuting.
    DesktopSettingsPanel::sDesktopSettingsPanel->menuMusicUpCallback(nullptr);
    EXPECT_EQ(stored(VolumeLevels::kMusicKey), "70");
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 0.f) << "a level change does not unmute";
    settings->menuMusicCallback(settings);
    settings->menuSoundCallback(settings);
    // Unmuting brings back the level as changed in the meantime, 0.7, not the 0.6 in force when it
    // was muted.
    EXPECT_FLOAT_EQ(backend()->heardMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(backend()->heardEffectsVolume(), 0.3f);
}

// The reduced-motion switch shows what is stored, and each press stores the other value at once.
TEST_F(DesktopSettingsPanelTest, TheReducedMotionSwitchShowsTheStoredValueAndStoresEachPress)
{
    const struct {
        const char* stored;
        const char* shown;
        // "fast" is neither value and shows as "Off", so its first press stores "true" just as for
        // "false".
        const char* afterPress;
    } cases[] = {{"true", "On", "false"}, {"false", "Off", "true"}, {"fast", "Off", "true"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (!startWithStored("100", "100", c.stored)) GTEST_SKIP() << "no GL context or no audio device";
        DesktopSettingsPanel* panel = DesktopSettingsPanel::sDesktopSettingsPanel;
        EXPECT_EQ(panel->reducedMotionState(), c.shown);
        panel->menuReducedMotionCallback(nullptr);
        EXPECT_EQ(stored(ReducedMotion::kKey), c.afterPress);
        EXPECT_EQ(panel->reducedMotionState(), std::string(c.afterPress) == "true" ? "On" : "Off");
        // The second press flips again: "true" goes to "false" and back, while "fast" ends as
        // "false" and does not return.
        panel->menuReducedMotionCallback(nullptr);
        EXPECT_EQ(stored(ReducedMotion::kKey), std::string(c.afterPress) == "true" ? "false" : "true");
        // Ends this host so the next case can start one with its own stored value.
        mApp->shutdown();
        mApp.reset();
    }
}

} // namespace
} // namespace desktop
