// The screens of a closed run on its dark overlay: the missions of this run, the level-up
// badge when the level rose, and the score screen with its figures and buttons.
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/HorizontalDrawLine.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "Classes/kit/ParticleStarBurst.h"
#include "Classes/kit/PopUpLayer.h"
#include "Classes/kit/ScoreScreenLayout.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/MissionList.h"
#include "Classes/progress/RunStatistics.h"
#include "Classes/run/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Three screens follow one another on mDeathLayer, and each clears the layer before it builds its
// own nodes. The missions and level screens measure their contents, wrap them in a panel and give
// it to slidePanelThrough, whose last action calls the next screen; without a level rise the
// middle screen passes straight on. The score screen stays: it works in units of an 800-wide view,
// times its stripes and buttons by delays, and adds a badge when the score is a record. The burst
// for that badge waits in mHighScoreEffect until onHighScoreAdded puts it on the screen.
constexpr float kPanelSlide = 0.3f;
constexpr float kPanelHold = 3.f;
constexpr float kRowScale = 0.65f;
constexpr float kStripeGap = 5.f;
constexpr float kTitleDrop = ScoreScreenLayout::kTitleDrop;

// A frame missing from the cache gives a default size, so the layout can still be worked out
// without a null check at the caller.
engine::Size frameSize(const char* frame)
{
    const engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    return picture ? picture->getOriginalSize() : engine::Size();
}

// The content size leaves out the node's own scale, so panels must be measured with this: a row of
// 400 x 40 at scale 0.65 takes up 260 x 26.
engine::Size scaledSize(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// One mission: its numbered text, a check mark when done and a line through done ones.
engine::Node* missionRow(int number, GameMission mission, bool completed)
{
    engine::Node* row = engine::Node::create();
    row->setIgnoreAnchorPointForPosition(false);
    row->setScale(kRowScale);
    engine::LabelBMFont* label =
        engine::LabelBMFont::create(MissionList::numberedLine(number, mission), "font_green.fnt");
    // Without its label the row goes back with no size of its own, and callers can still measure
    // and place it.
    if (!label) return row;
    const engine::Size text = label->getContentSize();
    // The 70 extra units hold the check mark, centred 35 past the text: a text 300 wide gives a
    // row of 370 with the mark at 335.
    row->setContentSize(engine::Size(text.width + 70.f, text.height));
    label->setPosition(text.width / 2.f, text.height / 2.f);
    row->addChild(label);
    if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("marked.png")) {
        check->setPosition(text.width + 35.f, text.height / 2.f);
        // The mark is added to open missions too, only hidden, so both kinds of row are built and
        // sized alike.
        check->setVisible(completed);
        row->addChild(check);
    }
    if (completed) row->addChild(HorizontalDrawLine::create(0.f, text.height / 2.f, text.width, 2.f));
    return row;
}

// A panel of `size` on the dialog box; its contents are the caller's.
OpacityNode* panelOfSize(const engine::Size& size)
{
    OpacityNode* panel = OpacityNode::create();
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setContentSize(size);
    // The box sits at z -1, which keeps it behind whatever callers add later at the default z.
    if (engine::Scale9Sprite* box = PopUpLayer::createBox(size)) {
        box->setPosition(size.width / 2.f, size.height / 2.f);
        panel->addChild(box, -1);
    }
    return panel;
}

} // namespace

// The panel comes in from the left, waits 3 s in the middle and leaves to the right; then `next`.
void GameScene::slidePanelThrough(engine::Node* panel, void (GameScene::*next)())
{
    const engine::Size overlay = mDeathLayer->getContentSize();
    // The scaled width counts here, so callers must set the panel's scale first. On an overlay 960
    // wide, a panel 480 wide on screen starts at x -240, rests at 480 and ends at 1200, fully
    // outside at both ends.
    const float halfWidth = scaledSize(panel).width / 2.f;
    panel->setPosition(-halfWidth, overlay.height / 2.f);
    // The whole pass takes 0.3 + 3 + 0.3 = 3.6 s. The panel is still a child of the layer when the
    // callback runs; the next screen removes it by clearing the layer.
    panel->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(
            engine::MoveTo::create(kPanelSlide, Vec2(overlay.width / 2.f, overlay.height / 2.f))),
        engine::DelayTime::create(kPanelHold),
        engine::EaseSineIn::create(
            engine::MoveTo::create(kPanelSlide, Vec2(overlay.width + halfWidth, overlay.height / 2.f))),
        engine::CallFunc::create(this, next)));
    mDeathLayer->addChild(panel);
}

// Rows are built first and measured second, because the panel's size depends on the widest row and
// on the sum of the heights.
void GameScene::showMissionsEndGameMenu()
{
    if (!mDeathLayer) return;
    mDeathLayer->removeAllChildrenWithCleanup(true);
    std::vector<engine::Node*> rows;
    // The numbering runs on through both lists: two completed missions and one open one become 1,
    // 2 and 3.
    int number = 1;
    for (GameMission mission : mRunMissions.getCompletedMissions())
        rows.push_back(missionRow(number++, mission, true));
    for (GameMission mission : mRunMissions.getCurrentMissions())
        rows.push_back(missionRow(number++, mission, false));

    float widest = 0.f;
    float rowsHeight = 0.f;
    for (engine::Node* row : rows) {
        widest = std::max(widest, scaledSize(row).width);
        rowsHeight += scaledSize(row).height;
    }
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("missionlogo.png");
    if (logo) logo->setScale(0.7f);
    const float logoHeight = logo ? scaledSize(logo).height : 0.f;
    // The 50 is a margin of 25 on each side. Rows 300 wide and 90 high in total with a logo 70
    // high give a panel of 350 x 210, and the logo's centre lies at 90 + 25 + 35 = 150.
    const engine::Size size(widest + 50.f, rowsHeight + 50.f + logoHeight);
    OpacityNode* panel = panelOfSize(size);
    if (logo) {
        logo->setPosition(size.width / 2.f, rowsHeight + 25.f + logoHeight / 2.f);
        panel->addChild(logo);
    }
    // y grows upwards, so the rows are stacked from under the logo down: in a panel 210 high with
    // a 70 high logo they start at 115, and 90 units of rows end at the bottom margin of 25.
    float top = size.height - (logoHeight + 25.f);
    for (engine::Node* row : rows) {
        const engine::Size rowSize = scaledSize(row);
        row->setAnchorPoint(Vec2(0.5f, 0.5f));
        // All rows share the left edge of the widest one. With a margin of 25, a row 200 wide has
        // its centre at 125 and starts at 25 like the others.
        row->setPosition(rowSize.width / 2.f + (size.width - widest) / 2.f, top - rowSize.height / 2.f);
        top -= rowSize.height;
        panel->addChild(row);
    }
    panel->setScale(mSceneWidth / 800.f);
    slidePanelThrough(panel, &GameScene::showEndLevelMenu);
}

void GameScene::showEndLevelMenu()
{
    if (!mDeathLayer) return;
    // The layer needs no clearing on this path, since showEndGameMenu does it itself.
    if (!mRunMissions.hasLevelRisen()) {
        showEndGameMenu();
        return;
    }
    SoundPlayer::sharedSoundPlayer()->playEffect("level_up.wav", 0.2f);
    mDeathLayer->removeAllChildrenWithCleanup(true);
    engine::LabelBMFont* title = engine::LabelBMFont::create("LEVEL UP!", "font_green.fnt");
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("badgeholder.png");
    engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("shine_effect.png");
    const engine::Size titleSize = title ? title->getContentSize() : engine::Size();
    if (badge) badge->setScale(0.5f);
    const float badgeHeight = badge ? scaledSize(badge).height : 0.f;
    const engine::Size size(titleSize.width + 50.f, titleSize.height + 50.f + badgeHeight);
    OpacityNode* panel = panelOfSize(size);
    // Shine, badge and level number share this centre. They are added in that order, so the number
    // is drawn over the badge and the badge over the shine.
    const Vec2 badgeCentre(size.width / 2.f, 25.f + badgeHeight / 2.f);
    if (shine) {
        shine->setScale(1.5f);
        shine->setPosition(badgeCentre);
        // The turning has no end of its own; it stops when the panel is removed with cleanup.
        shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.f, 360.f)));
        panel->addChild(shine);
    }
    if (badge) {
        badge->setPosition(badgeCentre);
        panel->addChild(badge);
    }
    const int level = GameApi::sharedGameApi()->getCurrentLevel();
    if (engine::LabelBMFont* number = engine::LabelBMFont::create(std::to_string(level), "font_green.fnt")) {
        number->setScale(2.f);
        number->setPosition(badgeCentre);
        panel->addChild(number);
    }
    if (title) {
        title->setPosition(size.width / 2.f, size.height - 25.f - titleSize.height / 2.f);
        panel->addChild(title);
    }
    panel->setScale(mSceneWidth / 800.f);
    slidePanelThrough(panel, &GameScene::showEndGameMenu);
}

// ---------------------------------------------------------------- the score screen

void GameScene::showEndGameMenu()
{
    if (!mDeathLayer) return;
    mDeathLayer->removeAllChildrenWithCleanup(true);
    // The view height in the units of `screen`: a scene of 1200 x 750 gives 500, and the node's
    // scale of 1.5 brings that back to 750. Everything placed on `screen` must use these units,
    // with 400 as the middle.
    const float height = mRealH * 800.f / mSceneWidth;
    engine::Node* screen = engine::Node::create();
    screen->setPosition(Vec2(0.f, 0.f));
    screen->setScale(mSceneWidth / 800.f);
    mDeathLayer->addChild(screen);

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("score_title.png");
    engine::Size titleSize;
    if (title) {
        titleSize = title->getContentSize();
        // The title starts just above the upper edge. The total is its child, placed in the
        // title's own coordinates, and so comes down with it.
        title->setPosition(400.f, height + titleSize.height / 2.f);
        title->runAction(
            engine::EaseSineOut::create(engine::MoveTo::create(0.25f, Vec2(400.f, height - kTitleDrop))));
        if (engine::LabelBMFont* total =
                engine::LabelBMFont::create(std::to_string(mTotalScore), "font_green.fnt")) {
            total->setPosition(titleSize.width / 2.f, 45.f);
            title->addChild(total);
        }
        screen->addChild(title);
    }

    const std::pair<const char*, int> figures[] = {{"DISTANCE", mRunDistance},
                                                   {"COINS", mRunCoins},
                                                   {"ANIMALS SAVED", mRunMissions.getAnimalsSaved()},
                                                   {"BONUS", mBonus}};
    float stripeHeight = 0.f;
    // This tracks the lower edge of what is already placed. It starts from where the title will
    // land, not from its present place outside the view.
    float below = height - kTitleDrop - titleSize.height / 2.f;
    float delay = 0.5f;
    for (const auto& [caption, value] : figures) {
        engine::Sprite* stripe = engine::Sprite::createWithSpriteFrameName("sub_flach.png");
        // A skipped stripe moves neither `below` nor `delay`, so later ones leave no gap in place
        // or time.
        if (!stripe) continue;
        const engine::Size size = stripe->getContentSize();
        stripeHeight = size.height;
        // Half the height leads to the centre and the other half to the lower edge: stripes 40
        // high go down 25, then 20, so their centres are 45 apart.
        below -= kStripeGap + size.height / 2.f;
        stripe->setPosition(-size.width / 2.f, below);
        below -= size.height / 2.f;
        if (engine::LabelBMFont* text = engine::LabelBMFont::create(caption, "font.fnt")) {
            text->setScale(0.52f);
            // Measured after scaling, because the number starts 30 units behind the caption: a
            // caption 100 wide spans 20 to 120 and the number's left edge is at 150.
            const float textWidth = scaledSize(text).width;
            text->setPosition(20.f + textWidth / 2.f, size.height / 2.f);
            stripe->addChild(text);
            if (engine::LabelBMFont* number =
                    engine::LabelBMFont::create(std::to_string(value), "font_white_numbers.fnt")) {
                number->setScale(0.9f);
                number->setAnchorPoint(Vec2(0.f, 0.5f));
                number->setPosition(20.f + textWidth + 30.f, size.height / 2.f + 2.f);
                stripe->addChild(number);
            }
        }
        // With all four stripes present they start at 0.5, 0.7, 0.9 and 1.1 s, each with its own
        // sound. The slide takes 0.25 s and runs together with the 0.4 s swell and return.
        stripe->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create(this, &GameScene::onPlaySwoosh),
            engine::Spawn::create(
                engine::EaseSineOut::create(
                    engine::MoveTo::create(0.25f, Vec2(400.f, stripe->getPositionY()))),
                engine::Sequence::create(
                    engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.3f, 1.1f)),
                    engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.f, 1.f))))));
        delay += 0.2f;
        screen->addChild(stripe);
    }

    const ScoreScreenLayout layout(height, titleSize, frameSize("sub_flach.png"),
                                   frameSize("get_more_coins.png"));
    // The button row follows the height of four stripes with their gaps: stripes 50 high give 4 x
    // 55 - 140 = 80.
    addScoreButtons(screen, layout, 4.f * (stripeHeight + kStripeGap) - 140.f);
    // The call records the score as well as answering, so it must run once for the run whether or
    // not a badge follows.
    if (storeHighScore(mTotalScore)) addHighScoreBadge(screen, layout);
    // The run itself is paused under the overlay: the screen keeps the time.
    screen->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::CallFunc::create(this, &GameScene::enableBackKeyExits)));
}

void GameScene::addScoreButtons(engine::Node* screen, const ScoreScreenLayout& layout, float rowY)
{
    struct Button {
        const char* frame;
        void (GameScene::*handler)(engine::Ref*);
    };
    const Button kButtons[] = {{"share_btn.png", &GameScene::menuShareCallBack},
                               {"store_btn.png", &GameScene::menuStoreCallBack},
                               {"replay_btn.png", &GameScene::menuRetryCallBack},
                               {"get_more_coins.png", &GameScene::menuMoreCoinsCallBack},
                               {"back_btn.png", &GameScene::menuEndBackCallBack}};
    std::vector<engine::MenuItem*> items;
    for (const Button& button : kButtons) {
        engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(button.frame);
        GameMenuItem* item = GameMenuItem::create(face, this, button.handler);
        if (!item) continue;
        const engine::Size size = item->getContentSize();
        // As a std::string the name is compared by its text; comparing the raw pointers would
        // depend on where the literals are stored.
        const std::string frame = button.frame;
        // The store and replay buttons keep their inner edges 100 units from the middle whatever
        // their width: a store button 120 wide has its centre at 240 and its right edge at 300.
        if (frame == "share_btn.png")
            item->setPosition(400.f, rowY);
        else if (frame == "store_btn.png")
            item->setPosition(400.f - size.width / 2.f - 100.f, rowY);
        else if (frame == "replay_btn.png")
            item->setPosition(400.f + size.width / 2.f + 100.f, rowY);
        else if (frame == "get_more_coins.png")
            item->setPosition(layout.moreCoinsPosition());
        else
            item->setPosition(ScoreScreenLayout::kCornerInset + size.width / 2.f,
                              layout.getHeight() - size.height / 2.f - ScoreScreenLayout::kCornerInset);
        items.push_back(item);
    }
    MenuFixed* menu = MenuFixed::createWithArray(items);
    menu->setPosition(Vec2(0.f, 0.f));
    menu->setKeyboardNavigation(true);
    menu->setOpacity(0);
    // The fade begins at 1.5 s, when the last of four stripes, started at 1.1 s, has finished its
    // 0.4 s swell.
    menu->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeIn::create(1.f)));
    screen->addChild(menu);
    mScoreMenu = menu;
}

bool GameScene::storeHighScore(int score)
{
    return RunStatistics::recordHighScore(score);
}

void GameScene::addHighScoreBadge(engine::Node* screen, const ScoreScreenLayout& layout)
{
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("high_score.png");
    if (!badge) return;
    const engine::Size size = badge->getContentSize();
    const float height = layout.getHeight();
    const Vec2 landing = layout.badgeLanding(size);
    // Half the badge's size is added on both axes, so it waits just outside the upper right
    // corner.
    badge->setPosition(800.f + size.width / 2.f, height + size.height / 2.f);
    badge->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::EaseBounceOut::create(engine::MoveTo::create(0.6f, landing))));
    screen->addChild(badge, 1);

    // A burst still held from an earlier badge is released before the pointer is overwritten, or
    // its reference would be lost.
    engine::safeRelease(mHighScoreEffect);
    ParticleStarBurst* burst = ParticleStarBurst::create();
    if (burst) {
        burst->setPosition(landing);
        // The burst has no parent yet; this reference keeps it alive until the callback below adds
        // it.
        burst->retain();
        mHighScoreEffect = burst;
    }
    // A second action beside the movement: it fires at 0.95 s, while the bounce is still settling
    // and ends at 1.1 s.
    badge->runAction(engine::Sequence::create(engine::DelayTime::create(0.95f),
                                              engine::CallFuncN::create(this, &GameScene::onHighScoreAdded)));
}

void GameScene::onHighScoreAdded(engine::Node* badge)
{
    SoundPlayer::sharedSoundPlayer()->playEffect("high_score.wav", 0.2f);
    if (!mHighScoreEffect) return;
    // The burst was positioned in the coordinates of the badge's parent, so it must go there and
    // not on the badge. z 2 puts it over the badge at 1.
    if (badge && badge->getParent()) badge->getParent()->addChild(mHighScoreEffect, 2);
    // After addChild the parent holds its own reference, so ours can go; if there was no parent,
    // this lets the unused burst go.
    engine::safeRelease(mHighScoreEffect);
}
