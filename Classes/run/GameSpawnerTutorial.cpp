// The run's side of the tutorial: each special position shows the next step's text on the HUD
// and lays out its exercise; after the last step a normal run takes over for good.
#include "Classes/run/GameScene.h"

#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/TutorialScript.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LabelBMFont.h"

#include <algorithm>

void GameScene::addTutorialItem()
{
    // A step without text shows no label, but its exercise is still laid out.
    if (const char* text = TutorialScript::getText(mTutorialStep)) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(text, TutorialScript::kFont);
        if (label && mHud) {
            label->setPosition(mSceneWidth / 2.f, mRealH - 200.f);
            label->runAction(engine::Sequence::create(engine::DelayTime::create(TutorialScript::kTextTime),
                                                      engine::FadeOut::create(TutorialScript::kTextFadeTime),
                                                      engine::RemoveSelf::create()));
            mHud->addChild(label);
        }
    }

    // The boost is selected and its display refreshed before the exercise that goes with this step
    // is laid out.
    if (mTutorialStep == TutorialScript::kBoostStep) {
        mCurrentPowerUp = ePowerUpBoost;
        updatePowerUpPosition();
        updatePowerUpCount(mCurrentPowerUp);
    }
    // placeStep gets the current position and returns the one where the next step is due, so it
    // must run before the counter moves on.
    mNextSpecialX = TutorialScript::placeStep(this, mItemsLayer, mTutorialStep, mNextSpecialX);

    ++mTutorialStep;
    if (mTutorialStep <= TutorialScript::kLastStep) {
        mSpecialDue = true;
        return;
    }
    mTutorialMode = false;
    mStopMusicOnExit = false;
    replaceSceneWithFade(GameScene::scene(false, 0));
    // The stored flag is cleared only once the last step has been laid out; a death goes through
    // restartTutorialAfterDeath, which leaves it alone.
    GameApi::sharedGameApi()->setShowTutorial(false);
    GameApi::sharedGameApi()->logEvent("CompletedTutorial");
}

void GameScene::restartTutorialAfterDeath()
{
    mStopMusicOnExit = false;
    // The counter already points past the exercise laid last, so one is taken off to repeat it: a
    // death with the counter at 4 restarts at step 3. The bound covers a death before the first
    // step.
    mTutorialStep = std::max(mTutorialStep - 1, 0);
    replaceSceneWithFade(GameScene::scene(true, mTutorialStep));
}
