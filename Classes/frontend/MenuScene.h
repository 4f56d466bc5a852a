#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

class MenuFixed;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The main menu, the hub outside a run: an animated title picture (rays streaming towards the
// cow, the farmer on his tractor), the buttons that open the runner, the flappy mode, the coin
// store, the leaderboard, the missions list and the settings panel, and the rating and
// Facebook prompts. Laid out in a space 800 wide and mSceneHeight high. The back key closes
// the dialog or panel on screen, else asks whether to leave the game.
class MenuScene : public engine::Layer {
public:
    static constexpr float kDesignWidth = 800.f;
    static constexpr float kClickInterval = 0.2f;
    static constexpr float kRaySpeed = 1200.f;
    static constexpr int kRayCount = 360;
    static constexpr int kDialogZOrder = 100;

    // A new menu as at start-up: the long entrance, the music stopped when a game starts.
    static engine::Scene* scene();
    // A new menu as on return from a game, a store or the leaderboard: a short entrance, and
    // the music keeps playing into a game started from it.
    static engine::Scene* sceneReturnFromGame();
    static MenuScene* create();
    static MenuScene* nodeReturnFromGame();
    // Makes sceneReturnFromGame what every screen's way back to the main menu opens, and
    // exitGame what the run's quit dialog leaves the game by.
    static void installAsMainMenuRoute();
    // Ends the application.
    static void exitGame(engine::Ref* sender = nullptr);
    // Scales `layer` to the 800-wide design space from its origin; answers its height there
    // (mSceneHeight).
    static float scaleToDesignWidth(engine::Layer* layer);
    // "bg_store_flipped.png", opaque, stretched over the 800-wide space `sceneHeight` high;
    // the loading screen shows it too.
    static void addMenuBackground(engine::Node* parent, float sceneHeight);

    bool init();
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void didAccelerate(const engine::Acceleration& acceleration) override;

    void menuPlayCallback(engine::Ref* sender);
    void menuPlayFlappyCallback(engine::Ref* sender);
    void menuStoreCallback(engine::Ref* sender);
    void menuLeaderboardCallback(engine::Ref* sender);
    void menuSettingsCallback(engine::Ref* sender);
    void menuMissionsCallback(engine::Ref* sender);
    void useFacebookAndOpenLeaderboard(engine::Ref* sender);
    void rateTheGame(engine::Ref* sender);
    void exitGameCallback(engine::Ref* sender);

    float getSceneHeight() const { return mSceneHeight; }
    bool isReturnFromGame() const { return mReturnFromGame; }
    bool getStopMusicOnExit() const { return mStopMusicOnExit; }
    bool isIgnoringAcceleration() const { return mIgnoreAcceleration; }
    float getCowTargetX() const { return mCowTargetX; }
    float getFarmerTargetX() const { return mFarmerTargetX; }
    engine::Sprite* getCowSprite() const { return mCowSprite; }
    engine::Sprite* getFarmerSprite() const { return mFarmerSprite; }
    const std::vector<engine::Sprite*>& getRays() const { return mRays; }
    // The six buttons: play, flappy, upgrades, settings, missions, leaderboard.
    MenuFixed* getMenu() const { return mMenu; }

private:
    // The title picture (TitlePicture.cpp): rays, farmer and cow.
    void addRays(engine::Node* batch);
    void addFarmer();
    void addCow();
    void addSmoke();
    void farmerArrived();
    void updateTitle(float dt);
    void removeRays();

    void addButtons(engine::Node* container, float firstDelay);
    void addPlates(engine::Node* container);
    void showPrompt();
    void showDialog(const std::string& title, const std::string& text, const char* yesFrame,
                    void (MenuScene::*yes)(engine::Ref*), const char* noFrame, float scale);
    // Replaces the menu by a game scene with a 1 s fade.
    void startGame(engine::Scene* game);
    // The one place the flappy mode's button gets its scene.
    static engine::Scene* flappyModeScene();
    void leaveForScene(engine::Scene* scene);
    static void playSelectSound();

    float mSceneHeight = 0.f;
    float mRayLength = 1000.f;
    bool mReturnFromGame = false;
    engine::Sprite* mCowSprite = nullptr;
    engine::Sprite* mFarmerSprite = nullptr;
    std::vector<engine::Sprite*> mRays;
    std::vector<float> mRayStretch;
    float mFarmerTargetX = 0.f;
    float mCowTargetX = 0.f;
    bool mStopMusicOnExit = true;
    bool mIgnoreAcceleration = true;
    MenuFixed* mMenu = nullptr;
};
