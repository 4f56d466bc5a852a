// The flappy game's creation: the wider view, its sky, HUD, strips, layers and cow.
#include "Classes/flappy/FlappyScene.h"

#include "Classes/flappy/FlappyPlayer.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/PopUpLayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {

// The result runs from 0 to 1 with 1 included, because the largest draw rounds up to 1 as a float.
float uniformRandom()
{
    return static_cast<float>(lrand48() * (1.0 / 2147483648.0));
}

// Drops the fraction. The whole part must fit a byte, as casting a larger float is undefined; the
// sky's highest value, 127 + 128, is just 255.
std::uint8_t byteOf(float value)
{
    return static_cast<std::uint8_t>(value);
}

constexpr float kLabelFadeTime = 0.25f;
constexpr float kPlatePadding = 24.f;
constexpr std::uint8_t kPlateOpacity = 215;

} // namespace

engine::Scene* FlappyScene::scene()
{
    return sceneWithRun(create());
}

FlappyScene* FlappyScene::create()
{
    auto* game = new FlappyScene();
    if (!game->init()) {
        delete game;
        return nullptr;
    }
    game->autorelease();
    return game;
}

FlappyScene::FlappyScene() : GameScene(false, 0)
{
    mSceneWidth = kFlappySceneWidth;
    // The spawn line and the next column's place start equal, at 1232, past the right edge at
    // 1120. The first column is therefore due in the first frame that scrolls.
    mSpawnX = 1.1f * kFlappySceneWidth;
    mNextSpecialX = 1.1f * kFlappySceneWidth;
}

FlappyScene::~FlappyScene() = default;

bool FlappyScene::init()
{
    engine::logDebug("FlappyScene::init()");
    if (!GameScene::init()) return false;
    // Comes after the base init because it recolours an existing gradient and does nothing when
    // there is none.
    createFlappySky();
    return true;
}

// A sky of its own colours in every game.
void FlappyScene::createFlappySky()
{
    if (!mSkyGradient) return;
    const float r1 = uniformRandom(), g1 = uniformRandom(), b1 = uniformRandom();
    const float r2 = uniformRandom(), g2 = uniformRandom(), b2 = uniformRandom();
    // Red and green start between 100 and 200 and end lower, at 50 to 150 and 100 to 180. Blue
    // stays at 127 or more in both, whatever is drawn.
    mSkyGradient->setStartColor(
        engine::Color3B(byteOf(100.f + 100.f * r1), byteOf(100.f + 100.f * g1), byteOf(127.f + 128.f * b1)));
    mSkyGradient->setEndColor(
        engine::Color3B(byteOf(50.f + 100.f * r2), byteOf(100.f + 80.f * g2), byteOf(127.f + 128.f * b2)));
}

// mHud is stored first because the counters and the welcome lines are skipped without it.
// Scrolling is stopped near the end, so update runs from the start but moves only the camera and
// the physics until the first tap starts the world.
void FlappyScene::initHud(GameHud* hud)
{
    mHud = hud;
    createFlappyHud();
    createBackgroundStrips();
    addFlappyWorld();
    scheduleUpdate();
    setTouchMode(engine::eTouchesAllAtOnce);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    stopScrolling();
    addWelcomeLabels();
}

RunCow* FlappyScene::createPlayer()
{
    return FlappyPlayer::create(this, mGameSpeed, kCowX, mRealH / 2.f);
}

// The counters and the pause button, laid out for the wider view: HUD items keep the size
// they have in the run.
void FlappyScene::createFlappyHud()
{
    if (!mHud) return;
    const float w = mSceneWidth;
    const float h = mRealH;
    // Horizontal places are given for a view 800 units wide and stretched to this one: at 1120 the
    // scale is 1.4, so the coin counter at 85 lands at 119.
    const float itemScale = w / 800.f;

    mCoinsScore = GameScore::create(w * 85.f / 800.f, h - 20.f, true, itemScale, -4.f);
    // Hidden but still needed: updateGameStats reads the run's coins from this counter and would
    // count none without it.
    mCoinsScore->setVisible(false);
    mHud->addChild(mCoinsScore);
    for (const auto& [frame, x] : {std::pair<const char*, float>{"coin_icon.png", 30.f}, {"x.png", 65.f}}) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
            sprite->setScale(itemScale);
            sprite->setPosition(w * x / 800.f, h - 45.f);
            sprite->setVisible(false);
            mHud->addChild(sprite);
        }
    }

    mDistanceScore = GameScore::create(10.f, h - 80.f, true, itemScale, -4.f);
    mHud->addChild(mDistanceScore);
    mDistanceUnit = engine::Sprite::createWithSpriteFrameName("m.png");
    if (mDistanceUnit) {
        mDistanceUnit->setScale(itemScale);
        // The frame update repeats this horizontal formula, so the unit keeps its place behind the
        // number as it gains digits. Change both together.
        mDistanceUnit->setPosition((mDistanceScore->getWidth() + 28.f) * itemScale,
                                   h - 82.f - mDistanceUnit->getContentSize().height / 2.f);
        mHud->addChild(mDistanceUnit);
    }

    if (engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("pause.png")) {
        GameMenuItem* pause =
            GameMenuItem::create(face, static_cast<GameScene*>(this), &GameScene::menuPauseCallback);
        pause->setScale(itemScale);
        // The content size is unscaled, so it is multiplied here; taking off half of it then
        // leaves a margin of 10 units at the top and right edges.
        const engine::Size size = pause->getContentSize() * itemScale;
        pause->setPosition(w - size.width / 2.f - 10.f, h - size.height / 2.f - 10.f);
        MenuFixed* menu = MenuFixed::create(pause);
        menu->setPosition(Vec2(0.f, 0.f));
        mHud->addChild(menu, 0);
    }
    updateDistanceFlach(0);
}

// The run's stack of layers without the farmer and the bushes.
void FlappyScene::addFlappyWorld()
{
    createWorldLayers();
    mPlayer = createPlayer();
    mContactQueueGuard.setCow(mPlayer);
    // The herd layer stays empty here, but is held like the run's: getHerdLayer() must not
    // hand out a freed node.
    stackWorldLayers();
}

// The tinted line is dark on the sky and the fields: it stands on a light rounded plate that
// leaves with it.
void FlappyScene::addLabelPlate(engine::LabelBMFont* label, float delay)
{
    // The label must already have its scale and position, since the plate is measured and placed
    // from them, and mHud must exist. The padding adds 24 units on the left and right but only 12
    // above and below.
    const engine::Size text = label->getContentSize();
    const float scale = label->getScale();
    engine::Scale9Sprite* plate = PopUpLayer::createBox(
        engine::Size(text.width * scale + 2.f * kPlatePadding, text.height * scale + kPlatePadding));
    if (!plate) return;
    plate->setPosition(label->getPosition());
    plate->setOpacity(kPlateOpacity);
    // The plate goes into the HUD before its label does, which keeps it underneath at the same z.
    mHud->addChild(plate);
    plate->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                              engine::FadeOut::create(kLabelFadeTime),
                                              engine::RemoveSelf::create()));
}

void FlappyScene::addWelcomeLabels()
{
    if (!mHud) return;
    const float w = mSceneWidth;
    const float h = mRealH;
    // The longest long takes 20 characters, so with the 12 of the text before it and the ending
    // NUL, 33 bytes are enough.
    char best[48];
    std::snprintf(best, sizeof best, "Best Score: %ld", GameApi::sharedGameApi()->getHighScoreFlappy());
    struct Line {
        std::string text;
        float scale;
        float y;
        float delay;
        bool pink;
    };
    // At a width of 1120 the first two lines have scale 1.4 and the best score 0.98. The delays
    // are staggered: the greeting starts to fade after 2.5 s, the hint after 4 s and the score
    // after 5 s.
    const Line lines[] = {
        {"Welcome to Vodado Divozeve", w / 800.f, h - 200.f, 2.5f, false},
        {"Tap anywhere to Fly", w / 800.f, h - 360.f, 4.f, true},
        {best, 0.7f * w / 800.f, h - 60.f, 5.f, false},
    };
    for (const Line& line : lines) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(line.text, "font_green.fnt");
        if (!label) {
            engine::logWarning("FlappyScene: font_green.fnt is missing; the welcome lines are left out");
            // Leaves at once instead of trying the next line, because all three use the same font.
            return;
        }
        label->setScale(line.scale);
        label->setPosition(w / 2.f, line.y);
        if (line.pink) {
            label->setColor(engine::Color3B(255, 64, 128));
            addLabelPlate(label, line.delay);
        }
        mHud->addChild(label);
        // The label removes itself after fading, so no pointer to it has to be kept.
        label->runAction(engine::Sequence::create(engine::DelayTime::create(line.delay),
                                                  engine::FadeOut::create(kLabelFadeTime),
                                                  engine::RemoveSelf::create()));
    }
}
