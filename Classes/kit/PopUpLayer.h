#pragma once

#include "engine/scene/Layer.h"

#include <vector>

class OpacityNode;

namespace engine {
class RenderTexture;
class Scale9Sprite;
class Sprite;
} // namespace engine

// What every pop-up of the game shares (the dialogs and the settings panel): a box in an
// opacity node that zooms in elastically when the pop-up is added to a screen and zooms out
// when it closes; optionally the screen beneath paused while it shows; and, when modal, a grey
// dimmed snapshot of the screen behind it and every touch of the screen taken away until it
// closes (its own buttons still work, the keyboard reaches them). After a lost graphics
// context the snapshot is drawn again.
//
// Subclasses build their box into getContent() in init, within a content size of their own,
// then call setUpPopUp. Several pop-ups may show at once: the screen stays paused while any
// pausing one shows, and gets its touches back when the last modal one closes.
class PopUpLayer : public engine::Layer {
public:
    static constexpr float kAppearFade = 0.25f;
    static constexpr float kAppearZoom = 0.55f;
    static constexpr float kAppearElasticPeriod = 0.5f;
    static constexpr float kCloseDuration = 0.2f;
    static constexpr float kBackdropFade = 0.25f;
    static constexpr int kBackdropOpacity = 150;
    static constexpr int kResultYes = 1;
    static constexpr int kResultOther = 2;

    ~PopUpLayer() override;

    OpacityNode* getContent() const { return mContent; }
    bool isModal() const { return mModal; }
    bool isPausesScene() const { return mPausesScene; }
    bool isDismissed() const { return mDismissed; }
    bool isAnimating() const { return mAnimating; }
    int getResult() const { return mResult; }
    engine::Sprite* getBackdrop() const { return mBackdrop; }

    // Closes with result 2, animated.
    void dismissDialog();
    // Closes with the zoom out, or at once while the pop-up is still zooming in or out.
    void dismissDialogWithAnimation();
    // Closes at once (only once, and only while on a screen) and tells the owner.
    void dismissDialogInternal();
    void endAnimation();

    // The newest modal pop-up still on screen, or null: the one the back key closes first.
    static PopUpLayer* newestModal();

    // The rounded box "dialog_box.png" of `size`, its 26-unit border kept; null without the frame.
    static engine::Scale9Sprite* createBox(const engine::Size& size);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    // The box's size; the content node is this size, anchored at its centre.
    bool initPopUp(const engine::Size& size, bool pausesScene, bool modal, float autoDismissDelay);
    // The rounded box "dialog_box.png" filling the content, its 26-unit border kept.
    void addBox(const engine::Size& size);
    // The pop-up of this kind on screen now, and its setter: one of a kind shows at a time.
    virtual PopUpLayer* shownOfKind() const = 0;
    virtual void setShownOfKind(PopUpLayer* popUp) = 0;
    // After closing, before the pop-up leaves the screen; mResult says how it was closed.
    virtual void popUpClosed() {}

    void setResult(int result) { mResult = result; }

private:
    // A touch handler of the screen, taken away while the pop-up is modal.
    struct SavedTouchDelegate {
        engine::Node* node; // retained
        engine::TouchDelegate* delegate;
        bool targeted;
    };

    engine::Node* topmostAncestor() const;
    void show();
    void captureBackdrop();
    bool drawGreySnapshot(engine::RenderTexture* into);
    void listenComeToForeground(engine::Ref* sender);
    void placeOnParent();
    void takeTouchesAway();
    void giveTouchesBack(std::vector<SavedTouchDelegate>& saved);
    void releaseScreen();
    void autoDismiss(float dt);

    OpacityNode* mContent = nullptr;
    bool mPausesScene = false;
    bool mModal = false;
    float mAutoDismissDelay = -1.f;
    engine::Sprite* mBackdrop = nullptr;
    engine::RenderTexture* mBackdropTexture = nullptr; // retained while shown
    std::vector<SavedTouchDelegate> mSavedTouchDelegates;
    bool mShown = false;
    bool mHoldsPause = false;
    bool mDismissed = false;
    bool mAnimating = false;
    int mResult = kResultOther;
};
