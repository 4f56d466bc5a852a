#pragma once

#include "Classes/run/GameScene.h"

class FlappyScoreScreen;
class Obstacle;

// The one-button flying game on the run's machinery: the cow flies in place at the left of a
// view 1120 units wide, columns of crates, hay and stones with one gap come in from the right
// every 350 units, and touching any block or the ground line ends the game. The world waits
// for the first tap. The score is the distance flown, plus the coins' bonus.
class FlappyScene : public GameScene {
public:
    static constexpr float kFlappySceneWidth = 1120.f;
    static constexpr float kColumnSpacing = 350.f;
    static constexpr float kBlockHeight = 95.f;
    static constexpr float kColumnBaseY = 117.f;
    static constexpr int kColumnSlots = 14;
    static constexpr int kFirstGapSlot = 3;
    static constexpr float kCowX = 266.f;

    // A new flappy game in a new engine scene: the game at z 0, its HUD at z 1.
    static engine::Scene* scene();
    static FlappyScene* create();

    FlappyScene();
    ~FlappyScene() override;

    bool init() override;
    void initHud(GameHud* hud) override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onTouchesBegan(const engine::TouchSet& touches) override;
    // The run's keys, and P pauses.
    void keyPressed(int keyCode) override;
    void menuUpPressed(engine::Ref* sender) override;
    void menuDownPressed(engine::Ref* sender) override;

    void enterFlightMaxHeight() override;
    void updateDynamicItem(float dx) override;
    void showEndGameMenu() override;
    void updateGameStats() override;

    // The block for one slot of a column, by the distance flown and its index in the column.
    Obstacle* getObstacle(int index, float x, float y);

    // A new flappy game, and the flappy score shared; the store, the coin-pack shop and the
    // save-me are the run's.
    void menuRetryCallBack(engine::Ref* sender) override;
    void menuShareCallBack(engine::Ref* sender) override;
    // The score screen's back button and back key.
    void menuEndBackCallBack(engine::Ref* sender) override;

    // ---- the column rules, alone
    // The height of the gap at this many metres: 332.5, 285 past 1000, 237.5 past 1500.
    static float gapHeight(int metres);
    // The gap's slot in the next column: one step up for an even r, down for an odd one, and
    // a second step the same way when u falls under the distance's chance; never the bottom
    // or the top slot.
    static int nextGapSlot(int slot, int metres, long r, float u, int slots);

    bool isStarted() const { return mStarted; }
    int getGapSlot() const { return mGapSlot; }
    FlappyScoreScreen* getScoreScreen() const { return mScoreScreen; }

protected:
    RunCow* createPlayer() override;
    void addEnemy() override {}
    void loadFacebookPlayers() override {}
    void scheduleRunStartBanners() override {}
    void applyRunMusic() override {}
    void showCurrentMissionsDialog(float) override {}

    // Where the score screen's back leads: the main menu (a new game without one).
    virtual void leaveScoreScreen();

    bool mStarted = false;
    int mColumnSlots = kColumnSlots;
    int mGapSlot = kFirstGapSlot;

private:
    void createFlappySky();
    void createFlappyHud();
    void addFlappyWorld();
    void addWelcomeLabels();
    void addLabelPlate(engine::LabelBMFont* label, float delay);
    void startIfWaiting();
    void addColumn(float x);

    FlappyScoreScreen* mScoreScreen = nullptr;
    bool mStatsStored = false;
};
