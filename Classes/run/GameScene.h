#pragma once

#include "Classes/actors/CoinSpins.h"
#include "Classes/actors/RunCow.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/contracts/GameSpeedControl.h"
#include "Classes/progress/RunMissions.h"
#include "Classes/run/BannerQueue.h"
#include "Classes/run/CollidingBodies.h"
#include "Classes/run/ContactQueueGuard.h"
#include "Classes/run/FacebookUserData.h"
#include "Classes/run/GamePowerUp.h"
#include "engine/scene/Layer.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Enemy;
class GameHud;
class MenuFixed;
class Player;
class GameScore;
class ScoreScreenLayout;
class ScrollingBackground;

namespace engine {
class FiniteTimeAction;
class LabelBMFont;
class LayerColor;
class LayerGradient;
class Menu;
class MenuItem;
class ParticleSystem;
class Scale9Sprite;
class ParticleBatchNode;
class ProgressTimer;
class Scene;
class Sprite;
class SpriteBatchNode;
class Texture2D;
class Touch;
} // namespace engine

// One attempt at the runner: the physics world, the stack of layers the world is drawn in,
// the cow, the farmer, the background strips and everything placed during the run. Each frame
// it moves the camera, steps the world and hands out contacts, moves the items layers left by
// speed x time, advances the distance and asks the spawner for more.
//
// The run is laid out in an 800-wide design space; the scene is scaled by window width / 800
// and its height in design units is mRealH. Horizontal scrolling moves the items layers; the
// camera moves only vertically, by moving the scene itself.
class GameScene : public engine::Layer, public b2ContactListener, public GameInterface,
                  public GameSpeedControl {
public:
    static constexpr float kMaxFrameTime = 0.028571429f; // 1/35 s
    static constexpr float kRebaseDistance = 16384.f;
    static constexpr float kPixelsPerMetreRun = 64.f;
    static constexpr float kBaseSpeed = 320.f;
    static constexpr int kShakeActionTag = 1000;

    // A new run in a new engine scene: the run at z 0 and its HUD at z 1 above it.
    static engine::Scene* scene(bool showTutorial, int tutorialStep);
    static GameScene* create(bool showTutorial, int tutorialStep);

    GameScene(bool showTutorial, int tutorialStep);
    ~GameScene() override;

    virtual bool init();
    // Builds the HUD's contents and the world's layers, actors and strips.
    virtual void initHud(GameHud* hud);

    // ---- engine hooks
    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    // Desktop keys: Up, Space and W are the up arrow, Down and S the down arrow.
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    // E, Q and F (a gamepad's X, Y and right shoulder) press the power-up bar's buttons; true
    // for those keys.
    bool pressPowerUpKey(int keyCode);
    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;
    void onTouchesCancelled(const engine::TouchSet& touches) override;

    // ---- Box2D, called from inside the world step
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // ---- GameInterface
    b2World* getPhysicsWorld() override { return mWorld.get(); }
    engine::Layer* getGameLayer() override { return this; }
    HudLayer* getGameHud() override;
    engine::SpriteBatchNode* getBatchNodeItems() override { return mBatchNodeItems; }
    CoinSpins* getCoinSpins() override { return &mCoinSpins; }
    void increaseCoins(int count) override;
    void animalWasSaved(PlayerInterface* animal) override;
    engine::Node* getShadowLayer() override { return mShadowLayer; }
    engine::Node* getItemsTopLayer() override { return mItemsTopLayer; }
    engine::ParticleBatchNode* getItemsParticlesTopLayer() override { return mParticleLayer; }
    engine::Node* getItemsLayer() override { return mItemsLayer; }
    engine::Node* getItemsBottomLayer() override { return mItemsBottomLayer; }
    engine::Node* getItemsFirstItemsLayer() override { return mItemsFirstLayer; }
    engine::Node* getLayerPlayerTop() override { return mPlayerTopLayer; }
    engine::Node* getHerdLayer() override { return mHerdLayer; }
    void beforeDeathAnimation(DeathReason reason) override;
    void onPlayerDied() override;
    void stopScrolling() override;
    RunCow* getPlayer() override { return mPlayer; }
    bool hasMagnet() override { return mHasMagnet; }
    void registerPlayer(PlayerInterface* player) override;
    void unregisterPlayer(PlayerInterface* player) override;
    float getRealH() override { return mRealH; }
    void hideSquirtButton() override;
    void showSquirtButton() override;
    void lockCamera() override;
    void unlockCamera() override;
    float getFlightMinY() override;
    float getFlightMaxY() override;
    void enterFlightMode() override;
    void enterFlightMaxHeight() override;
    void beforeExitFlightMode() override;
    void exitFlightMode() override;
    void enemyIsComming() override;
    void enemyIsBackingOff() override;
    void shake() override;
    void endShake() override;
    void endBull() override;
    void shelterNearBy(Shelter* shelter) override;
    Shelter* getCurrentShelter() override;
    void clearCurrentShelter(Shelter* shelter) override;
    void usedAntibiotics() override;
    float getGameDifficulty() override;
    void eatLetter(char letter) override;
    void missedLetter(char letter) override;
    bool isPlayerFalling() override;
    void showWarningSign() override;
    void onObstacleCreated(PhysicsObject* object) override;
    void onObstacleDestroyed(PhysicsObject* object) override;
    void tookGift() override;

    // ---- scrolling and speed
    virtual void startScrolling();
    bool isScrolling() const { return mScrolling; }
    float getGameSpeed() const override { return mGameSpeed; }
    // Writes the run speed; updateSpeed() hands it to the strips and the runners.
    void setGameSpeed(float speed) override { mGameSpeed = speed; }
    void updateSpeed() override;
    double getTotalDistance() const { return mTotalDistance; }

    // ---- camera
    void updateCameraPositionToPlayer();

    // ---- pausing: every scheduler and action below a node (scenes themselves excepted)
    static void pauseNodeRecursive(engine::Node* node);
    static void resumeNodeRecursive(engine::Node* node);
    void resumeIfPausedAll();
    void listenBackToBackground(engine::Ref* sender);

    // ---- the HUD's buttons and the power-up bar
    virtual void menuBoostCallback(engine::Ref* sender);
    virtual void menuNipplesCallback(engine::Ref* sender);
    virtual void menuBombCallback(engine::Ref* sender);
    virtual void menuMagnetCallback(engine::Ref* sender);
    virtual void menuBullCallback(engine::Ref* sender);
    virtual void menuShieldCallback(engine::Ref* sender);
    virtual void menuPauseCallback(engine::Ref* sender);
    virtual void menuQuitCallback(engine::Ref* sender);
    virtual void menuInstantQuitCallback(engine::Ref* sender);
    virtual void menuUpPressed(engine::Ref* sender);
    virtual void menuUpReleased(engine::Ref* sender);
    virtual void menuDownPressed(engine::Ref* sender);
    virtual void menuDownReleased(engine::Ref* sender);
    virtual void menuTogglePressed(engine::Ref* sender);
    virtual void menuSaveMeCallBack(engine::Ref* sender);
    // What the main menu's exit does: the application ends.
    static void exitGame();

    // ---- the power-up bar (GameScenePowerUpBar.cpp): one button shown at a time
    // The six buttons on the HUD, the toggle (not in the tutorial), and boost shown.
    void initPowerUpBar();
    // Builds a button's face: its ring, icon and counter; `ring` receives the progress ring.
    engine::Node* createPowerUpNode(GamePowerUp powerUp, engine::ProgressTimer*& ring);
    void createAndAddPowerUpMenuItem(GamePowerUp powerUp, engine::Menu* menu);
    void setCurrentPowerUp(GamePowerUp powerUp);
    GamePowerUp getCurrentPowerUp() const { return mCurrentPowerUp; }
    // The run's own choice of the shown power-up (unless the player chose in the last 5 s).
    void selectCurrentPowerUp();
    void enablePowerUpAutoChange(float dt);
    void increasePowerUp(GamePowerUp powerUp);
    void decreasePowerUp(GamePowerUp powerUp);
    // The use operation of a power-up's button (the boost's for anything without one).
    using PowerUpSelector = void (GameScene::*)(engine::Ref*);
    static PowerUpSelector getPowerUpSelector(GamePowerUp powerUp);
    // The button of a power-up; null for one without a button.
    engine::MenuItem* getPowerUpItem(GamePowerUp powerUp) const;

    // ---- the effects' ends (GameScenePowerUpUse.cpp)
    void endBoost();
    void endBombing();
    void endMagnet();
    void endShield();
    bool isShieldActive() const { return mShieldActive; }
    bool isBombing() const { return mBombing; }

    // ---- the store offer and the gift box (GameScenePowerUpOffers.cpp)
    virtual void menuStoreCallBack(engine::Ref* sender);
    virtual void menuDialogDismissed(engine::Ref* sender);
    virtual void menuDialogDismissedNoResume(engine::Ref* sender);
    void showGiftDialog(float dt);

    // ---- spawning and the end of the run
    // Lays new content in front of the camera as the spawn front advances (GameSceneSpawn.cpp).
    virtual void updateDynamicItem(float dx);
    // Takes every generated object out of the world, freed animals running along included.
    void destroyAllItems();
    virtual void showEndGameMenu();
    // The run's distance, coins and score (mRunDistance, mRunCoins, mBonus, mTotalScore) and
    // the stored statistics; once per closed run.
    virtual void updateGameStats();

    // ---- missions and the daily word (GameSceneProgress.cpp)
    // Completes a mission open in this run (never in the tutorial) and announces it.
    void completeAndRemoveMission(GameMission mission);
    void checkForDeathMissionCompletion(DeathReason reason);
    const RunMissions& getRunMissions() const { return mRunMissions; }

    // ---- the HUD's banners (GameSceneHud.cpp, GameSceneHudBanners.cpp)
    void endAnimationDistanceFlash();
    // The word's banner has gone back up (before the first letter: the letter may be placed).
    void endAnimationWordFlach();
    void endAnimationMissionFlach();
    // "swoosh.wav", at most every 0.05 s: every banner's and menu's entrance.
    void onPlaySwoosh();
    // Removes the node from its parent with cleanup, if it has one (an action's call-back).
    void removeNode(engine::Node* node);
    bool isPaused() const { return mPaused; }
    bool isGameOver() const { return mGameOver; }

    // ---- the end of the run (GameSceneEnd.cpp, GameSceneEndScreens.cpp)
    // Closes the run: the statistics, then the missions or the score screen.
    void saveMeExpired();
    virtual void showMissionsEndGameMenu();
    virtual void showEndLevelMenu();
    // The high-score badge has landed: its star burst and sound.
    void onHighScoreAdded(engine::Node* badge);
    // The back key opens the quit dialog from now on; sometimes a full-screen ad.
    void enableBackKeyExits();
    virtual void menuShareCallBack(engine::Ref* sender);
    virtual void menuRetryCallBack(engine::Ref* sender);
    virtual void menuMoreCoinsCallBack(engine::Ref* sender);
    // The score screen's back button and back key.
    virtual void menuEndBackCallBack(engine::Ref* sender);
    // Leaves a finished run: to the main menu (MainMenuRoute), or a new run without one.
    void returnFromRun();
    // The score screen's buttons, once it shows; null before.
    MenuFixed* getScoreMenu() const { return mScoreMenu; }
    bool isRunFinished() const { return mRunFinished; }
    int getRunDistance() const { return mRunDistance; }
    int getRunCoins() const { return mRunCoins; }
    int getBonus() const { return mBonus; }
    int getTotalScore() const { return mTotalScore; }
    // The overlay of the end of the run (parent of its screens), or null.
    engine::LayerColor* getDeathLayer() const { return mDeathLayer; }
    engine::LayerColor* getPauseLayer() const { return mPauseLayer; }

protected:
    // The steps of scene(): an empty engine scene, the HUD, initHud, the run. Null when the
    // run is null; modes derived from the run build their scene through it too.
    static engine::Scene* sceneWithRun(GameScene* run);

    // ---- the frame
    void updateCameraAndBackgroundPosition(float dt);
    void updatePhysics(float dt);
    void dispatchQueuedContacts(std::vector<CollidingBodies>& queue, bool begin);
    // Moves the world back by kRebaseDistance once the items layer has gone that far left.
    void rebaseWorld(engine::Vec2& itemsPosition);
    // Every child of node moves left by offset through its own position setter.
    static void offsetNodePosition(engine::Node* node, float offset);
    void endShakeInternal();

    // ---- building
    void createSky();
    void loadAtlases();
    void createHudCounters();
    void createBackgroundStrips();
    void addDistantClouds();
    void createBushStrips();
    void createWorldLayers();
    void stackWorldLayers();
    engine::SpriteBatchNode* createAtlasBatch(const std::string& textureFile);
    engine::Texture2D* placeholderTexture();

    // ---- seams: each is filled by the step that builds the part of the run it names; until
    // then it does nothing and the run goes on without that part.
    // The cow: Player::create(this, mGameSpeed, 266, 75). Null until the cow exists.
    virtual RunCow* createPlayer();
    // The farmer: mEnemy = Enemy::create(this, 90, 210, mPlayer), asleep in the tutorial,
    // otherwise its appearance timer set to its mNextShowTime; added to the run at z 1.
    virtual void addEnemy();
    // The jump, slide and pause buttons, the fixed menus, the 50 m banner, the word and
    // mission boxes (HUD) and the power-up bar with setCurrentPowerUp(ePowerUpBoost).
    virtual void initHudControls();
    // The friends' scores for the distance markers.
    virtual void loadFacebookPlayers();
    // initHud's last step: the first friend marker comes in. (The daily-word banner is
    // scheduled when the run first comes on screen.)
    virtual void scheduleRunStartBanners();
    // Per frame: friends' markers passed at this distance leave, the next comes in.
    virtual void updateFriendMarkers(int metres);
    // The 50 m banner for the given distance.
    virtual void updateDistanceFlach(int metres);
    virtual void checkForDistanceMissionCompletion(int metres);
    // The "Completed: <description>" banner of a mission just completed.
    virtual void showMissionCompleted(GameMission mission);
    // The daily word's banner: introduction, progress or completion, from mLettersEaten. The
    // completion itself (the stored word cleared, mDailyWordDone) is eatLetter's.
    virtual void showDailyWord(float dt);
    // The counter label of a power-up's button.
    virtual void updatePowerUpCount(GamePowerUp powerUp);
    // When the enter transition has finished: "game_loop.ogg" at volume 0.4 when music is on.
    virtual void applyRunMusic();
    virtual void showCurrentMissionsDialog(float dt);
    // The back key closes a game dialog on screen first; true when there was one.
    virtual bool dismissGameDialog();
    // The friends' marker nodes, released with the run.
    virtual void releaseFriendMarkers();

    // ---- overlays (GameScenePause.cpp)
    // A half-dark layer over the window, laid out in the run's design units.
    engine::LayerColor* createOverlay();
    void buildPauseMenu(engine::Node* overlay);

    // ---- the end of the run's steps (GameSceneEnd.cpp, GameSceneEndScreens.cpp)
    static void replaceSceneWithFade(engine::Scene* next);
    void offerSaveMe();
    void offerSaveMeStore();
    void menuSaveMeStoreCallBack(engine::Ref* sender);
    void menuSaveMeStoreDeclined(engine::Ref* sender);
    void resumeSaveMeOffer();
    void slidePanelThrough(engine::Node* panel, void (GameScene::*next)());
    void addScoreButtons(engine::Node* screen, const ScoreScreenLayout& layout, float rowY);
    void addHighScoreBadge(engine::Node* screen, const ScoreScreenLayout& layout);
    // Stores the run's score as the high score when it beats the stored one; true then.
    virtual bool storeHighScore(int score);

    // ---- shelters
    void setCurrentShelter(Shelter* shelter);

    // ---- flight (GameSceneFlight.cpp)
    // The flying coins are gone: the spawner goes back to the ground's content.
    void endFlyMode();
    // Takes away the farmer's plane if it is still in the sky.
    void removePlanes();
    // ---- the event banners' turns (GameSceneHudBanners.cpp)
    // The banner whose turn has come, if one waits.
    void showNextBanner();
    void presentDailyWord();
    void presentMissionCompleted(GameMission mission);
    void presentAntibiotics();
    void endAntibioticsBanner(engine::Node* box);
    // Drops a banner box in from above the top edge for `hold` seconds, then runs `then`.
    void dropBanner(engine::Node* box, float hold, engine::FiniteTimeAction* then);
    // The stars behind a banner of this height that greets an achievement.
    void addStarBurst(float boxHeight);

    // "+N" (N animals saved in this run) rising from a freed animal (GameSceneRescue.cpp).
    void showRescueLabel(PlayerInterface* animal);

    // ---- the spawner's generators, called only from updateDynamicItem
    // Obstacle columns and coin rows, one step of each lane at most per call.
    void addRegularItem();
    // A shelter, a letter of the daily word or a pattern at mNextSpecialX.
    void addSpecialItem();
    // Coin pictures in the sky while the cow flies high.
    void addFlyingItem();
    // The next step of the tutorial's script.
    void addTutorialItem();
    // The steps of addRegularItem; bonus is the coin lane's extra step (negative: longer).
    void addObstacleColumn(float difficulty, float& coinStepBonus);
    void addCoinStep(float difficulty, float coinStepBonus);
    // The special generator's pattern number, placed at (x, 117); returns its advance.
    float placeSpecialPattern(int number, float x);
    // After special content the two regular lanes start again at mNextSpecialX.
    void restartRegularLanes();
    // The run that follows a death in the tutorial repeats the step that was being shown.
    void restartTutorialAfterDeath();
    // The power-up bar shows mCurrentPowerUp (its button slides in, the others hide).
    virtual void updatePowerUpPosition();

    // ---- using power-ups
    // The common start of a use: false when nothing is to happen. Logs the click; with none
    // in store, a press (a sender) pauses the run and offers the store.
    bool takePowerUp(GamePowerUp powerUp, engine::Ref* sender, const char* clickEvent);
    // The common end of a use: the use event and sounds are the caller's; this takes the item,
    // completes the mission, dims the icon (not the udder power's) and runs the ring over T.
    void powerUpUsed(GamePowerUp powerUp, GameMission mission, float seconds, bool dimIcon,
                     engine::FiniteTimeAction* then = nullptr);
    void runPowerUpRing(GamePowerUp powerUp, float seconds, engine::FiniteTimeAction* then = nullptr);
    void setPowerUpIconOpacity(GamePowerUp powerUp, std::uint8_t opacity);
    // The bomb's blast at the right edge: every obstacle in the items layer breaks and a clear
    // stretch follows; returns the stretch.
    float blastObstaclesAhead();
    // Pauses everything and asks "You're out of items!"; the answer goes to menuStoreCallBack
    // or menuDialogDismissed.
    virtual void offerStore(GamePowerUp powerUp);
    // The gift's prize on the HUD; the run goes on meanwhile.
    virtual void showPrizeDialog(GamePowerUp prize, const char* text);
    // Cancels a touch the HUD's buttons hold (a dialog took the screen).
    void cancelHudMenuTouches();
    // The cow as the power-ups drive it; null without one.
    Player* cow() const;

    // Reads the state below to fingerprint the run (replays check it).
    friend class RunStateDigest;

    // ---- state
    float mSceneWidth = 800.f;
    float mRealH = 0.f;
    float mScale = 1.f;
    bool mTutorialMode;
    int mTutorialStep;
    std::unique_ptr<b2World> mWorld;
    GameHud* mHud = nullptr;
    GameScore* mCoinsScore = nullptr;
    GameScore* mDistanceScore = nullptr;
    engine::Sprite* mDistanceUnit = nullptr;
    RunCow* mPlayer = nullptr;
    Enemy* mEnemy = nullptr;
    std::vector<PlayerInterface*> mPlayers;
    std::vector<CollidingBodies> mBeginContacts;
    std::vector<CollidingBodies> mEndContacts;
    ContactQueueGuard mContactQueueGuard;
    double mTotalDistance = 0.0;
    float mGameSpeed = kBaseSpeed;
    bool mScrolling = true;
    bool mPaused = false;
    bool mGameOver = false;
    bool mPausedAll = false;
    bool mCameraLocked = false;
    bool mCameraOnTarget = false;
    bool mShaking = false;
    bool mFlightMode = false;
    float mCameraSpeed = 0.f;
    int mNextDistanceFlash = 50;
    // The missions open at the start, those completed, and the counters their checks read.
    RunMissions mRunMissions{mTutorialMode};
    int mObstacleCount = 0;
    int mCoinCount = 0;
    Shelter* mCurrentShelter = nullptr;
    Shelter* mPreviousShelter = nullptr;
    bool mEnemyNear = false;
    bool mHasMagnet = false;
    bool mShieldActive = false;
    bool mBombing = false;
    bool mPowerUpAutoChange = true;
    std::map<GamePowerUp, engine::MenuItem*> mPowerUpItems;       // user data: the ring
    std::map<GamePowerUp, engine::Sprite*> mPowerUpIcons;         // dimmed while the effect runs
    std::map<GamePowerUp, engine::LabelBMFont*> mPowerUpCounters; // "0" to "9", or "!"
    MenuFixed* mPowerUpMenu = nullptr;                            // on the HUD
    MenuFixed* mToggleMenu = nullptr;                             // on the HUD; none in the tutorial
    engine::Touch* mJumpTouch = nullptr; // compared only, never used
    engine::Touch* mSlideTouch = nullptr;
    std::vector<ScrollingBackground*> mBackgrounds;  // children of the run
    std::vector<ScrollingBackground*> mFlightClouds; // children of the run
    engine::LayerGradient* mSkyGradient = nullptr;
    engine::SpriteBatchNode* mBackgroundBatch = nullptr;
    engine::SpriteBatchNode* mForegroundBatch = nullptr;
    engine::SpriteBatchNode* mBatchNodeItems = nullptr;
    CoinSpins mCoinSpins;
    bool mFirstEnter = true;
    bool mStopMusicOnExit = true;
    GamePowerUp mPendingPowerUp = ePowerUpNone;
    GamePowerUp mCurrentPowerUp = ePowerUpNone;
    bool mBackKeyExits = false;
    bool mRunFinished = false;

    // The spawner's cursors, in items-layer x: the spawn front and the next special item,
    // obstacle column and coin. All take part in the re-basing.
    float mSpawnX = 0.f;
    float mNextSpecialX = 0.f;
    float mNextColumnX = 0.f;
    float mNextCoinX = 0.f;
    bool mSpecialDue = false;
    bool mFlyingItems = false;
    int mLastColumnHeight = 0;
    float mLastColumnTopY = 0.f;
    int mCoinRowLeft = 0;
    int mCoinGapLeft = 0;
    int mLastCageAnimal = -1;
    int mGiftsPlaced = 0;
    // Metres after which the next gift box may be placed: 500 to 700 for the first.
    float mNextGiftDistance = firstGiftDistance();
    int mGamesPlayed = storedGamesPlayed();
    bool mLetterDue = false;
    int mLettersEaten = 0;
    std::string mDailyWord = storedDailyWord();
    bool mDailyWordDone = false;

    // The closed run's figures (updateGameStats).
    int mRunDistance = 0;
    int mRunCoins = 0;
    int mBonus = 0;
    int mTotalScore = 0;
    // ---- the HUD (GameSceneHud.cpp)
    engine::Sprite* mMeterFlash = nullptr;
    GameScore* mMeterFlashScore = nullptr;
    bool mMeterFlashShowing = false;
    bool mWordFlashShowing = false;
    engine::Scale9Sprite* mWordBox = nullptr;
    engine::Scale9Sprite* mMissionBox = nullptr;
    bool mMissionFlashShowing = false;
    // The word, mission and antibiotics banners take turns at the top of the HUD.
    BannerQueue mBanners;
    // The pause menu's overlay while it is open (a child of the engine scene).
    engine::LayerColor* mPauseLayer = nullptr;
    // The friends ahead, by ascending score, one marker each (GameSceneFriends.cpp).
    std::vector<FacebookUserData> mFacebookPlayers;
    int mNextFriendIndex = -1;

    // ---- the end of the run
    engine::LayerColor* mDeathLayer = nullptr; // a child of the engine scene
    engine::ParticleSystem* mHighScoreEffect = nullptr; // retained until the badge lands
    // The save-me is offered at the first death of a run only.
    bool mSaveMeOffered = false;
    bool mHudPaused = false;
    MenuFixed* mScoreMenu = nullptr; // on the score screen

    // The arrow keys held down, one bit per key (so either key of a pair can be let go first).
    unsigned int mUpKeysHeld = 0;
    unsigned int mDownKeysHeld = 0;

    // The world's layers (children of the run).
    engine::Node* mItemsFirstLayer = nullptr;
    engine::Node* mShadowLayer = nullptr;
    engine::Node* mItemsBottomLayer = nullptr;
    engine::Node* mItemsLayer = nullptr;
    engine::Node* mPlayerTopLayer = nullptr;
    engine::Node* mHerdLayer = nullptr;
    engine::Node* mItemsTopLayer = nullptr;
    engine::ParticleBatchNode* mParticleLayer = nullptr;

private:
    // Starting values of the spawner's members.
    static float firstGiftDistance();
    static int storedGamesPlayed();
    static std::string storedDailyWord();

    engine::Texture2D* mPlaceholderTexture = nullptr; // retained
    std::vector<std::pair<engine::Node*, engine::Vec2>> mRebaseSnapshot;
};
