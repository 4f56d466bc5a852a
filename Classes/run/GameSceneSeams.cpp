// The places where the parts of the run that are built on top of its core plug in: the cow,
// the farmer, the spawner, the power-ups, the HUD's controls and banners, flight mode and the
// run's events, and the end of the run. Each hook names what it stands for; until its part is
// built it does nothing, and the run constructs, enters, updates, draws and goes away without
// that part (no cow means no input and a camera that stays put).
#include "Classes/run/GameScene.h"

#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/kit/GameDialog.h"
#include "engine/core/Director.h"

// ---------------------------------------------------------------- actors

// The cow, standing on the ground line at x 266 (null when its pictures are missing).
RunCow* GameScene::createPlayer() { return Player::create(this, mGameSpeed, 266.f, 75.f); }

// The farmer: mEnemy = Enemy::create(this, 90, 210, mPlayer); Enemy::sleep in the tutorial,
// else its appearance timer set to its mNextShowTime; addChild(mEnemy, 1).
void GameScene::addEnemy()
{
    mEnemy = Enemy::create(this, 90.f, 210.f, mPlayer);
    if (!mEnemy) return;
    if (mTutorialMode)
        mEnemy->sleep();
    else
        mEnemy->setTimer(mEnemy->getNextShowTime());
    addChild(mEnemy, 1);
}

// ---------------------------------------------------------------- HUD, pause, friends' markers

// Jump and slide buttons, pause button, the fixed menus, mMeterFlash with its score, mWordBox,
// mMissionBox, then updateDistanceFlach(0). The power-up bar is built already.
void GameScene::initHudControls() { initPowerUpBar(); }

// Reads the stored friends' scores into the sorted list of markers.
void GameScene::loadFacebookPlayers() {}

// Schedules showDailyWord (0.3 s, or 5.5 s when missions are open) and brings in the first
// friend marker.
void GameScene::scheduleRunStartBanners() {}

// The friend whose score has been passed leaves; the next one comes in (at most one per frame).
void GameScene::updateFriendMarkers(int) {}

// The 50 m banner drops in for the given distance unless another banner is up.
void GameScene::updateDistanceFlach(int) {}

// The pause menu: toggles the paused run subtree, the overlay with "Resume" and "Quit", and mPaused.
void GameScene::menuPauseCallback(engine::Ref*) {}

// The quit dialog ("Exit").
void GameScene::menuQuitCallback(engine::Ref*) {}

void GameScene::menuInstantQuitCallback(engine::Ref*) { engine::Director::getInstance()->end(); }

// "game_loop.ogg" looped if not playing and music is on; music volume 0.4 when music is on.
void GameScene::applyRunMusic() {}

// The current missions reminder at the start of a run.
void GameScene::showCurrentMissionsDialog(float) {}

// A game dialog on screen is dismissed as if declined; true when there was one.
bool GameScene::dismissGameDialog() { return GameDialog::dismissShownDialog(); }

void GameScene::releaseFriendMarkers() {}

// ---------------------------------------------------------------- power-ups

// The power-up bar, its use operations and its offers are in GameScenePowerUp*.cpp.

// ---------------------------------------------------------------- flight and run events

// Flight mode and the antibiotics banner are in GameSceneFlight.cpp.

// The farmer's warning sign on the HUD.
void GameScene::showWarningSign() {}

// ---------------------------------------------------------------- end of the run

// The tutorial restarts; otherwise the run stops under an overlay and closes.
void GameScene::onPlayerDied()
{
    if (mTutorialMode) restartTutorialAfterDeath();
}
void GameScene::menuSaveMeCallBack(engine::Ref*) {}
void GameScene::showEndGameMenu() {}
