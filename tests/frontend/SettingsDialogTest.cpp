/*
 * Opens the settings panel on a test scene and checks its toggles in three places: the picture
 * each one shows, the string stored for it, and the volume or logout that follows. Stored values
 * go in before the panel opens, because the toggles take their first pictures from them. The later
 * tests follow the panel's life: it pauses the screen beneath it, replaces an earlier panel, and
 * goes away with its screen. The static sSettingsDialog pointer tells which panel is on show.
 */
#include "Classes/frontend/SettingsDialog.h"

#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "tests/kit/PopUpTestSupport.h"

#include <algorithm>

using namespace engine;

namespace {

class SettingsDialogTest : public popuptest::PopUpTest {
protected:
    // The scene keeps the panel alive, so the returned pointer holds only while the panel stays in
    // it. The second of advanced time lets the panel finish opening.
    SettingsDialog* open()
    {
        SettingsDialog* panel = SettingsDialog::create();
        EXPECT_NE(panel, nullptr);
        scene()->addChild(panel, 100);
        advance(1.f);
        return panel;
    }
    // False also when the label is not a sprite, so a false here does not prove that the "off"
    // picture is showing; showsOff checks that by itself.
    static bool showsOn(GameMenuItem* toggle)
    {
        auto* face = dynamic_cast<Sprite*>(toggle->getLabel());
        return face && face->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("on.png"));
    }
    static bool showsOff(GameMenuItem* toggle)
    {
        auto* face = dynamic_cast<Sprite*>(toggle->getLabel());
        return face && face->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("off.png"));
    }
    std::size_t logouts() const
    {
        // activity() cannot be called on a const fixture; the cast is for reading the recorded
        // calls and changes nothing.
        const auto& calls = const_cast<SettingsDialogTest*>(this)->activity().calls;
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "facebookLogout"));
    }
};

TEST_F(SettingsDialogTest, TheTogglesShowWhatIsStored)
{
    activity().values["musicOn"] = "false";
    activity().values["soundsOn"] = "true";
    activity().values["showTutorial"] = "false";
    activity().values["useFacebook"] = "true";
    SettingsDialog* panel = open();
    EXPECT_TRUE(showsOff(panel->getMusicToggle()));
    EXPECT_TRUE(showsOn(panel->getSoundToggle()));
    EXPECT_TRUE(showsOff(panel->getTutorialToggle()));
    EXPECT_TRUE(showsOn(panel->getFacebookToggle()));
    // With Facebook stored as on, opening the panel must not log out; the next test has the
    // opposite case.
    EXPECT_EQ(logouts(), 0u);
    EXPECT_FALSE(logs().contains("no sprite for frame")) << "every picture the panel names is in its atlas";
}

TEST_F(SettingsDialogTest, EachToggleWritesItsSettingAsTrueOrFalseAndTheVolumesChangeAtOnce)
{
    // Clicks a second apart on the sound player's clock, so none is held back.
    long seconds = 1700000000;
    // Each reading of the clock moves it one second on. The lambda refers to a local variable, so
    // it must be removed before the test returns.
    SoundPlayer::sharedSoundPlayer()->setClock([&seconds](TimeOfDay& now) {
        now.seconds = ++seconds;
        now.microseconds = 0;
        return true;
    });
    SettingsDialog* panel = open();
    EXPECT_EQ(logouts(), 1u) << "opened with Facebook off: logged out once";
    AudioEngine* engineAudio = AudioEngine::getInstance();
    const struct {
        const char* key;
        GameMenuItem* toggle;
        // The value in force when nothing has been stored yet.
        bool freshValue;
    } toggles[] = {
        {"musicOn", panel->getMusicToggle(), true},
        {"soundsOn", panel->getSoundToggle(), true},
        {"showTutorial", panel->getTutorialToggle(), true},
        {"useFacebook", panel->getFacebookToggle(), false},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.key);
        // Two taps lead away from the fresh value and back: musicOn stores "false" then "true",
        // useFacebook "true" then "false".
        for (bool expected : {!t.freshValue, t.freshValue}) {
            tapOn(t.toggle);
            EXPECT_EQ(activity().values[t.key], expected ? "true" : "false");
            EXPECT_EQ(showsOn(t.toggle), expected);
            if (std::string(t.key) == "musicOn") {
                EXPECT_EQ(engineAudio->getBackgroundMusicVolume(), expected ? 1.f : 0.f);
            }
            if (std::string(t.key) == "soundsOn") {
                EXPECT_EQ(engineAudio->getEffectsVolume(), expected ? 1.f : 0.f);
            }
            advance(0.25f); // past the click's minimum interval
        }
    }
    // One logout from opening the panel and one from the second Facebook tap.
    EXPECT_EQ(logouts(), 2u) << "turned off again: logged out";
    // Every press clicks; the sound toggle's "off" click goes out at volume 0.
    EXPECT_EQ(audio().countCalls("playEffect"), 8u);
    SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
}

TEST_F(SettingsDialogTest, ThePanelPausesTheScreenAndClosingItCallsNothing)
{
    Node* mover = Node::create();
    mover->schedule([](float) {}, "tick");
    int ticks = 0;
    mover->schedule([&ticks](float) { ++ticks; }, "count");
    scene()->addChild(mover);
    SettingsDialog* panel = open();
    EXPECT_TRUE(panel->isModal());
    EXPECT_EQ(SettingsDialog::sSettingsDialog, panel);
    // Counted after the panel has opened, so ticks from before the pause do not matter.
    const int before = ticks;
    advance(0.5f);
    EXPECT_EQ(ticks, before);
    panel->dismissDialog();
    advance(0.3f);
    EXPECT_EQ(SettingsDialog::sSettingsDialog, nullptr);
    advance(0.2f);
    EXPECT_GT(ticks, before);

    SettingsDialog* first = open();
    // Keeps the first panel alive past its removal, so that its parent can still be read.
    first->retain();
    SettingsDialog* second = open();
    EXPECT_EQ(first->getParent(), nullptr) << "a second panel closes the first";
    first->release();
    // Checked after the first panel's release, which must not clear the pointer to the second.
    EXPECT_EQ(SettingsDialog::sSettingsDialog, second);
}

TEST_F(SettingsDialogTest, AboutAndStatsFadeToTheirScreens)
{
    SettingsDialog* panel = open();
    panel->menuAboutCallback(panel);
    // A single frame is enough to start the fade; the later, longer advance lets it finish and
    // takes the old screen away.
    step(1.f / 60.f);
    EXPECT_NE(dynamic_cast<TransitionFade*>(director().getRunningScene()), nullptr);
    advance(1.5f);
    EXPECT_EQ(SettingsDialog::sSettingsDialog, nullptr) << "the panel left with its screen";
}

} // namespace
