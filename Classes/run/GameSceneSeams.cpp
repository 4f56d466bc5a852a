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

// The HUD's controls and banners are in GameSceneHud.cpp, the pause menu in GameScenePause.cpp
// and the friends' markers in GameSceneFriends.cpp.

// A game dialog on screen is dismissed as if declined; true when there was one.
bool GameScene::dismissGameDialog() { return GameDialog::dismissShownDialog(); }

// ---------------------------------------------------------------- power-ups

// The power-up bar, its use operations and its offers are in GameScenePowerUp*.cpp.

// ---------------------------------------------------------------- flight and run events

// Flight mode and the antibiotics banner are in GameSceneFlight.cpp.


// ---------------------------------------------------------------- end of the run

// The death, the closing of the run and its screens are in GameSceneEnd.cpp and
// GameSceneEndScreens.cpp.
