#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ClippingRectNode;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine

namespace desktop {

// A screen that shows what the engine draws, laid out in 1280 x 720 design units fitted to
// the view: atlas sprites and frame animations, bitmap and system-font labels, a nine-slice
// panel, a radial progress ring, particles, a menu, a clipped list that scrolls by itself and
// by dragging, and a grey copy of the live scene drawn through a render texture and a shader.
// The "Pause" button shows the dialog backdrop: a snapshot of the screen, in grey, under a
// box; a tap (or the back key) closes it. Music loops while it shows; the buttons click.
class DemoScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static DemoScene* create();
    bool init();
    ~DemoScene() override;

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;

    bool isShowingBackdrop() const { return mBackdrop != nullptr; }
    void showBackdrop();
    void hideBackdrop();

private:
    void buildWorld();
    void buildPanel();
    void buildList();
    void buildGreyView();
    void startListScroll();
    void menuPauseCallback(engine::Ref* sender);
    void menuSpinCallback(engine::Ref* sender);

    engine::Node* mStage = nullptr; // the design space, scaled to the view
    engine::Node* mWorld = nullptr; // what the grey view copies
    engine::Node* mRing = nullptr;  // the progress ring
    engine::ClippingRectNode* mClip = nullptr;
    engine::Node* mList = nullptr;
    bool mDragging = false;
    float mDragLastY = 0.f;
    engine::RenderTexture* mLiveCapture = nullptr; // retained
    engine::Sprite* mGreyView = nullptr;
    engine::RenderTexture* mSnapshot = nullptr;     // retained while the backdrop shows
    engine::RenderTexture* mGreySnapshot = nullptr; // retained while the backdrop shows
    engine::Node* mBackdrop = nullptr;
};

} // namespace desktop
