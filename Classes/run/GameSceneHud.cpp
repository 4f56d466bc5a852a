// The HUD's controls and banners: the jump, slide and pause buttons, the 50 m banner, the
// word and mission boxes, the farmer's warning sign, the missions reminder and the music.
#include "Classes/run/GameScene.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/PopUpLayer.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/MissionList.h"
#include "Classes/progress/ReducedMotion.h"
#include "Classes/run/GameHud.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

// Lays out the run's buttons and hidden banners on the HUD, then shows short-lived signs as the
// run calls for them. initHudControls has to come first, since it creates the 50 m banner with its
// number and the word and mission boxes that the other banner code fills. updateDistanceFlach and
// endAnimationDistanceFlash work as a pair around mMeterFlashShowing: one raises it and starts the
// slide, the other lowers it when the slide ends or another banner takes over. The warning sign
// and the missions dialog are created afresh for each showing, and the music does not depend on
// the HUD.
constexpr float kBannerDrop = 80.f;
constexpr float kBannerAbove = 50.f;
constexpr float kBannerSlide = 0.25f;
constexpr float kBannerHold = 2.f;
constexpr std::uint8_t kArrowOpacity = 128;
const engine::Size kNoticeBoxSize(300.f, 100.f);

// A HUD arrow button acting on press and release, at half opacity.
GameMenuItem* arrowButton(GameScene* run, void (GameScene::*pressed)(engine::Ref*),
                          void (GameScene::*released)(engine::Ref*))
{
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("btn_arrow.png");
    // The ordinary click does nothing; the run reacts to the press and release callbacks alone.
    GameMenuItem* button = GameMenuItem::create(face, engine::MenuCallback([](engine::Ref*) {}),
                                                engine::MenuItem::bindTarget(run, pressed),
                                                engine::MenuItem::bindTarget(run, released));
    if (button) button->setRestOpacity(kArrowOpacity);
    return button;
}

// Counts the node's own scale only, not that of its parents.
engine::Size scaledSize(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

} // namespace

void GameScene::initHudControls()
{
    if (!mHud) return;
    // The layout is meant for a scene 800 wide: at 1200 the arrows are drawn 1.5 times as large.
    const float buttonScale = mSceneWidth / 800.f;

    if (GameMenuItem* jump = arrowButton(this, &GameScene::menuUpPressed, &GameScene::menuUpReleased)) {
        jump->setScale(buttonScale);
        // Measured after scaling, so the margins of 20 and 10 hold for the button as it is seen.
        const engine::Size size = scaledSize(jump);
        jump->setPosition(mSceneWidth - (20.f + size.width / 2.f), 10.f + size.height / 2.f);
        MenuFixed* menu = MenuFixed::create(jump);
        // With the menu at the origin, the item's position is also its position on the HUD.
        menu->setPosition(Vec2(0.f, 0.f));
        mHud->addChild(menu, 0);
    }
    if (GameMenuItem* slide = arrowButton(this, &GameScene::menuDownPressed, &GameScene::menuDownReleased)) {
        slide->setScale(buttonScale);
        // Half a turn makes the same arrow point the other way and leaves its bounding box
        // unchanged, so scaledSize still fits.
        slide->setRotation(180.f);
        const engine::Size size = scaledSize(slide);
        slide->setPosition(20.f + size.width / 2.f, 10.f + size.height / 2.f);
        MenuFixed* menu = MenuFixed::create(slide);
        menu->setPosition(Vec2(0.f, 0.f));
        mHud->addChild(menu, 0);
    }
    engine::Sprite* pauseFace = engine::Sprite::createWithSpriteFrameName("pause.png");
    if (GameMenuItem* pause = GameMenuItem::create(pauseFace, this, &GameScene::menuPauseCallback)) {
        // This button is not scaled, so its plain content size is enough.
        const engine::Size size = pause->getContentSize();
        pause->setPosition(mSceneWidth - size.width / 2.f - 10.f, mRealH - size.height / 2.f - 10.f);
        MenuFixed* menu = MenuFixed::create(pause);
        menu->setPosition(Vec2(0.f, 0.f));
        mHud->addChild(menu, 0);
    }
    initPowerUpBar();

    mMeterFlash = engine::Sprite::createWithSpriteFrameName("meter_flach.png");
    if (mMeterFlash) {
        const engine::Size size = mMeterFlash->getContentSize();
        mMeterFlash->setPosition(mSceneWidth / 2.f, mRealH + kBannerAbove);
        mMeterFlash->setVisible(false);
        if (engine::Sprite* unit = engine::Sprite::createWithSpriteFrameName("m.png")) {
            unit->setPosition(size.width - 30.f, size.height / 2.f);
            mMeterFlash->addChild(unit);
        }
        // A provisional place: updateDistanceFlach moves the number according to its width.
        mMeterFlashScore = GameScore::create(size.width - 80.f, 20.f + size.height / 2.f, true, 1.f, 0.f);
        mMeterFlash->addChild(mMeterFlashScore);
        mHud->addChild(mMeterFlash);
    }
    // Both boxes start at a provisional size; presentDailyWord and presentMissionCompleted resize
    // them to their text.
    mWordBox = PopUpLayer::createBox(kNoticeBoxSize);
    mMissionBox = PopUpLayer::createBox(kNoticeBoxSize);
    int boxZ = 1;
    for (engine::Scale9Sprite* box : {mWordBox, mMissionBox}) {
        if (!box) continue;
        // The centre lies half a height above the top edge, so the box's lower edge just touches
        // the screen.
        box->setPosition(mSceneWidth / 2.f, mRealH + kNoticeBoxSize.height / 2.f);
        box->setVisible(false);
        mHud->addChild(box, boxZ++);
    }
    // Zero metres sets and places the number without starting the banner.
    updateDistanceFlach(0);
}

// ---------------------------------------------------------------- the 50 m banner

void GameScene::updateDistanceFlach(int metres)
{
    if (!mMeterFlash || !mMeterFlashScore) return;
    // Target and displayed value are set together, so no difference is left to count through.
    mMeterFlashScore->setTargetValue(static_cast<float>(metres));
    mMeterFlashScore->setDisplayedValue(static_cast<float>(metres));
    mMeterFlashScore->adjustScore();
    const engine::Size banner = mMeterFlash->getContentSize();
    // The x moves left as the number widens, keeping its far end 55 from the banner's right edge:
    // in a banner 300 wide, a width of 40 gives 205 and one of 60 gives 185.
    mMeterFlashScore->setPosition(banner.width - mMeterFlashScore->getWidth() - 55.f,
                                  20.f + banner.height / 2.f);
    // No banner while another one shows (the number stays up to date).
    if (mMeterFlashShowing || mWordFlashShowing || mBanners.isShowing() || metres == 0) return;

    // Stays set until endAnimationDistanceFlash; meanwhile further calls only update the number.
    mMeterFlashShowing = true;
    mMeterFlash->setVisible(true);
    mMeterFlash->stopAllActions();
    // The moves below are relative, so the start must be exact. From 50 above the top edge the
    // banner drops 80, rests with its centre 30 below it, and returns to where it began.
    mMeterFlash->setPosition(mSceneWidth / 2.f, mRealH + kBannerAbove);
    mMeterFlash->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(kBannerSlide, Vec2(0.f, -kBannerDrop))),
        engine::DelayTime::create(kBannerHold),
        engine::EaseSineOut::create(engine::MoveBy::create(kBannerSlide, Vec2(0.f, kBannerDrop))),
        engine::CallFunc::create(this, &GameScene::endAnimationDistanceFlash)));
    onPlaySwoosh();
}

void GameScene::endAnimationDistanceFlash()
{
    // Runs as the last step of the slide, or early from dropBanner when another banner needs the
    // place. It therefore resets everything, and stopping the actions keeps an interrupted slide
    // from calling it again later.
    mMeterFlashShowing = false;
    if (!mMeterFlash) return;
    mMeterFlash->stopAllActions();
    mMeterFlash->setPosition(mSceneWidth / 2.f, mRealH + kBannerAbove);
    mMeterFlash->setVisible(false);
}

void GameScene::onPlaySwoosh()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("swoosh.wav", 0.05f);
}

void GameScene::removeNode(engine::Node* node)
{
    // A null node or one already without a parent is left alone. The antibiotics box passes
    // through here at the end of its own sequence.
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------- run events on the HUD

// The farmer is about to thrust: the sign springs up under the counters and shrinks away.
void GameScene::showWarningSign()
{
    if (mFlyingItems || !mHud) return;
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("warning.png");
    if (!sign) return;
    // Uses the final scale of 0.85, not the starting one: a sign 100 high counts as 85, its centre
    // sits 162.5 below the top and its upper edge 120 below.
    const float height = sign->getContentSize().height * 0.85f;
    sign->setPosition(mSceneWidth / 2.f, mRealH - height / 2.f - 120.f);
    sign->setScale(0.f);
    sign->setOpacity(255);
    mHud->addChild(sign, 2);
    if (ReducedMotion::isOn()) {
        // The same time on screen, faded in and out instead of springing.
        sign->setScale(0.85f);
        sign->setOpacity(0);
        // Adds up to 2.1 seconds, like the springing sequence below; change the times in both
        // together. No member keeps the sign, so RemoveSelf has to end each sequence.
        sign->runAction(engine::Sequence::create(engine::FadeIn::create(0.6f), engine::DelayTime::create(1.f),
                                                 engine::FadeOut::create(0.5f),
                                                 engine::RemoveSelf::create()));
        return;
    }
    sign->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, 0.85f)), engine::DelayTime::create(1.f),
        engine::EaseElasticIn::create(engine::ScaleTo::create(0.5f, 0.1f)), engine::RemoveSelf::create()));
}

void GameScene::showCurrentMissionsDialog(float)
{
    const std::vector<GameMission>& missions = mRunMissions.getCurrentMissions();
    // Nothing appears over a paused run, and a run without missions gets no empty dialog.
    if (mPausedAll || missions.empty() || !mHud) return;
    GameDialog* dialog =
        GameDialog::createMission(this, &GameScene::menuDialogDismissedNoResume,
                                  MissionList::numberedLines(missions), false, false, false, 3.5f);
    if (!dialog) return;
    dialog->setScale(mSceneWidth / 800.f);
    // Drawn above the notice boxes and the warning sign, which use orders 1 and 2.
    mHud->addChild(dialog, 3);
}

// ---------------------------------------------------------------- music

void GameScene::applyRunMusic()
{
    // Only declines to start music; a track already playing is not stopped here.
    if (!GameApi::sharedGameApi()->getMusicOn()) return;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // A repeated call does not restart the loop, but the volume below is set either way, also for
    // a track that was already playing.
    if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic("game_loop.ogg", true);
    audio->setBackgroundMusicVolume(0.4f);
}
