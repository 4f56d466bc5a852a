#include "desktop/game/RunEventScreens.h"

#include "Classes/actors/AnimalChicken.h"
#include "Classes/actors/AnimalDuck.h"
#include "Classes/actors/AnimalPig.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/level/Shelter.h"
#include "Classes/run/GameScene.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/AutoRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace desktop {

namespace {

constexpr float kFirstBanner = 0.3f;
constexpr float kGroundY = 117.f;
constexpr float kShelterAhead = 900.f;

// A run played by the automatic cow that cannot die, with nothing of the player's stored
// progress changed: its events are staged by the showcase itself.
class RunEventShowcase : public GameScene {
public:
    enum Kind { eWordIntro, eWord, eMissions, eShelter };

    explicit RunEventShowcase(Kind kind) : GameScene(false, 0), mKind(kind)
    {
        if (kind == eWord || kind == eWordIntro) mDailyWord = "DAISY";
        if (kind == eWord) mLettersEaten = 2;
    }

    static engine::Scene* scene(Kind kind)
    {
        SoundPlayer::applyStoredSoundSetting();
        auto* run = new RunEventShowcase(kind);
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        return sceneWithRun(run);
    }

    void onEnterTransitionDidFinish() override
    {
        // No missions reminder and no word banner of the run's own: the showcase stages them.
        const bool first = mFirstEnter;
        mFirstEnter = false;
        GameScene::onEnterTransitionDidFinish();
        if (!first) return;
        if (mKind == eWord || mKind == eWordIntro)
            scheduleOnce([this](float) { showDailyWord(0.f); }, "word", kFirstBanner);
        // The spawner lays the next letter in the cow's way.
        if (mKind == eWord) mLetterDue = true;
        if (mKind == eMissions)
            scheduleOnce([this](float) { completeSeveralAtOnce(); }, "missions", kFirstBanner);
    }

    void update(float dt) override
    {
        if (mPlayer) {
            if (mKind == eShelter && !mHerdFreed) freeHerdBeforeShelter();
            mAutoPlayer.play(*this);
        }
        GameScene::update(dt);
    }

    Player* cow() const { return static_cast<Player*>(mPlayer); }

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

private:
    // A letter is eaten as in a run, and the word completed, but the stored word is left.
    void eatLetter(char letter) override
    {
        if (mKind != eWord) {
            GameScene::eatLetter(letter);
            return;
        }
        ++mLettersEaten;
        if (mLettersEaten == static_cast<int>(mDailyWord.size())) mDailyWordDone = true;
        showDailyWord(0.f);
        mLetterDue = true;
        engine::log("showcase: letter %c eaten, %d of %zu, frame %u", letter, mLettersEaten,
                    mDailyWord.size(), engine::Director::getInstance()->getTotalFrames());
    }

    // Three missions completing in the same moment, and the antibiotics: each banner in turn.
    void completeSeveralAtOnce()
    {
        showMissionCompleted(eMissionRun100Meters);
        showMissionCompleted(eMissionSavePigs1);
        usedAntibiotics();
        showMissionCompleted(eMissionUseUdders);
    }

    // Three animals already freed run with the cow, and a shelter stands ahead.
    void freeHerdBeforeShelter()
    {
        mHerdFreed = true;
        const float cowX = cow()->getX();
        Animal* herd[] = {Pig::create(this, mGameSpeed, cowX - 40.f, kGroundY),
                          Duck::create(this, mGameSpeed, cowX - 80.f, kGroundY),
                          Chicken::create(this, mGameSpeed, cowX - 120.f, kGroundY)};
        for (Animal* animal : herd)
            if (animal) animal->breakOut();
        const float shelterX =
            mItemsLayer->convertToNodeSpace(convertToWorldSpace(engine::Vec2(cowX + kShelterAhead, 0.f))).x;
        if (Shelter* shelter = Shelter::create(this, shelterX, kGroundY)) {
            setCurrentShelter(shelter);
            mItemsLayer->addChild(shelter);
        }
    }

    Kind mKind;
    bool mHerdFreed = false;
    autorun::AutoPlayer<RunEventShowcase> mAutoPlayer;
};

} // namespace

void registerRunEventScreens(ScreenRegistry& registry)
{
    registry.add("word-intro", "the daily word's introduction over a run, before its first letter",
                 [] { return RunEventShowcase::scene(RunEventShowcase::eWordIntro); });
    registry.add(
        "word",
        "the daily word half eaten over a run; the cow eats the letters laid in its way to the whole word",
        [] { return RunEventShowcase::scene(RunEventShowcase::eWord); });
    registry.add("mission-banners",
                 "missions completing together over a run: each \"Completed:\" banner in turn",
                 [] { return RunEventShowcase::scene(RunEventShowcase::eMissions); });
    registry.add("shelter", "freed animals running with the cow reach a shelter and are counted (\"+N\")",
                 [] { return RunEventShowcase::scene(RunEventShowcase::eShelter); });
}

} // namespace desktop
