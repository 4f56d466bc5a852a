// The banners of the run's events at the top of the HUD: the daily word (its introduction,
// each letter eaten and its completion), the missions completed during the run and the
// antibiotics. They drop in at the same place and take turns (BannerQueue).
#include "Classes/kit/ParticleStarBurst.h"
#include "Classes/kit/PopUpLayer.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/GameScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>

using engine::Vec2;

namespace {

constexpr int kWordTag = 1000;
constexpr int kWordRestTag = 1001; // the title of the introduction, the letters still to eat
constexpr int kMissionTag = 1002;
constexpr float kBannerSlide = 0.25f;
constexpr float kWordIntroHold = 4.f;
constexpr float kWordHold = 2.5f;
constexpr float kMissionHold = 2.5f;
constexpr float kAntibioticsHold = 2.2f;
constexpr float kTitleScale = 0.8f;
constexpr float kMissionScale = 0.75f;
constexpr float kPadding = 100.f;    // around the text, across
constexpr float kPaddingHigh = 50.f; // and up
constexpr float kTitleRise = 30.f;   // the introduction's title above the centre, the word below
// The widest banner, centred, leaves the coin and distance counters (left) and the pause
// button (right) in sight.
constexpr float kMaxBannerWidth = 420.f;
const engine::Color3B kLettersToEat(255, 0, 0);

engine::Size scaledSize(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

engine::LabelBMFont* addLabel(engine::Node* box, const std::string& text, const char* font, int tag,
                              float scale = 1.f)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    if (!label) return nullptr;
    label->setScale(scale);
    box->addChild(label, 1, tag);
    return label;
}

// Shrinks the label, if need be, to at most `width` across.
void fitWidth(engine::LabelBMFont* label, float width)
{
    const float natural = label->getContentSize().width * label->getScaleX();
    if (natural > width && natural > 0.f) label->setScale(label->getScaleX() * width / natural);
}

void removeLabel(engine::Node* box, int tag)
{
    if (engine::Node* label = box->getChildByTag(tag)) label->removeFromParentAndCleanup(true);
}

} // namespace

// ---------------------------------------------------------------- taking turns

void GameScene::showNextBanner()
{
    const std::optional<BannerQueue::Banner> next = mBanners.showNext();
    if (!next) return;
    switch (next->kind) {
    case BannerQueue::eWordBanner:
        presentDailyWord();
        break;
    case BannerQueue::eMissionBanner:
        presentMissionCompleted(next->mission);
        break;
    case BannerQueue::eAntibioticsBanner:
        presentAntibiotics();
        break;
    }
}

// Shows the box just above the top edge and drops it in by its height; after `hold` it goes
// back up and `then` runs. The 50 m banner gives way.
void GameScene::dropBanner(engine::Node* box, float hold, engine::FiniteTimeAction* then)
{
    if (mMeterFlashShowing) endAnimationDistanceFlash();
    const float height = box->getContentSize().height;
    box->setVisible(true);
    box->stopAllActions();
    box->setPosition(mSceneWidth / 2.f, mRealH + height / 2.f);
    box->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(kBannerSlide, Vec2(0.f, -height))),
        engine::DelayTime::create(hold),
        engine::EaseSineOut::create(engine::MoveBy::create(kBannerSlide, Vec2(0.f, height))), then));
}

void GameScene::addStarBurst(float boxHeight)
{
    if (!mHud) return;
    if (ParticleStarBurst* burst = ParticleStarBurst::create()) {
        burst->setPosition(mSceneWidth / 2.f, mRealH - boxHeight / 2.f);
        mHud->addChild(burst, 0);
    }
}

// ---------------------------------------------------------------- the daily word

// A banner asked for while the word's banner shows replaces it at once; while another banner
// shows it waits its turn.
void GameScene::showDailyWord(float)
{
    if (!mWordBox || mDailyWord.empty()) return;
    if (mLettersEaten > static_cast<int>(mDailyWord.size())) {
        mLetterDue = false;
        return;
    }
    if (mWordFlashShowing) {
        presentDailyWord();
        return;
    }
    if (mBanners.request({BannerQueue::eWordBanner})) presentDailyWord();
}

// The introduction before the first letter, the letters eaten lit beside those still to eat,
// or the whole word with a star burst and "word_completed.wav" once it is complete.
void GameScene::presentDailyWord()
{
    removeLabel(mWordBox, kWordTag);
    removeLabel(mWordBox, kWordRestTag);
    const int length = static_cast<int>(mDailyWord.size());
    const int eaten = std::clamp(mLettersEaten, 0, length);
    float hold = kWordHold;
    engine::Size size;
    if (eaten == 0) {
        engine::LabelBMFont* title =
            addLabel(mWordBox, "Complete your daily word:", "font.fnt", kWordRestTag, kTitleScale);
        engine::LabelBMFont* word = addLabel(mWordBox, mDailyWord, "font_green.fnt", kWordTag);
        if (!title || !word) {
            endAnimationWordFlach();
            return;
        }
        fitWidth(title, kMaxBannerWidth - kPadding);
        fitWidth(word, kMaxBannerWidth - kPadding);
        const engine::Size titleSize = scaledSize(title);
        const engine::Size wordSize = scaledSize(word);
        // The title is the wider line: the box holds both.
        size = engine::Size(std::max(titleSize.width, wordSize.width) + kPadding,
                            titleSize.height + wordSize.height + kPaddingHigh);
        title->setPosition(size.width / 2.f, size.height / 2.f + kTitleRise);
        word->setPosition(size.width / 2.f, size.height / 2.f - kTitleRise);
        hold = kWordIntroHold;
    } else if (eaten == length) {
        engine::LabelBMFont* word = addLabel(mWordBox, mDailyWord, "font_green.fnt", kWordTag);
        if (!word) {
            endAnimationWordFlach();
            return;
        }
        fitWidth(word, kMaxBannerWidth - kPadding);
        const engine::Size wordSize = scaledSize(word);
        size = engine::Size(wordSize.width + kPadding, wordSize.height + kPaddingHigh);
        word->setPosition(size.width / 2.f, size.height / 2.f);
        addStarBurst(size.height);
        SoundPlayer::sharedSoundPlayer()->playEffect("word_completed.wav", 0.2f);
    } else {
        engine::LabelBMFont* eatenPart =
            addLabel(mWordBox, mDailyWord.substr(0, eaten), "font_green.fnt", kWordTag);
        engine::LabelBMFont* restPart =
            addLabel(mWordBox, mDailyWord.substr(eaten), "font_green.fnt", kWordRestTag);
        if (!eatenPart || !restPart) {
            endAnimationWordFlach();
            return;
        }
        restPart->setColor(kLettersToEat);
        // The parts stand where their letters stand in the whole word: a part's own width ends at
        // its last glyph's outline, which reaches past the pen, so placing them side by side by
        // their widths would open a gap between them.
        engine::LabelBMFont* whole = engine::LabelBMFont::create(mDailyWord, "font_green.fnt");
        const float naturalWidth = whole ? whole->getContentSize().width
                                         : eatenPart->getContentSize().width + restPart->getContentSize().width;
        const float restStart = naturalWidth - restPart->getContentSize().width;
        // A long word shrinks as a whole: both parts alike.
        const float scale =
            naturalWidth > kMaxBannerWidth - kPadding ? (kMaxBannerWidth - kPadding) / naturalWidth : 1.f;
        eatenPart->setScale(scale);
        restPart->setScale(scale);
        const engine::Size eatenSize = scaledSize(eatenPart);
        const engine::Size restSize = scaledSize(restPart);
        const float width = naturalWidth * scale;
        size = engine::Size(width + kPadding, std::max(eatenSize.height, restSize.height) + kPaddingHigh);
        const float left = (size.width - width) / 2.f;
        eatenPart->setPosition(left + eatenSize.width / 2.f, size.height / 2.f);
        restPart->setPosition(left + restStart * scale + restSize.width / 2.f, size.height / 2.f);
    }
    mWordBox->setContentSize(size);
    mWordFlashShowing = true;
    dropBanner(mWordBox, hold, engine::CallFunc::create(this, &GameScene::endAnimationWordFlach));
    onPlaySwoosh();
}

// The introduction has gone: the first letter may now be placed.
void GameScene::endAnimationWordFlach()
{
    if (mLettersEaten == 0) mLetterDue = true;
    mWordFlashShowing = false;
    if (mWordBox) {
        mWordBox->stopAllActions();
        mWordBox->setPosition(mSceneWidth / 2.f, mRealH + mWordBox->getContentSize().height);
        mWordBox->setVisible(false);
    }
    showNextBanner();
}

// ---------------------------------------------------------------- completed missions

void GameScene::showMissionCompleted(GameMission mission)
{
    if (!mMissionBox) return;
    if (mBanners.request({BannerQueue::eMissionBanner, mission})) presentMissionCompleted(mission);
}

void GameScene::presentMissionCompleted(GameMission mission)
{
    removeLabel(mMissionBox, kMissionTag);
    const std::string text = "Completed: " + GameApi::sharedGameApi()->getMissionDescription(mission);
    engine::LabelBMFont* label = addLabel(mMissionBox, text, "font_green.fnt", kMissionTag, kMissionScale);
    if (!label) {
        showNextBanner();
        return;
    }
    fitWidth(label, kMaxBannerWidth - kPadding);
    const engine::Size labelSize = scaledSize(label);
    const engine::Size size(labelSize.width + kPadding, labelSize.height + kPaddingHigh);
    mMissionBox->setContentSize(size);
    label->setPosition(size.width / 2.f, size.height / 2.f);
    addStarBurst(size.height);
    SoundPlayer::sharedSoundPlayer()->playEffect("mission_completed.wav", 0.2f);
    mMissionFlashShowing = true;
    dropBanner(mMissionBox, kMissionHold,
               engine::CallFunc::create(this, &GameScene::endAnimationMissionFlach));
    onPlaySwoosh();
}

void GameScene::endAnimationMissionFlach()
{
    mMissionFlashShowing = false;
    if (mMissionBox) {
        mMissionBox->stopAllActions();
        mMissionBox->setPosition(mSceneWidth / 2.f, mRealH + mMissionBox->getContentSize().height);
        mMissionBox->setVisible(false);
    }
    showNextBanner();
}

// ---------------------------------------------------------------- antibiotics

void GameScene::usedAntibiotics()
{
    if (!mHud) return;
    if (mBanners.request({BannerQueue::eAntibioticsBanner})) presentAntibiotics();
}

// A box of its own each time: the capsule left of "Used Antibiotics!".
void GameScene::presentAntibiotics()
{
    engine::LabelBMFont* label = engine::LabelBMFont::create("Used Antibiotics!", "font_green.fnt");
    engine::Sprite* capsule = engine::Sprite::createWithSpriteFrameName("capsule.png");
    const float capsuleWidth = capsule ? capsule->getContentSize().width : 0.f;
    const engine::Size labelSize = label ? label->getContentSize() : engine::Size();
    const engine::Size size(capsuleWidth + labelSize.width + kPadding, labelSize.height + kPaddingHigh);
    engine::Scale9Sprite* box = label && capsule ? PopUpLayer::createBox(size) : nullptr;
    if (!box) {
        showNextBanner();
        return;
    }
    capsule->setPosition(Vec2(kPadding / 2.f + capsuleWidth / 2.f, size.height / 2.f));
    label->setPosition(Vec2(capsuleWidth / 2.f + size.width / 2.f, size.height / 2.f));
    box->addChild(capsule);
    box->addChild(label);
    mHud->addChild(box, 1);
    dropBanner(box, kAntibioticsHold, engine::CallFuncN::create(this, &GameScene::endAntibioticsBanner));
    onPlaySwoosh();
}

void GameScene::endAntibioticsBanner(engine::Node* box)
{
    removeNode(box);
    showNextBanner();
}
