/*
 * Builds and runs a one-layer scene of engine features: a clipped world of animated sprites and
 * particles, a nine-slice panel with a ring and menu, a scrolling list and a grey copy of the
 * world. init() loads the atlases and creates the scaled stage node first, because the build
 * methods take frames from the cache and attach to that stage. From then on actions drive the
 * motion, while visit() refreshes the grey copy ahead of normal drawing. Touches, the menu and the
 * back key share mBackdrop: non-null means the dialog is up, and it changes what a tap or the back
 * key does.
 */
#include "desktop/demo/DemoScene.h"

#include "desktop/demo/GreyProgram.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace desktop {

namespace {
constexpr float kDesignWidth = 1280.f;
constexpr float kDesignHeight = 720.f;
// The areas share one grid: list and grey view span x 700 to 950 and 970 to 1250, the same outer
// edges as the panel above them, with 20 units between neighbours.
const Rect kWorldArea(0.f, 90.f, 680.f, 540.f); // design units
const Rect kListArea(700.f, 40.f, 250.f, 310.f);
const Rect kGreyArea(970.f, 40.f, 280.f, 310.f);
constexpr float kRowHeight = 52.f;
// The rows must be taller together than the list area: 16 * 52 = 832 against 310. The difference,
// 522, is the scroll distance and the upper bound of the drag clamp, which must not fall below
// zero.
constexpr int kRows = 16;
// Above the gradient (-10) and the stage (0), the layer's other direct children.
constexpr int kBackdropZ = 100;

const char* const kAtlases[] = {"TexturesCommon", "TexturesItems", "TexturesPlayer1", "TexturesBackgrounds",
                                "TexturesMenuGame"};

// May return null after logging the name; callers either test the result or hand it to add(),
// which ignores null.
Sprite* frameSprite(const std::string& name)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) logWarning("Demo: no frame %s", name.c_str());
    return sprite;
}

// "prefix_01.png" ... up to `count` frames, looping.
Action* frameLoop(const std::string& prefix, int count, float delay)
{
    // Numbers without a frame are skipped, so a gap shortens the loop instead of ending it. Null
    // comes back when no number matched, and callers then leave the sprite still.
    std::vector<SpriteFrame*> frames;
    char name[128];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof(name), "%s%02d.png", prefix.c_str(), i);
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name))
            frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    return RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, delay)));
}

// Accepts a null child, so the result of a failed create call can be passed straight in.
// `position` is in the parent's own space.
void add(Node* parent, Node* child, const Vec2& position, int z = 0)
{
    if (!child) return;
    child->setPosition(position);
    parent->addChild(child, z);
}

// Returns a box whose lower left corner sits at area.origin, or null when its frame is not in the
// cache.
Scale9Sprite* panel(const Rect& area)
{
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("dialog_box.png");
    if (!box) return nullptr;
    Size original = box->getOriginalSize();
    // A border of 26 units on each side keeps its size while the middle stretches. An 80 x 80
    // frame leaves a 28 x 28 middle; a frame of 52 or less would leave nothing or a negative size,
    // hence the minimum of 1.
    box->setCapInsets(
        Rect(26.f, 26.f, std::max(1.f, original.width - 52.f), std::max(1.f, original.height - 52.f)));
    box->setContentSize(area.size);
    box->setAnchorPoint(Vec2(0.f, 0.f));
    box->setPosition(area.origin);
    return box;
}
} // namespace

Scene* DemoScene::scene()
{
    Scene* scene = Scene::create();
    // When the layer cannot be created the caller still gets a scene, just an empty one.
    if (DemoScene* layer = DemoScene::create()) scene->addChild(layer);
    return scene;
}

DemoScene* DemoScene::create()
{
    return createAutoreleased<DemoScene>();
}

DemoScene::~DemoScene()
{
    // These textures are not nodes in the tree, so the layer holds its own reference to each. The
    // two snapshots are still held here if the scene goes away while the backdrop is up.
    safeRelease(mLiveCapture);
    safeRelease(mSnapshot);
    safeRelease(mGreySnapshot);
}

bool DemoScene::init()
{
    if (!Layer::init()) return false;
    for (const char* atlas : kAtlases)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(atlas) + ".plist");

    const Size view = Director::getInstance()->getWinSize();
    setContentSize(view);
    addChild(LayerGradient::create(Color4B(92, 170, 235, 255), Color4B(205, 236, 255, 255)), -10);

    // The design space, fitted to the view and centred.
    float scale = std::min(view.width / kDesignWidth, view.height / kDesignHeight);
    // The smaller ratio makes the whole design fit, and the rest becomes equal margins. A 1920 x
    // 1200 view gives min(1.5, 1.67) = 1.5, so the stage covers 1920 x 1080 and is moved up by
    // (1200 - 1080) / 2 = 60. The gradient is a child of the layer, not of the stage, so that it
    // fills the margins too.
    mStage = Node::create();
    mStage->setScale(scale);
    mStage->setPosition(
        Vec2((view.width - kDesignWidth * scale) / 2.f, (view.height - kDesignHeight * scale) / 2.f));
    addChild(mStage);

    LabelBMFont* title = LabelBMFont::create("Hoplark engine demo", "font_green.fnt");
    add(mStage, title, Vec2(640.f, 680.f));
    LabelTTF* subtitle = LabelTTF::create(u8"System font: Grüße, café, 0123456789", "DejaVu Sans", 26.f);
    if (subtitle) subtitle->setColor(Color3B(30, 60, 110));
    add(mStage, subtitle, Vec2(640.f, 636.f));

    buildWorld();
    buildPanel();
    buildList();
    buildGreyView();

    setTouchMode(eTouchesOneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void DemoScene::buildWorld()
{
    // The world is clipped to its area; tiles and clouds reach past it.
    ClippingRectNode* world = ClippingRectNode::create(kWorldArea);
    // The area sets the clip and does not move the node, so children of the world are placed in
    // stage coordinates. The list's clip node differs: it is positioned, and its children count
    // from its own corner.
    mWorld = world;
    mStage->addChild(mWorld);

    // Ground tiles along the bottom, clouds above.
    float x = kWorldArea.getMinX();
    const char* grounds[] = {"ground_a.png", "ground_b.png", "ground_c.png", "ground_d.png", "ground_e.png"};
    for (int i = 0; x < kWorldArea.getMaxX(); ++i) {
        Sprite* tile = frameSprite(grounds[i % 5]);
        // Stopping is needed here: x advances only after a tile was made, so skipping missing
        // frames could loop forever.
        if (!tile) break;
        tile->setAnchorPoint(Vec2(0.f, 0.f));
        add(mWorld, tile, Vec2(x, kWorldArea.getMinY()));
        // Tiles overlap by 2 units to hide the seams: one 100 wide advances x by 98. The minimum
        // of 8 keeps x growing even for a tiny frame.
        x += std::max(8.f, tile->getContentSize().width - 2.f);
    }
    if (Sprite* clouds = frameSprite("clouds_bg.png")) {
        clouds->setAnchorPoint(Vec2(0.f, 1.f));
        // Scaled to the width of the world; the height follows in proportion and hangs down from
        // the top left anchor.
        clouds->setScale(kWorldArea.size.width / std::max(1.f, clouds->getContentSize().width));
        add(mWorld, clouds, Vec2(kWorldArea.getMinX(), kWorldArea.getMaxY() - 10.f), -1);
    }

    // Animated characters.
    if (Sprite* farmer = frameSprite("farmer_attack_01.png")) {
        farmer->setScale(0.8f);
        add(mWorld, farmer, Vec2(180.f, 300.f));
        if (Action* loop = frameLoop("farmer_attack_", 13, 1.f / 12.f)) farmer->runAction(loop);
    }
    if (Sprite* chicken = frameSprite("chicken_run_01.png")) {
        add(mWorld, chicken, Vec2(420.f, 240.f));
        if (Action* loop = frameLoop("chicken_run_", 13, 1.f / 20.f)) chicken->runAction(loop);
        // Runs beside the frame loop on the same sprite. The two moves cancel out, so the chicken
        // is back at its start after each 4 second round and does not drift.
        chicken->runAction(RepeatForever::create(
            Sequence::create(EaseSineInOut::create(MoveBy::create(2.f, Vec2(180.f, 0.f))),
                             EaseSineInOut::create(MoveBy::create(2.f, Vec2(-180.f, 0.f))))));
    }
    if (Sprite* duck = frameSprite("duck_run_01.png")) {
        add(mWorld, duck, Vec2(560.f, 420.f));
        if (Action* loop = frameLoop("duck_run_", 12, 1.f / 15.f)) duck->runAction(loop);
    }

    // Items, and a row of spinning coins, each a few frames apart.
    const char* items[] = {"box.png", "hay.png", "bomb.png", "cage1.png"};
    for (int i = 0; i < 4; ++i) {
        if (Sprite* item = frameSprite(items[i])) {
            item->setScale(0.7f);
            add(mWorld, item, Vec2(70.f + 150.f * i, 180.f));
        }
    }
    for (int i = 0; i < 6; ++i) {
        char first[32];
        std::snprintf(first, sizeof(first), "coin_spin_%02d.png", 1 + (i * 2) % 12);
        if (Sprite* coin = frameSprite(first)) {
            add(mWorld, coin, Vec2(80.f + 95.f * i, 560.f));
            if (Action* loop = frameLoop("coin_spin_", 12, 1.f / 24.f)) coin->runAction(loop);
        }
    }
    if (Sprite* boost = frameSprite("boost.png")) {
        add(mWorld, boost, Vec2(600.f, 300.f));
        boost->runAction(RepeatForever::create(RotateBy::create(3.f, 360.f)));
    }

    // Fire: an additive particle system from an atlas frame.
    if (ParticleSystemQuad* fire = ParticleSystemQuad::create(160)) {
        fire->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("fire.png"));
        fire->duration = ParticleSystem::kDurationInfinity;
        fire->gravity = Vec2(0.f, 60.f);
        // Straight up, give or take 12 degrees, with gravity also pointing up so the flames speed
        // up as they rise.
        fire->angle = 90.f;
        fire->angleVar = 12.f;
        fire->speed = 70.f;
        fire->speedVar = 20.f;
        fire->posVar = Vec2(22.f, 4.f);
        fire->life = 1.2f;
        fire->lifeVar = 0.4f;
        fire->startSize = 46.f;
        fire->startSizeVar = 12.f;
        fire->endSize = 10.f;
        fire->startColor = Color4F(1.f, 0.55f, 0.15f, 0.9f);
        fire->endColor = Color4F(0.9f, 0.1f, 0.05f, 0.f);
        // With a mean life of 1.2 s, 120 particles a second keep about 144 alive, within the 160
        // the system was created for. Raising the rate or the life calls for a larger capacity.
        fire->emissionRate = 120.f;
        fire->setBlendAdditive(true);
        add(mWorld, fire, Vec2(320.f, 150.f), 5);
    }
}

void DemoScene::buildPanel()
{
    const Rect area(700.f, 370.f, 550.f, 240.f);
    mStage->addChild(panel(area));

    LabelBMFont* caption = LabelBMFont::create("Nine-slice panel, ring, menu", "font.fnt");
    if (caption) caption->setScale(0.6f);
    add(mStage, caption, Vec2(area.getMidX(), area.getMaxY() - 34.f), 1);

    DrawNode* rule = DrawNode::create();
    rule->drawLine(Vec2(area.getMinX() + 30.f, area.getMaxY() - 60.f),
                   Vec2(area.getMaxX() - 30.f, area.getMaxY() - 60.f), 2.f, Color4F(0.45f, 0.3f, 0.15f, 1.f));
    rule->drawDot(Vec2(area.getMinX() + 30.f, area.getMaxY() - 60.f), 5.f, Color4F(0.9f, 0.2f, 0.2f, 1.f));
    rule->drawDot(Vec2(area.getMaxX() - 30.f, area.getMaxY() - 60.f), 5.f, Color4F(0.9f, 0.2f, 0.2f, 1.f));
    mStage->addChild(rule, 1);

    // A radial progress ring that fills, over and over.
    if (Sprite* disc = frameSprite("coin_spin_01.png")) {
        ProgressTimer* ring = ProgressTimer::create(disc);
        ring->setType(eProgressTimerTypeRadial);
        ring->setScale(1.6f);
        ring->setPercentage(0.f);
        // Each round starts again from 0, so the ring empties at once when it is full.
        ring->runAction(RepeatForever::create(ProgressFromTo::create(3.f, 0.f, 100.f)));
        add(mStage, ring, Vec2(area.getMinX() + 110.f, area.getMinY() + 85.f), 1);
        mRing = ring;
    }

    // Buttons: "ok" shows the dialog backdrop, "yes" spins the ring.
    Sprite* pauseNormal = frameSprite("ok_btn.png");
    Sprite* pauseSelected = frameSprite("ok_btn.png");
    Sprite* spinNormal = frameSprite("yes_btn.png");
    Sprite* spinSelected = frameSprite("yes_btn.png");
    if (pauseNormal && pauseSelected && spinNormal && spinSelected) {
        pauseSelected->setColor(Color3B(180, 180, 180));
        spinSelected->setColor(Color3B(180, 180, 180));
        MenuItemSprite* pause =
            MenuItemSprite::create(pauseNormal, pauseSelected, nullptr, this, &DemoScene::menuPauseCallback);
        MenuItemSprite* spin =
            MenuItemSprite::create(spinNormal, spinSelected, nullptr, this, &DemoScene::menuSpinCallback);
        Menu* menu = Menu::create(pause, spin);
        menu->alignItemsHorizontallyWithPadding(30.f);
        menu->setPosition(Vec2(area.getMinX() + 360.f, area.getMinY() + 85.f));
        mStage->addChild(menu, 2);
    }
}

void DemoScene::buildList()
{
    mClip = ClippingRectNode::create();
    mClip->setContentSize(kListArea.size);
    mClip->setPosition(kListArea.origin);
    mStage->addChild(mClip);
    mClip->addChild(
        LayerColor::create(Color4B(255, 250, 230, 220), kListArea.size.width, kListArea.size.height), -1);

    mList = Node::create();
    mClip->addChild(mList);
    const char* icons[] = {"box.png", "hay.png", "bomb.png", "boost.png"};
    for (int i = 0; i < kRows; ++i) {
        // Row centres count down from the top edge: row 0 is at 310 - 26 = 284, row 15 at 310 -
        // 806 = -496. The last row's lower edge is therefore at -522, which a scroll of 522 brings
        // exactly to the bottom of the clip.
        float y = kListArea.size.height - kRowHeight * (i + 0.5f);
        if (Sprite* icon = frameSprite(icons[i % 4])) {
            // The longer side becomes 36 units, which fits a 52 unit row: a 90 x 60 icon is scaled
            // by 0.4 to 36 x 24.
            icon->setScale(36.f / std::max(icon->getContentSize().width, icon->getContentSize().height));
            add(mList, icon, Vec2(34.f, y));
        }
        char text[32];
        std::snprintf(text, sizeof(text), "Row %d", i + 1);
        if (LabelBMFont* label = LabelBMFont::create(text, "font.fnt")) {
            label->setScale(0.6f);
            label->setAnchorPoint(Vec2(0.f, 0.5f));
            add(mList, label, Vec2(70.f, y));
        }
    }
    startListScroll();
}

// Expects the list at y = 0, as the moves are relative: from there it travels up 522 units and
// back. Started elsewhere, it would run past the rows by that offset. Old actions are stopped
// first so that two scrolls do not add up.
void DemoScene::startListScroll()
{
    float travel = kRowHeight * kRows - kListArea.size.height;
    mList->stopAllActions();
    mList->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(MoveBy::create(4.f, Vec2(0.f, travel))),
                         EaseSineInOut::create(MoveBy::create(4.f, Vec2(0.f, -travel))))));
}

void DemoScene::buildGreyView()
{
    mStage->addChild(panel(kGreyArea));
    const Size view = Director::getInstance()->getWinSize();
    mLiveCapture = RenderTexture::create(static_cast<int>(view.width), static_cast<int>(view.height));
    if (!mLiveCapture) return;
    // The texture is refilled for as long as the layer lives, so it must outlast the autorelease
    // pool.
    mLiveCapture->retain();

    // The world's rectangle on screen, in view points: that part of the capture is shown.
    Rect onScreen = mStage->nodeToParentTransform().applyToRect(kWorldArea);
    // Uses the stage's transform, so its scale and position must be set before this runs. The
    // rectangle is worked out once; a later change to the stage would leave it showing the wrong
    // part of the capture.
    mGreyView = Sprite::createWithTexture(mLiveCapture->getTexture(), onScreen);
    ShaderProgram* grey = createGreyProgram();
    if (!mGreyView || !grey) return;
    mGreyView->setFlipY(true); // render textures hold the picture bottom row first
    mGreyView->setShaderProgram(grey);
    // Leaves a 15 unit margin on each side of the panel. At stage scale 1 this is min(250 / 680,
    // 280 / 540) = 0.37. At 1.5 the source is 1020 wide and the fit drops to 0.245, so the copy is
    // still 250 design units wide.
    float fit = std::min((kGreyArea.size.width - 30.f) / onScreen.size.width,
                         (kGreyArea.size.height - 30.f) / onScreen.size.height);
    mGreyView->setScale(fit);
    add(mStage, mGreyView, Vec2(kGreyArea.getMidX(), kGreyArea.getMidY()), 1);
}

// The grey copy shows this very frame: the world goes into the capture before the layer draws.
void DemoScene::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (mLiveCapture && mWorld && isVisible()) {
        mLiveCapture->beginWithClear(0.f, 0.f, 0.f, 0.f);
        // Draws the world alone. The grey view is a child of the stage, outside the world, so the
        // capture does not read from the texture it is writing.
        mLiveCapture->drawNode(mWorld);
        mLiveCapture->end();
    }
    Layer::visit(renderer, parentTransform);
}

// ---------------------------------------------------------------- the dialog backdrop

void DemoScene::showBackdrop()
{
    // One backdrop at a time: a second one would replace the retained snapshots without releasing
    // them.
    if (mBackdrop) return;
    const Size view = Director::getInstance()->getWinSize();
    int width = static_cast<int>(view.width), height = static_cast<int>(view.height);
    mSnapshot = RenderTexture::create(width, height);
    mGreySnapshot = RenderTexture::create(width, height);
    ShaderProgram* program = createGreyProgram();
    if (!mSnapshot || !mGreySnapshot || !program) {
        // Neither texture has been retained yet, so clearing the pointers is enough and the
        // destructor finds nothing to release.
        mSnapshot = mGreySnapshot = nullptr;
        return;
    }
    mSnapshot->retain();
    mGreySnapshot->retain();

    // The screen as it is, then that picture once more through the grey program.
    mSnapshot->beginWithClear(0.f, 0.f, 0.f, 1.f);
    // Runs before mBackdrop exists, so the picture holds the scene without the dialog. The
    // children are drawn one by one because drawing the layer itself would go through visit(),
    // which begins the live capture inside this one.
    for (Node* child : getChildren())
        mSnapshot->drawNode(child);
    mSnapshot->end();
    // A second texture is needed because the first cannot be read while it is being drawn to. This
    // sprite is drawn once by hand and not added to the tree.
    Sprite* grey = Sprite::createWithTexture(mSnapshot->getTexture());
    grey->setFlipY(true);
    grey->setShaderProgram(program);
    grey->setPosition(Vec2(view.width / 2.f, view.height / 2.f));
    mGreySnapshot->beginWithClear(0.f, 0.f, 0.f, 1.f);
    grey->visit(*Director::getInstance()->getRenderer(), AffineTransform::IDENTITY);
    mGreySnapshot->end();

    // A child of the layer rather than of the stage, so positions below are in view points and the
    // box has to take on the stage's scale itself.
    mBackdrop = Node::create();
    addChild(mBackdrop, kBackdropZ);
    Sprite* picture = Sprite::createWithTexture(mGreySnapshot->getTexture());
    picture->setFlipY(true);
    picture->setPosition(Vec2(view.width / 2.f, view.height / 2.f));
    // The grey still fades in over the live scene, which makes the colours seem to drain away in a
    // quarter of a second.
    picture->setOpacity(0);
    picture->runAction(FadeTo::create(0.25f, 255));
    mBackdrop->addChild(picture);

    Node* box = Node::create();
    box->setPosition(Vec2(view.width / 2.f, view.height / 2.f));
    box->setScale(mStage->getScale());
    mBackdrop->addChild(box);
    // The rectangle is centred on (0, 0), the box's own origin, so the box grows from the middle
    // of the screen when it is scaled up.
    if (Scale9Sprite* frame = panel(Rect(-260.f, -90.f, 520.f, 180.f))) box->addChild(frame);
    if (LabelBMFont* text = LabelBMFont::create("Paused\nTap or press back to go on", "font.fnt", 0.f,
                                                TextHAlignment::eCenter)) {
        text->setScale(0.7f);
        box->addChild(text);
    }
    box->setScale(0.f);
    box->runAction(ScaleTo::create(0.2f, mStage->getScale()));
}

// Does nothing when no backdrop is up. The node goes first, with its running actions, because its
// picture shows the grey snapshot's texture; the textures are released after that. Clearing
// mBackdrop lets showBackdrop() work again.
void DemoScene::hideBackdrop()
{
    if (!mBackdrop) return;
    mBackdrop->removeFromParentAndCleanup(true);
    mBackdrop = nullptr;
    safeRelease(mSnapshot);
    safeRelease(mGreySnapshot);
}

void DemoScene::onEnter()
{
    Layer::onEnter();
    AudioEngine::getInstance()->playBackgroundMusic("store_music.ogg", true);
}

void DemoScene::onExit()
{
    // The audio engine is shared and not tied to this scene, so the music has to be stopped by
    // hand on leaving.
    AudioEngine::getInstance()->stopBackgroundMusic();
    Layer::onExit();
}

void DemoScene::menuPauseCallback(Ref*)
{
    AudioEngine::getInstance()->playEffect("menu_select.ogg");
    showBackdrop();
}

void DemoScene::menuSpinCallback(Ref*)
{
    AudioEngine::getInstance()->playEffect("coin.ogg");
    // Turns the ring while its fill action goes on, as the two change different properties. mRing
    // is null when the ring's frame was missing.
    if (mRing) mRing->runAction(RotateBy::create(0.6f, 360.f));
}

// Back closes the dialog first; a second press, with no dialog up, ends the program.
void DemoScene::keyBackClicked()
{
    if (mBackdrop)
        hideBackdrop();
    else
        Director::getInstance()->end();
}

// ---------------------------------------------------------------- dragging the list

bool DemoScene::onTouchBegan(Touch* touch)
{
    // The tap that closes the backdrop is claimed but starts no drag: mDragging stays as it was,
    // so a drag needs a new touch.
    if (mBackdrop) {
        hideBackdrop();
        return true;
    }
    // Measured against the clip node, which stays put, and not the list, which moves under the
    // finger. The conversion also takes out the stage's scale, so drag distances are in design
    // units.
    Vec2 inClip = mClip->convertTouchToNodeSpace(touch);
    if (!Rect(Vec2(), kListArea.size).containsPoint(inClip)) return false;
    mDragging = true;
    mDragLastY = inClip.y;
    // The automatic scroll would otherwise keep moving the list against the finger.
    mList->stopAllActions();
    return true;
}

void DemoScene::onTouchMoved(Touch* touch)
{
    if (!mDragging) return;
    float y = mClip->convertTouchToNodeSpace(touch).y;
    float travel = kRowHeight * kRows - kListArea.size.height;
    // Keeps the list between its first row (0) and its last (522): at 500, a drag of 40 up stops
    // at 522.
    mList->setPositionY(std::clamp(mList->getPositionY() + y - mDragLastY, 0.f, travel));
    // Updated even when the clamp held the list back, so reversing the finger moves the list at
    // once instead of first making up the overshoot.
    mDragLastY = y;
}

void DemoScene::onTouchEnded(Touch*)
{
    if (!mDragging) return;
    mDragging = false;
    // Continue the automatic scroll from the top, where the list is easiest to read.
    mList->setPositionY(0.f);
    // Must follow the reset to 0, the start that the relative scroll moves count from.
    startListScroll();
}

void DemoScene::onTouchCancelled(Touch* touch)
{
    // Ends the drag like a normal release; otherwise mDragging would stay set and the list would
    // stand still.
    onTouchEnded(touch);
}

} // namespace desktop
