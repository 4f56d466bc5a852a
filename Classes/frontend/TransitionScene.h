#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The loading screen before the main menu: the menu's background, the day's line of text and,
// when the picture store holds one under SplashScene::sSentanceImageKey, a picture above it. After 4.5 s it
// frees the pictures nothing uses any more and replaces itself by the main menu, leaving the
// run's atlases loaded for the first run.
class TransitionScene : public engine::Layer {
public:
    static constexpr float kDesignWidth = 800.f;
    static constexpr float kShowTime = 4.5f;
    static constexpr float kTextScale = 0.75f;
    static constexpr float kTextWidth = 640.f;

    static engine::Scene* scene();
    static TransitionScene* create();
    bool init();

    float getSceneHeight() const { return mSceneHeight; }
    const std::string& getLine() const { return mLine; }
    engine::Sprite* getPicture() const { return mPicture; }

private:
    // The stored picture's sprite, or null when there is none or it cannot be decoded.
    engine::Sprite* createPicture();
    void openMainMenu(float dt);

    float mSceneHeight = 0.f;
    std::string mLine;
    engine::Sprite* mPicture = nullptr;
};
