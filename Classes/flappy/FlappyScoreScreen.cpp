/*
 * Builds the end screen in one pass from the figures it is given. The title's bottom edge starts
 * the column of stripes, and the height of one stripe step then sets how high the lower row of
 * buttons stands. A new high score also brings in a badge, whose landing point is worked out once,
 * kept, and used again when the timer lets the stars burst there. A picture that cannot be found
 * costs only its own part of the screen, not the whole screen.
 */
#include "Classes/flappy/FlappyScoreScreen.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/ParticleStarBurst.h"
#include "Classes/kit/ScoreScreenLayout.h"
#include "engine/actions/Actions.h"
#include "engine/actions/EaseBounce.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <string>

using engine::Vec2;

namespace {

constexpr float kWidth = 800.f;
constexpr float kStripeSpacing = 5.f;
constexpr float kCaptionScale = 0.52f;
constexpr float kValueScale = 0.9f;

// The longest 32-bit value, -2147483648, takes 11 characters and the closing zero, so 16 bytes
// hold any figure.
std::string number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Gives a zero size when the frame is not in the cache, so the badge layout can still be built
// with a picture absent.
engine::Size frameSize(const char* frame)
{
    const engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    return picture ? picture->getOriginalSize() : engine::Size();
}

// Returns null when the picture is absent, after logging its name. Each caller tests for that and
// leaves the button out of the menu.
GameMenuItem* button(const char* frame, FlappyScene* game, void (FlappyScene::*handler)(engine::Ref*))
{
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(frame);
    if (!face) {
        engine::logWarning("FlappyScoreScreen: picture %s is missing", frame);
        return nullptr;
    }
    return GameMenuItem::create(face, game, handler);
}

} // namespace

FlappyScoreScreen* FlappyScoreScreen::create(FlappyScene* game, const Figures& figures, float height)
{
    auto* screen = new FlappyScoreScreen();
    if (!screen->init(game, figures, height)) {
        // autorelease() has not been called yet at this point, so a screen that failed to start is
        // deleted directly.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool FlappyScoreScreen::init(FlappyScene* game, const Figures& figures, float height)
{
    if (!engine::Node::init()) return false;
    mGame = game;
    mFigures = figures;
    mHeight = height;

    // Without a title picture the stripes start from the line where its centre would have been.
    // With a height of 480 that is 395; a title 100 tall moves the start down to 345.
    float titleBottom = mHeight - 85.f;
    engine::Size titleSize;
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("score_title.png")) {
        title->setPosition(kWidth / 2.f, mHeight - 85.f);
        addChild(title);
        titleSize = title->getContentSize();
        const float titleWidth = titleSize.width;
        titleBottom = mHeight - 85.f - title->getContentSize().height / 2.f;
        if (engine::LabelBMFont* total =
                engine::LabelBMFont::create(number(mFigures.totalScore), "font_green.fnt")) {
            // The total is a child of the title, so its position counts from the title's lower
            // left corner and half the title's width centres it.
            total->setPosition(titleWidth / 2.f, 45.f);
            title->addChild(total);
        }
    }
    // The stripes have to be laid first, because the step they return places the lower buttons.
    addButtons(addStripes(titleBottom));
    // When the title was not found, titleSize is still zero here and the layout is built with
    // that.
    if (mFigures.newHighScore)
        addHighScoreBadge(ScoreScreenLayout(mHeight, titleSize, frameSize("sub_flach.png"),
                                            frameSize("get_more_coins.png")));
    return true;
}

// Returns the height of one stripe and its spacing.
float FlappyScoreScreen::addStripes(float titleBottom)
{
    const std::pair<const char*, int> rows[] = {{"DISTANCE", mFigures.distance},
                                                {"COINS", mFigures.coins},
                                                {"ANIMALS SAVED", mFigures.animalsSaved},
                                                {"BONUS", mFigures.bonus}};
    // y is the top edge of the next stripe. With a title bottom of 345 and stripes 40 tall, the
    // first top is 340, its centre 320, the step 45 and the next top 295.
    float y = titleBottom - kStripeSpacing;
    float step = 0.f;
    for (const auto& [caption, value] : rows) {
        engine::Sprite* stripe = engine::Sprite::createWithSpriteFrameName("sub_flach.png");
        if (!stripe) return step;
        const engine::Size size = stripe->getContentSize();
        step = size.height + kStripeSpacing;
        stripe->setPosition(kWidth / 2.f, y - size.height / 2.f);
        addChild(stripe);
        y -= step;
        engine::LabelBMFont* text = engine::LabelBMFont::create(caption, "font.fnt");
        engine::LabelBMFont* figure = engine::LabelBMFont::create(number(value), "font_white_numbers.fnt");
        // y has already moved on, so a stripe whose labels failed stays bare and the ones below
        // keep their places.
        if (!text || !figure) continue;
        text->setScale(kCaptionScale);
        // The content size leaves out the scale, so it is multiplied in by hand. A caption 100
        // wide takes 52, centred at 46, and its figure starts at 20 + 52 + 30 = 102.
        const float captionWidth = text->getContentSize().width * kCaptionScale;
        text->setPosition(20.f + captionWidth / 2.f, size.height / 2.f);
        stripe->addChild(text);
        figure->setScale(kValueScale);
        figure->setPosition(20.f + captionWidth + 30.f + figure->getContentSize().width * kValueScale / 2.f,
                            size.height / 2.f + 2.f);
        stripe->addChild(figure);
    }
    return step;
}

void FlappyScoreScreen::addButtons(float stripeStep)
{
    std::vector<engine::MenuItem*> items;
    // Counted up from the bottom of the screen, whatever its height: a step of 45 gives 4 * 45 -
    // 140 = 40.
    const float y0 = 4.f * stripeStep - 140.f;
    // The replay button first: it is the one the keys start on.
    if (GameMenuItem* replay = button("replay_btn.png", mGame, &FlappyScene::menuRetryCallBack)) {
        // The inner edge of the replay button stands 100 right of the middle, whatever its width;
        // the store button mirrors it on the left.
        replay->setPosition(kWidth / 2.f + replay->getContentSize().width / 2.f + 100.f, y0);
        items.push_back(replay);
    }
    if (GameMenuItem* share = button("share_btn.png", mGame, &FlappyScene::menuShareCallBack)) {
        share->setPosition(kWidth / 2.f, y0);
        items.push_back(share);
    }
    if (GameMenuItem* store = button("store_btn.png", mGame, &FlappyScene::menuStoreCallBack)) {
        store->setPosition(kWidth / 2.f - store->getContentSize().width / 2.f - 100.f, y0);
        items.push_back(store);
    }
    if (GameMenuItem* coins = button("get_more_coins.png", mGame, &FlappyScene::menuMoreCoinsCallBack)) {
        const engine::Size size = coins->getContentSize();
        coins->setPosition(kWidth - size.width / 2.f - 20.f, mHeight - size.height / 2.f - 20.f);
        items.push_back(coins);
    }
    if (GameMenuItem* back = button("back_btn.png", mGame, &FlappyScene::menuEndBackCallBack)) {
        const engine::Size size = back->getContentSize();
        back->setPosition(20.f + size.width / 2.f, mHeight - size.height / 2.f - 20.f);
        items.push_back(back);
    }
    MenuFixed* menu = MenuFixed::createWithArray(items);
    if (!menu) return;
    menu->setPosition(Vec2(0.f, 0.f));
    // The menu has to start invisible, or it would show during the delay before the fade.
    menu->setOpacity(0);
    menu->runAction(engine::Sequence::create(engine::DelayTime::create(kMenuDelay),
                                             engine::FadeIn::create(kMenuFadeTime)));
    addChild(menu);
    mButtons = menu;
}

void FlappyScoreScreen::addHighScoreBadge(const ScoreScreenLayout& layout)
{
    mBadge = engine::Sprite::createWithSpriteFrameName("high_score.png");
    if (!mBadge) return;
    const engine::Size size = mBadge->getContentSize();
    // The badge starts just outside the top right corner, touching it with its own lower left
    // corner.
    mBadge->setPosition(kWidth + size.width / 2.f, mHeight + size.height / 2.f);
    mBadgeLanding = layout.badgeLanding(size);
    addChild(mBadge, 1);
    mBadge->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::EaseBounceOut::create(engine::MoveTo::create(0.6f, mBadgeLanding))));
    // The drop ends at 0.5 + 0.6 = 1.1 s, so the stars come 0.15 s before the bounce has settled.
    scheduleOnce(&FlappyScoreScreen::burstStars, kBurstDelay);
}

void FlappyScoreScreen::burstStars(float)
{
    ParticleStarBurst* burst = ParticleStarBurst::create();
    // The landing point is used, not the badge's position, because the badge is still moving now.
    if (burst) burst->setPosition(mBadgeLanding);
    // The game is told of the high score even when no burst could be made; it then gets null.
    if (mGame) mGame->onHighScoreAdded(burst ? static_cast<engine::Node*>(burst) : nullptr);
    if (burst && mBadge && mBadge->getParent()) mBadge->getParent()->addChild(burst, 2);
}
