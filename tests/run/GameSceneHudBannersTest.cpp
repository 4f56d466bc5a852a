/*
 * Plays whole runs against a stubbed HUD and checks the boxes that drop from the top edge: the
 * daily word, completed missions and the antibiotics notice. Each test fixes the stored state
 * first (open missions, daily word) and only then starts a run, because the run's opening banners
 * depend on it. Time then moves on by seconds or single frames, and the tests read the run's
 * fields, the labels found by tag, and the recorded sound calls. Waits are built from the banner
 * times below, so a change to a banner's timing in the game has to be matched there.
 */
#include "Classes/kit/ParticleStarBurst.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/run/GameHud.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/run/HudTestRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtest;

namespace {

// Step for the loops that must look at the screen in each frame instead of jumping ahead by
// seconds.
constexpr float kFrame = 1.f / 60.f;
// Drop in, hold, go back up.
constexpr float kWordBannerTime = 0.25f + 2.5f + 0.25f;
// The word's introduction holds for 4 s instead of 2.5 s, so it lasts 4.5 s in all against 3 s for
// a letter.
constexpr float kIntroBannerTime = 0.25f + 4.f + 0.25f;
constexpr float kMissionBannerTime = 0.25f + 2.5f + 0.25f;

using Missions = std::vector<GameMission>;

class GameSceneHudBannersTest : public HudTest {
protected:
    // The base set-up comes first, since the frame and the search path are added on top of what it
    // prepares.
    void SetUp() override
    {
        HudTest::SetUp();
        addFrame("capsule.png", 40, 40);
        engine::FileUtils::getInstance().addSearchPath(std::string(HOPLARK_TEST_DATA) + "/level", false);
        // Every sound the banners ask for is heard (none held back by its interval).
        SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay&) { return false; });
    }
    void TearDown() override
    {
        // The sound player is shared by the whole process, so the clock is taken off again or
        // later tests would run with it.
        SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
        HudTest::TearDown();
    }

    // Every mission passed except the given ones.
    void openOnly(const Missions& open)
    {
        // Passing all missions first and then reopening the given ones makes the result
        // independent of what was stored before. With an empty list nothing stays open, so a run
        // has no mission to remind of and the word's introduction comes early.
        for (int i = 0; i < kGameMissionCount; ++i)
            api.setMissionPassed(static_cast<GameMission>(i), true);
        for (GameMission mission : open)
            api.setMissionPassed(mission, false);
    }

    // Counts the recorded playEffect calls whose first argument is the file name. The total covers
    // the whole recording, so a test that cares about a later stretch takes the count before it
    // and compares the difference.
    std::size_t effectsPlayed(const std::string& file)
    {
        std::size_t n = 0;
        for (const auto& call : audio().callsNamed("playEffect"))
            n += call.args.at(0) == file ? 1 : 0;
        return n;
    }

    // A missing child and a child that is no label both give "(none)", because the cast of a null
    // pointer is null too. A wrong layout then shows up as a text mismatch instead of a crash.
    static std::string text(const engine::Node* box, int tag)
    {
        auto* label = dynamic_cast<engine::LabelBMFont*>(box->getChildByTag(tag));
        return label ? label->getString() : "(none)";
    }

    // The banner boxes on the HUD that reach into the screen (the word's, the missions' and
    // the antibiotics' boxes).
    static int boxesOnScreen(HudRun* run)
    {
        int boxes = 0;
        for (engine::Node* child : run->mHud->getChildren()) {
            auto* box = dynamic_cast<engine::Scale9Sprite*>(child);
            if (!box || !box->isVisible()) continue;
            // Compares the box's lower edge with the top of the screen, leaving 1 unit of slack so
            // that a box parked right at the edge does not count. With a screen height of 320 and
            // a box 60 high, it counts once its centre is below 349.
            if (box->getPositionY() - box->getContentSize().height / 2.f < run->getRealH() - 1.f) ++boxes;
        }
        return boxes;
    }

    // Looks at the HUD's direct children only; a burst nested inside a banner box would not be
    // found.
    static bool burstOnHud(HudRun* run)
    {
        for (engine::Node* child : run->mHud->getChildren())
            if (dynamic_cast<ParticleStarBurst*>(child)) return true;
        return false;
    }
};

TEST_F(GameSceneHudBannersTest, TheWordIsIntroducedThenEachLetterEatenIsLitUntilTheWholeWordShowsOnce)
{
    openOnly({});
    api.setDailyWord("COW");
    HudRun* run = HudRun::start();
    engine::Scale9Sprite* box = run->mWordBox;
    ASSERT_NE(box, nullptr);
    // The two waits of 0.2 s put the checks at 0.2 s and 0.4 s, on either side of the 0.3 s delay.
    advance(0.2f);
    EXPECT_FALSE(box->isVisible()) << "without missions to remind of, the word comes after 0.3 s";
    advance(0.2f);
    ASSERT_TRUE(run->mWordFlashShowing);
    EXPECT_TRUE(box->isVisible());
    // Tag 1001 changes its role: it holds the heading during the introduction and the letters
    // still to eat afterwards. Tag 1000 holds the whole word first and the eaten part later.
    EXPECT_EQ(text(box, 1001), "Complete your daily word:");
    EXPECT_EQ(text(box, 1000), "COW");
    EXPECT_FALSE(run->mLetterDue) << "the first letter waits for the introduction to go";
    // The introduction began at about 0.3 s and lasts 4.5 s, so at 4.9 s it has just gone.
    advance(kIntroBannerTime);
    EXPECT_FALSE(run->mWordFlashShowing);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(run->mLetterDue);

    struct Shown {
        char letter;
        const char* eaten;
        const char* rest;
    };
    const Shown progress[] = {{'C', "C", "OW"}, {'O', "CO", "W"}};
    for (const Shown& shown : progress) {
        run->eatLetter(shown.letter);
        ASSERT_TRUE(box->isVisible()) << shown.letter;
        EXPECT_EQ(text(box, 1000), shown.eaten);
        EXPECT_EQ(text(box, 1001), shown.rest);
        auto* eaten = static_cast<engine::LabelBMFont*>(box->getChildByTag(1000));
        auto* rest = static_cast<engine::LabelBMFont*>(box->getChildByTag(1001));
        EXPECT_EQ(rest->getColor(), engine::Color3B(255, 0, 0)) << "the letters still to eat are red";
        EXPECT_NE(eaten->getColor(), engine::Color3B(255, 0, 0));
        // The parts stand where their letters stand in the whole word (a part's own width
        // reaches past its last letter's advance to the glyph's outline).
        engine::LabelBMFont* whole = engine::LabelBMFont::create("COW", "font_green.fnt");
        ASSERT_NE(whole, nullptr);
        const float eatenW = eaten->getContentSize().width, restW = rest->getContentSize().width;
        const float wholeW = whole->getContentSize().width;
        // Both sides are the left edge of the rest. If the whole word is 90 wide, the rest 62 and
        // the eaten part starts at 50, the rest must start at 50 + 90 - 62 = 78 and so ends at
        // 140, where the whole word would end.
        EXPECT_NEAR(rest->getPositionX() - restW / 2.f, eaten->getPositionX() - eatenW / 2.f + wholeW - restW,
                    0.01f)
            << "the rest follows the eaten letters as in the whole word";
        // The box is the whole word plus a margin of 50 on each side, so it keeps its width while
        // letters move from one label to the other.
        EXPECT_NEAR(box->getContentSize().width, wholeW + 100.f, 0.01f);
        EXPECT_NEAR(eaten->getPositionX() - eatenW / 2.f, 50.f, 0.01f) << "centred together";
        // One second is well inside the 3 s a letter's banner lasts, so the next letter arrives
        // while this one still shows.
        advance(1.f);
        EXPECT_TRUE(box->isVisible()) << "a letter eaten while the banner shows replaces it at once";
    }
    EXPECT_EQ(effectsPlayed("word_completed.ogg"), 0u);

    // The last letter leaves no rest, so the second label is gone altogether instead of being
    // empty.
    run->eatLetter('W');
    EXPECT_EQ(text(box, 1000), "COW");
    EXPECT_EQ(box->getChildByTag(1001), nullptr);
    EXPECT_EQ(api.getDailyWord(), "") << "the completed word is cleared from the store";
    EXPECT_TRUE(burstOnHud(run));
    advance(kWordBannerTime + 0.1f);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(run->mWordFlashShowing);
    EXPECT_GT(box->getPositionY() - box->getContentSize().height / 2.f, run->getRealH())
        << "back above the edge";

    run->eatLetter('X'); // nothing is left to eat
    advance(1.f);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(effectsPlayed("word_completed.ogg"), 1u);
}

TEST_F(GameSceneHudBannersTest, AMissedLetterShowsNothingAndTheSameLetterIsDueAgain)
{
    openOnly({});
    api.setDailyWord("COW");
    HudRun* run = HudRun::start();
    advance(0.4f + kIntroBannerTime);
    // Cleared by hand, as if the letter were already on its way; otherwise the check below would
    // pass without missedLetter doing anything.
    run->mLetterDue = false;
    run->missedLetter('C');
    EXPECT_TRUE(run->mLetterDue);
    EXPECT_EQ(run->mLettersEaten, 0);
    EXPECT_FALSE(run->mWordBox->isVisible());
    run->eatLetter('C');
    EXPECT_EQ(text(run->mWordBox, 1000), "C") << "the letter missed counts when it is eaten after all";
}

// A daily word is stored data: however long, its banner keeps to the top middle of the screen.
TEST_F(GameSceneHudBannersTest, ALongWordShrinksToTheBannersWidthInEveryState)
{
    openOnly({});
    const std::string word(40, 'M');
    api.setDailyWord(word);
    HudRun* run = HudRun::start();
    // The three states of a word of 40 letters: nothing eaten, split into 17 and 23, and complete.
    // The count is set directly, so the banner is laid out without eating letter by letter.
    for (const int eaten : {0, 17, 40}) {
        run->mLettersEaten = eaten;
        run->showDailyWord(0.f);
        ASSERT_TRUE(run->mWordBox->isVisible()) << eaten;
        // The limit is 320 for the text plus the two margins of 50.
        EXPECT_LE(run->mWordBox->getContentSize().width, 420.f) << eaten;
        for (const int tag : {1000, 1001}) {
            const engine::Node* label = run->mWordBox->getChildByTag(tag);
            if (!label) continue;
            // The content size leaves out the label's own scale, so the width on screen is the
            // product of the two.
            EXPECT_LE(label->getContentSize().width * label->getScaleX(), 320.f + 0.01f)
                << eaten << " " << tag;
        }
    }
}

TEST_F(GameSceneHudBannersTest, WithoutADailyWordNoWordBannerShows)
{
    openOnly({});
    HudRun* run = HudRun::start();
    advance(1.f);
    run->eatLetter('A');
    EXPECT_FALSE(run->mWordBox->isVisible());
    EXPECT_FALSE(run->mWordFlashShowing);
}

// Three missions complete in the same moment, the antibiotics are used and a letter is eaten
// meanwhile: every banner shows once, in turn, and no two are on screen together.
TEST_F(GameSceneHudBannersTest, BannersArrivingTogetherEachShowOnceInTurn)
{
    // These three must be open, since completing a mission that is already passed brings no
    // banner.
    openOnly({eMissionRun100Meters, eMissionSavePigs1, eMissionDeathByObstacle});
    api.setDailyWord("OX");
    HudRun* run = HudRun::start();
    advance(6.f + kIntroBannerTime); // the missions reminder and the word's introduction
    ASSERT_FALSE(run->mWordFlashShowing);
    // Taken before the completions, so that the final check counts just the sounds of this burst
    // of events.
    const std::size_t completedSounds = effectsPlayed("mission_completed.ogg");

    run->completeAndRemoveMission(eMissionRun100Meters);
    run->completeAndRemoveMission(eMissionSavePigs1);
    run->completeAndRemoveMission(eMissionRun100Meters); // completed already
    run->usedAntibiotics();
    run->eatLetter('O');
    run->completeAndRemoveMission(eMissionDeathByObstacle);
    EXPECT_TRUE(run->mMissionFlashShowing);
    EXPECT_FALSE(run->mWordFlashShowing) << "the word waits its turn";

    // A banner stays visible for many frames, so a name is noted only when it differs from the
    // last one. A banner that came back after another would appear as an extra entry.
    std::vector<std::string> seen;
    auto note = [&seen](const std::string& banner) {
        if (seen.empty() || seen.back() != banner) seen.push_back(banner);
    };
    // The three missions and the letter take about 3 s each, 12 s together, which leaves 3 s for
    // the antibiotics before the end state is checked.
    for (float t = 0.f; t < 15.f; t += kFrame) {
        if (run->mMissionBox->isVisible()) note(text(run->mMissionBox, 1002));
        if (run->mWordBox->isVisible()) note("word " + text(run->mWordBox, 1000));
        // The antibiotics box has no field on the run that the test could read, so it is
        // recognised as a scale-9 box with two children that is neither the word's nor the
        // missions'.
        for (engine::Node* child : run->mHud->getChildren())
            if (child->getChildrenCount() == 2 && dynamic_cast<engine::Scale9Sprite*>(child) &&
                child != run->mWordBox && child != run->mMissionBox)
                note("antibiotics");
        // By this time the second mission's banner is up, from about 3 s to 6 s, so the distance
        // banner is asked for while another one holds the screen.
        if (t > 4.f && t < 4.1f) run->updateDistanceFlach(50);
        const int boxes = boxesOnScreen(run);
        ASSERT_LE(boxes, 1) << "at " << t << " s";
        if (boxes > 0) {
            ASSERT_FALSE(run->mMeterFlashShowing) << "the 50 m banner gives way, at " << t << " s";
        }
        step(kFrame);
    }
    // The order is that of the calls above, whatever the kind of banner. The repeated mission adds
    // nothing, so six calls give five entries.
    const std::vector<std::string> expected = {
        "Completed: " + api.getMissionDescription(eMissionRun100Meters),
        "Completed: " + api.getMissionDescription(eMissionSavePigs1),
        "antibiotics",
        "word O",
        "Completed: " + api.getMissionDescription(eMissionDeathByObstacle),
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(effectsPlayed("mission_completed.ogg"), completedSounds + 3);
    EXPECT_FALSE(run->mMissionFlashShowing);
    EXPECT_FALSE(run->mMissionBox->isVisible());
    EXPECT_FALSE(run->mBanners.isShowing());
    EXPECT_EQ(boxesOnScreen(run), 0);
}

TEST_F(GameSceneHudBannersTest, TheMissionBannerSizesItsBoxToTheDescriptionAndTheDistanceBannerGivesWay)
{
    openOnly({eMissionUseUdders});
    HudRun* run = HudRun::start();
    // The distance banner is put up first, so that the mission has something to push aside.
    run->updateDistanceFlach(50);
    ASSERT_TRUE(run->mMeterFlashShowing);
    run->completeAndRemoveMission(eMissionUseUdders);
    EXPECT_FALSE(run->mMeterFlashShowing) << "cut short under the mission banner";
    EXPECT_FALSE(run->mMeterFlash->isVisible());
    auto* label = static_cast<engine::LabelBMFont*>(run->mMissionBox->getChildByTag(1002));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->getScale(), 0.75f);
    // The box follows the scaled text: a label 400 wide at 0.75 gives 300 + 100 = 400. One 600
    // wide has to shrink to about 0.53 to keep the box within 420.
    EXPECT_NEAR(run->mMissionBox->getContentSize().width,
                label->getContentSize().width * label->getScale() + 100.f, 0.01f);
    EXPECT_LE(run->mMissionBox->getContentSize().width, 420.f)
        << "clear of the counters and the pause button";
    EXPECT_TRUE(burstOnHud(run));
    // The drop takes 0.25 s, so at 0.3 s the box is in its hold and its position is steady.
    advance(0.3f);
    const float height = run->mMissionBox->getContentSize().height;
    EXPECT_NEAR(run->mMissionBox->getPositionY(), run->getRealH() - height / 2.f, 0.01f)
        << "its top at the edge";
    advance(kMissionBannerTime);
    EXPECT_FALSE(run->mMissionBox->isVisible());
}

TEST_F(GameSceneHudBannersTest, TheTutorialShowsNoWordAndNoMissionBanner)
{
    api.setDailyWord("COW");
    HudRun* run = HudRun::start(true);
    // Seven seconds go past the moment when an ordinary run would have begun the word's
    // introduction, even after a missions reminder.
    for (float t = 0.f; t < 7.f; t += kFrame) {
        ASSERT_FALSE(run->mWordBox->isVisible()) << t;
        step(kFrame);
    }
    run->completeAndRemoveMission(eMissionRun100Meters);
    EXPECT_FALSE(run->mMissionBox->isVisible());
    EXPECT_EQ(effectsPlayed("mission_completed.ogg"), 0u);
    // The word stays stored, so a later ordinary run can still introduce it.
    EXPECT_EQ(api.getDailyWord(), "COW");
}

} // namespace
