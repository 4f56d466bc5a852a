#include "Classes/kit/PopUpLayer.h"

#include "Classes/kit/OpacityNode.h"
#include "Classes/kit/ShaderNodeSprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchHandler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBoxBorder = 26.f;

// Pop-ups on screen that pause it, and the modal ones in the order they came.
int gPausingPopUps = 0;
std::vector<PopUpLayer*> gModalPopUps;

engine::TouchDispatcher& touchDispatcher()
{
    return *engine::Director::getInstance()->getTouchDispatcher();
}

// Every node below `root` except scenes and the subtree of `spared`.
template <class Visit> void forEachNodeOutside(engine::Node* root, const engine::Node* spared, Visit visit)
{
    if (root == spared) return;
    if (!dynamic_cast<engine::Scene*>(root)) visit(root);
    // A copy: a visit may change the children (touch handlers are only collected).
    const std::vector<engine::Node*> children = root->getChildren();
    for (engine::Node* child : children)
        forEachNodeOutside(child, spared, visit);
}

bool isInside(const engine::Node* node, const engine::Node* ancestor)
{
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

} // namespace

// A pop-up can go without leaving the stage (its scene was below another and was dropped):
// it lets go of the screen's pause count and of its place among the modal ones.
PopUpLayer::~PopUpLayer()
{
    if (mHoldsPause) --gPausingPopUps;
    gModalPopUps.erase(std::remove(gModalPopUps.begin(), gModalPopUps.end(), this), gModalPopUps.end());
    engine::Director::getInstance()->getNotificationCenter()->removeAllObservers(this);
    for (SavedTouchDelegate& saved : mSavedTouchDelegates)
        saved.node->release();
    engine::safeRelease(mBackdropTexture);
}

PopUpLayer* PopUpLayer::newestModal()
{
    return gModalPopUps.empty() ? nullptr : gModalPopUps.back();
}

bool PopUpLayer::initPopUp(const engine::Size& size, bool pausesScene, bool modal, float autoDismissDelay)
{
    if (!Layer::init()) return false;
    mPausesScene = pausesScene;
    mModal = modal;
    mAutoDismissDelay = autoDismissDelay;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(size);
    mContent = OpacityNode::create();
    mContent->setContentSize(size);
    mContent->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mContent->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    addChild(mContent, 1);
    if (mModal) {
        setTouchMode(engine::eTouchesOneByOne);
        // Before every ordinary handler; its own buttons' menu comes before it.
        setTouchPriority(engine::kMenuHandlerPriority + 1);
        setSwallowsTouches(true);
        setTouchEnabled(true);
    }
    return true;
}

engine::Node* PopUpLayer::topmostAncestor() const
{
    engine::Node* top = mParent;
    while (top && top->getParent())
        top = top->getParent();
    return top;
}

engine::Scale9Sprite* PopUpLayer::createBox(const engine::Size& size)
{
    engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrameName("dialog_box.png");
    if (!box) return nullptr;
    const engine::Size original = box->getOriginalSize();
    box->setCapInsets(engine::Rect(kBoxBorder, kBoxBorder, std::max(1.f, original.width - 2.f * kBoxBorder),
                                   std::max(1.f, original.height - 2.f * kBoxBorder)));
    box->setContentSize(size);
    return box;
}

void PopUpLayer::addBox(const engine::Size& size)
{
    engine::Scale9Sprite* box = createBox(size);
    if (!box) return;
    box->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    mContent->addChild(box, 0);
}

// ---------------------------------------------------------------- showing

void PopUpLayer::onEnter()
{
    Layer::onEnter();
    if (!mShown && mParent) show();
}

void PopUpLayer::show()
{
    mShown = true;
    retain(); // closing the previous one may run its owner's code
    PopUpLayer* previous = shownOfKind();
    if (previous == this) previous = nullptr;
    if (previous) previous->dismissDialog();
    setShownOfKind(this);

    if (mPausesScene) {
        ++gPausingPopUps;
        mHoldsPause = true;
        // The previous one keeps zooming out.
        forEachNodeOutside(topmostAncestor(), this, [previous](engine::Node* node) {
            if (!previous || !isInside(node, previous)) node->pauseSchedulerAndActions();
        });
    }
    if (mAutoDismissDelay > 0.f) scheduleOnce(&PopUpLayer::autoDismiss, mAutoDismissDelay);
    if (mModal) captureBackdrop();
    placeOnParent();

    mAnimating = true;
    mContent->setScale(0.f);
    mContent->setOpacity(0);
    mContent->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::FadeIn::create(kAppearFade),
            engine::EaseElasticOut::create(engine::ScaleTo::create(kAppearZoom, 1.f), kAppearElasticPeriod)),
        engine::CallFunc::create([this] { endAnimation(); })));

    if (mModal) {
        takeTouchesAway();
        gModalPopUps.push_back(this);
    }
    release();
}

// The screen behind, drawn once into a texture and once more through the grey shader.
void PopUpLayer::captureBackdrop()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* grey =
        engine::RenderTexture::create(std::max(1, static_cast<int>(std::ceil(win.width))),
                                      std::max(1, static_cast<int>(std::ceil(win.height))));
    if (!grey || !drawGreySnapshot(grey)) {
        engine::logWarning("PopUpLayer: no snapshot of the screen behind the dialog");
        return;
    }
    engine::assignRetained(mBackdropTexture, grey);
    mBackdrop = engine::Sprite::createWithTexture(grey->getTexture());
    mBackdrop->setFlipY(true);
    mBackdrop->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    mBackdrop->setOpacity(0);
    mBackdrop->runAction(engine::FadeTo::create(kBackdropFade, kBackdropOpacity));
    addChild(mBackdrop, 0);
    engine::Director::getInstance()->getNotificationCenter()->addObserver(
        this, &PopUpLayer::listenComeToForeground, engine::kEventComeToForeground);
}

// The screen behind (without this pop-up), drawn once into a texture and once more through
// the grey shader into `into`.
bool PopUpLayer::drawGreySnapshot(engine::RenderTexture* into)
{
    engine::Node* screen = mParent->getParent() ? mParent->getParent() : mParent;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* snapshot =
        engine::RenderTexture::create(std::max(1, static_cast<int>(std::ceil(win.width))),
                                      std::max(1, static_cast<int>(std::ceil(win.height))));
    if (!snapshot) return false;
    const bool wasVisible = isVisible();
    setVisible(false);
    snapshot->beginWithClear(0.f, 0.f, 0.f, 0.f);
    snapshot->drawNode(screen);
    snapshot->end();
    setVisible(wasVisible);

    engine::Sprite* picture = engine::Sprite::createWithTexture(snapshot->getTexture());
    ShaderNodeSprite* greyPicture = ShaderNodeSprite::create(picture);
    if (!greyPicture) return false;
    picture->setFlipY(true);
    picture->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    greyPicture->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    into->beginWithClear(0.f, 0.f, 0.f, 0.f);
    into->drawNode(greyPicture);
    into->end();
    return true;
}

// A lost graphics context took the snapshot's pixels: draw it again from the (paused) screen.
void PopUpLayer::listenComeToForeground(engine::Ref*)
{
    if (mBackdropTexture && mParent) drawGreySnapshot(mBackdropTexture);
}

// Modal pop-ups sit in the middle of what the parent shows, the others at its top; the
// backdrop covers the window.
void PopUpLayer::placeOnParent()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre = mParent->convertToNodeSpace(engine::Vec2(win.width / 2.f, win.height / 2.f));
    if (mModal) {
        setPosition(centre);
    } else {
        const float top = mParent->convertToNodeSpace(engine::Vec2(0.f, win.height)).y;
        setPosition(engine::Vec2(centre.x, top - getContentSize().height / 2.f));
    }
    if (mBackdrop) {
        // Window-sized and on the window's centre whatever the parents' scale.
        const float worldScale =
            convertToWorldSpace(engine::Vec2(1.f, 0.f)).x - convertToWorldSpace(engine::Vec2()).x;
        mBackdrop->setScale(worldScale > 0.f ? 1.f / worldScale : 1.f);
        mBackdrop->setPosition(convertToNodeSpace(engine::Vec2(win.width / 2.f, win.height / 2.f)));
    }
}

void PopUpLayer::takeTouchesAway()
{
    forEachNodeOutside(topmostAncestor(), this, [this](engine::Node* node) {
        auto* delegate = dynamic_cast<engine::TouchDelegate*>(node);
        if (!delegate) return;
        engine::TouchHandler* handler = touchDispatcher().findHandler(delegate);
        if (!handler) return;
        node->retain();
        mSavedTouchDelegates.push_back({node, delegate, handler->isTargeted()});
        touchDispatcher().removeDelegate(delegate);
    });
}

bool PopUpLayer::onTouchBegan(engine::Touch*)
{
    return mModal;
}

void PopUpLayer::autoDismiss(float)
{
    dismissDialog();
}

// ---------------------------------------------------------------- closing

void PopUpLayer::dismissDialog()
{
    mResult = kResultOther;
    dismissDialogWithAnimation();
}

void PopUpLayer::dismissDialogWithAnimation()
{
    if (mDismissed) return;
    if (mAnimating) {
        dismissDialogInternal();
        return;
    }
    mAnimating = true;
    mContent->stopAllActions();
    mContent->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(kCloseDuration, 0.f),
                                                       engine::FadeOut::create(kCloseDuration)),
                                 engine::CallFunc::create([this] { dismissDialogInternal(); })));
}

void PopUpLayer::endAnimation()
{
    mAnimating = false;
}

void PopUpLayer::dismissDialogInternal()
{
    if (mDismissed || !mParent) return;
    mDismissed = true;
    retain();
    if (shownOfKind() == this) setShownOfKind(nullptr);
    releaseScreen();
    popUpClosed();
    removeFromParentAndCleanup(true);
    release();
}

// Resumes the screen when no other pausing pop-up shows, gives its touches back when no other
// modal one does (or hands them to the one still showing).
void PopUpLayer::releaseScreen()
{
    engine::Node* top = topmostAncestor();
    if (mHoldsPause) {
        mHoldsPause = false;
        if (--gPausingPopUps == 0 && top)
            forEachNodeOutside(top, this, [](engine::Node* node) { node->resumeSchedulerAndActions(); });
    }
    auto modal = std::find(gModalPopUps.begin(), gModalPopUps.end(), this);
    if (modal == gModalPopUps.end()) return;
    gModalPopUps.erase(modal);
    std::vector<SavedTouchDelegate> saved;
    saved.swap(mSavedTouchDelegates);
    if (!gModalPopUps.empty()) {
        auto& heir = gModalPopUps.back()->mSavedTouchDelegates;
        heir.insert(heir.end(), saved.begin(), saved.end());
        return;
    }
    giveTouchesBack(saved);
}

void PopUpLayer::giveTouchesBack(std::vector<SavedTouchDelegate>& saved)
{
    for (SavedTouchDelegate& entry : saved) {
        engine::Node* node = entry.node;
        // Held by this list alone: it went away while the pop-up showed. Off the stage (the
        // screen is being left): it registers again itself if it comes back.
        if (node->getReferenceCount() < 2) {
            engine::log("Touches were deleted...");
        } else if (!node->isRunning()) {
        } else if (touchDispatcher().containsDelegate(entry.delegate)) {
            // It registered again on its own.
        } else if (auto* layer = dynamic_cast<engine::Layer*>(node)) {
            if (layer->isTouchEnabled()) layer->registerWithTouchDispatcher();
        } else if (entry.targeted) {
            touchDispatcher().addTargetedDelegate(entry.delegate, 0, false);
        } else {
            touchDispatcher().addStandardDelegate(entry.delegate, 0);
        }
        node->release();
    }
    saved.clear();
}

void PopUpLayer::onExit()
{
    if (mShown) {
        if (shownOfKind() == this) setShownOfKind(nullptr);
        releaseScreen();
        if (mBackdrop) {
            mBackdrop->removeFromParentAndCleanup(true);
            mBackdrop = nullptr;
        }
        engine::safeRelease(mBackdropTexture);
        engine::Director::getInstance()->getNotificationCenter()->removeAllObservers(this);
    }
    Layer::onExit();
}
