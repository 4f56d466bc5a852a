// The run's events played for real by the automatic cow that cannot die, on the generated
// pictures with the run's own spawner: the daily word's letters laid, eaten and completed, and
// the animals freed from cages reaching the shelters laid for them.
#include "Classes/actors/Animal.h"
#include "Classes/actors/Letter.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "desktop/game/AutoRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/SpawnerTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace spawntest;

namespace {

constexpr int kMaxFrames = 6 * 60 * 60; // six minutes of game time at most

// Notes what the run reports through its virtual hooks, then hands each call on to OpenRun, so
// that the game plays on as it would without the recording.
class EventsRun : public OpenRun {
public:
    EventsRun() : OpenRun(options()) {}
    static RunOptions options()
    {
        RunOptions o;
        o.spawner = true;
        return o;
    }
    static EventsRun* start()
    {
        auto* run = new EventsRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        engine::ScopedAutoreleasePool framePool;
        engine::Director::getInstance()->mainLoop(0.f);
        return run;
    }

    void eatLetter(char letter) override
    {
        // The stored word is read before the base class handles the letter. The last letter clears
        // it, so a later reading would give an empty third entry where the test expects "COW"
        // three times.
        eaten += letter;
        storedWordWhenEaten.push_back(GameApi::sharedGameApi()->getDailyWord());
        OpenRun::eatLetter(letter);
    }
    void missedLetter(char letter) override
    {
        missed += letter;
        OpenRun::missedLetter(letter);
    }
    // Each animal saved is held to the end of the test, so that no later one takes its address.
    void animalWasSaved(PlayerInterface* animal) override
    {
        // Retained before the base call, which may let go of the animal. The test compares
        // addresses to find an animal saved twice, so an address must not be used again while the
        // run lives.
        if (auto* node = dynamic_cast<engine::Node*>(animal)) node->retain();
        saved.push_back(animal);
        savedKinds.push_back(animal ? animal->getAnimalType() : -1);
        OpenRun::animalWasSaved(animal);
    }
    // Gives back the references taken in animalWasSaved, under the same cast, so that retains and
    // releases match. A null entry fails the cast and is passed over.
    ~EventsRun() override
    {
        for (PlayerInterface* animal : saved)
            if (auto* node = dynamic_cast<engine::Node*>(animal)) node->release();
    }
    void showMissionCompleted(GameMission mission) override
    {
        // Kept in the order of announcement, which the animals test compares with the order of the
        // first rescues.
        announced.push_back(mission);
        OpenRun::showMissionCompleted(mission);
    }

    using GameScene::mDailyWordDone;
    using GameScene::mWordBox;

    std::string eaten, missed;
    std::vector<std::string> storedWordWhenEaten;
    std::vector<PlayerInterface*> saved;
    std::vector<int> savedKinds;
    std::vector<GameMission> announced;

protected:
    RunCow* createPlayer() override
    {
        auto* cow = new autorun::InvulnerableCow(this, mGameSpeed);
        if (!cow->init(266.f, 75.f)) {
            delete cow;
            return nullptr;
        }
        cow->autorelease();
        return cow;
    }
};

class RunEventsPlayedTest : public GeneratedAssetsTest {
protected:
    void SetUp() override
    {
        GeneratedAssetsTest::SetUp();
        // A skip in the base SetUp leaves only that function, so this one has to look for itself.
        // GoogleTest still calls TearDown after a skip, which therefore has to work with no
        // activity made.
        if (IsSkipped()) return;
        mActivity = std::make_unique<RecordingActivity>();
        // This clock returns false at each query, so the sound player gets no time of day from it
        // and the sounds counted do not hang on the hour of the test.
        SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay&) { return false; });
    }
    void TearDown() override
    {
        // The sound player is shared by the whole program, so the clock set for this test must not
        // stay behind for the next one.
        SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
        GeneratedAssetsTest::TearDown();
        // Dropped last, so that the activity is still there while the base class takes the game
        // down.
        mActivity.reset();
    }
    std::size_t effectsPlayed(const std::string& file)
    {
        std::size_t n = 0;
        for (const auto& call : audio().callsNamed("playEffect"))
            n += call.args.at(0) == file ? 1 : 0;
        return n;
    }
    // Every mission passed except the given ones.
    static void openOnly(const std::vector<GameMission>& open)
    {
        // Passes all missions first and reopens the given ones after, so the result does not
        // depend on what was stored before. The other order would close them again.
        for (int i = 0; i < kGameMissionCount; ++i)
            GameApi::sharedGameApi()->setMissionPassed(static_cast<GameMission>(i), true);
        for (GameMission mission : open)
            GameApi::sharedGameApi()->setMissionPassed(mission, false);
    }
    std::unique_ptr<RecordingActivity> mActivity;
};

TEST_F(RunEventsPlayedTest, TheLettersAreLaidOneAtATimeEatenInOrderAndTheLastCompletesTheWord)
{
    // The word and the seed are set before the run starts, so that it is built with both in place.
    GameApi::sharedGameApi()->setDailyWord("COW");
    srand48(1);
    EventsRun* run = EventsRun::start();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->cow(), nullptr);
    autorun::AutoPlayer<EventsRun> player;

    // Letters already met, known by address. A letter stays on the layer for many frames but must
    // enter the laid text once.
    std::set<Letter*> seen;
    std::string laid;
    bool completionShown = false;
    int framesAfterDone = 0;
    // Goes on for 240 frames, four seconds, after the word is done, to give the banner time to
    // show the word and then go. A word that is never done ends at kMaxFrames and fails below.
    for (int frame = 0; frame < kMaxFrames && framesAfterDone < 4 * 60; ++frame) {
        player.play(*run);
        frames(1);
        int lettersOut = 0;
        for (engine::Node* child : run->getItemsLayer()->getChildren()) {
            auto* letter = dynamic_cast<Letter*>(child);
            // A destroyed letter can still be a child of the layer, and counting it would break
            // the check for one letter at a time.
            if (!letter || letter->isDestroyed()) continue;
            ++lettersOut;
            if (seen.insert(letter).second) {
                letter->retain(); // held, so that no later letter takes its address
                laid += letter->getLetter();
                // Guards the index on the next line. With one letter of "COW" eaten the new letter
                // must be 'O'; a missed letter leaves the count alone, so the same one is expected
                // again.
                ASSERT_LT(static_cast<std::size_t>(run->mLettersEaten), run->mDailyWord.size());
                EXPECT_EQ(letter->getLetter(), run->mDailyWord[static_cast<std::size_t>(run->mLettersEaten)])
                    << "the next letter of the word, frame " << frame;
            }
        }
        ASSERT_LE(lettersOut, 1) << "one letter at a time, frame " << frame;
        if (run->mDailyWordDone) {
            ++framesAfterDone;
            // The completed banner is visible, its label tagged 1000 reads the whole word and it
            // has no child tagged 1001. One such frame is enough, as the flag is not cleared
            // again.
            auto* word = dynamic_cast<engine::LabelBMFont*>(run->mWordBox->getChildByTag(1000));
            if (run->mWordBox->isVisible() && word && word->getString() == "COW" &&
                !run->mWordBox->getChildByTag(1001))
                completionShown = true;
        }
    }
    // Released before the assertions that follow, because a failed ASSERT leaves the test at once
    // and would keep the letters alive.
    for (Letter* letter : seen)
        letter->release();
    ASSERT_TRUE(run->mDailyWordDone) << "eaten: " << run->eaten << ", missed: " << run->missed;
    EXPECT_EQ(run->eaten, "COW") << "each letter eaten once, in order";
    EXPECT_EQ(run->storedWordWhenEaten, (std::vector<std::string>{"COW", "COW", "COW"}));
    EXPECT_EQ(GameApi::sharedGameApi()->getDailyWord(), "") << "cleared at the last letter";
    // If the 'O' is missed once, four letters are laid: three eaten and one missed.
    EXPECT_EQ(laid.size(), run->eaten.size() + run->missed.size())
        << "each letter laid is eaten or missed, once";
    EXPECT_TRUE(completionShown);
    EXPECT_EQ(effectsPlayed("word_completed.ogg"), 1u);
    EXPECT_FALSE(run->mWordBox->isVisible()) << "the banner has gone";
}

// Cages come from 0 m on; each animal freed runs with the cow until a shelter comes, walks
// into it and is counted once, with its "+N" rising; the first of a kind saved completes its
// mission once.
TEST_F(RunEventsPlayedTest, FreedAnimalsReachShelterAndEachIsCountedOnce)
{
    // Must come before the run starts, which picks its current missions from those still open.
    openOnly({eMissionSavePigs1, eMissionSaveChicken1, eMissionSaveSheep1, eMissionSaveDuck1,
              eMissionSaveSquirrel1, eMissionSaveCalf1});
    srand48(3);
    EventsRun* run = EventsRun::start();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->cow(), nullptr);
    autorun::AutoPlayer<EventsRun> player;
    // Three of them are the run's current missions.
    const std::vector<GameMission> open = run->getRunMissions().getCurrentMissions();
    ASSERT_EQ(open.size(), 3u);

    std::vector<std::string> labels;
    std::set<engine::Node*> labelsSeen;
    for (int frame = 0; frame < kMaxFrames && run->saved.size() < 6; ++frame) {
        player.play(*run);
        frames(1);
        // The labels are read after the frame and before the loop looks at the count again, so the
        // label of the sixth animal is still seen.
        for (engine::Node* child : run->getItemsTopLayer()->getChildren()) {
            auto* label = dynamic_cast<engine::LabelBMFont*>(child);
            if (label && labelsSeen.insert(label).second) {
                label->retain(); // held, so that no later label takes its address
                labels.push_back(label->getString());
            }
        }
    }
    for (engine::Node* label : labelsSeen)
        label->release();
    // With fewer than two animals the check for doubles below would prove nothing.
    ASSERT_GE(run->saved.size(), 2u);
    const std::set<PlayerInterface*> distinct(run->saved.begin(), run->saved.end());
    EXPECT_EQ(distinct.size(), run->saved.size()) << "no animal is saved twice";
    EXPECT_EQ(run->getRunMissions().getAnimalsSaved(), static_cast<int>(run->saved.size()));
    std::vector<std::string> expected;
    // Three animals saved give "+1", "+2" and "+3", so a label missing, doubled or out of order
    // fails the comparison.
    for (std::size_t n = 1; n <= run->saved.size(); ++n)
        expected.push_back("+" + std::to_string(n));
    EXPECT_EQ(labels, expected);

    // The first animal of each kind completes its kind's mission, once, if it is current.
    const std::map<int, GameMission> firstOfKind = {
        {eAnimalPig, eMissionSavePigs1},          {eAnimalChicken, eMissionSaveChicken1},
        {eAnimalSheep, eMissionSaveSheep1},       {eAnimalDuck, eMissionSaveDuck1},
        {eAnimalSquirrel, eMissionSaveSquirrel1}, {eAnimalCalf, eMissionSaveCalf1}};
    std::vector<GameMission> missions;
    std::map<int, int> perKind;
    // Walks the rescues in order and takes a kind at its first count only. Pig, duck, pig gives
    // the pig mission and then the duck mission, provided both were current at the start; a kind
    // whose mission was not current adds nothing.
    for (int kind : run->savedKinds)
        if (++perKind[kind] == 1 && firstOfKind.count(kind) &&
            std::find(open.begin(), open.end(), firstOfKind.at(kind)) != open.end())
            missions.push_back(firstOfKind.at(kind));
    EXPECT_EQ(run->announced, missions);
    for (const auto& [kind, count] : perKind)
        EXPECT_EQ(run->getRunMissions().getAnimalsSaved(kind), count) << "kind " << kind;
}

} // namespace
