#pragma once

#include "Classes/contracts/DeathReason.h"

class b2World;
class CoinSpins;
class HudLayer;
class PhysicsObject;
class PlayerInterface;
class Shelter;

namespace engine {
class Layer;
class Node;
class ParticleBatchNode;
class SpriteBatchNode;
} // namespace engine

// The run as every actor sees it: its layers and physics world, its counters, the camera,
// flight mode, shelters and the hooks for rescues, missions and the end of the run.
// GameScene implements it; actors keep a plain pointer, which the run clears before it goes.
class GameInterface {
public:
    virtual b2World* getPhysicsWorld() = 0;
    // The run scene itself: the space every body position is measured in.
    virtual engine::Layer* getGameLayer() = 0;
    virtual HudLayer* getGameHud() = 0;
    virtual engine::SpriteBatchNode* getBatchNodeItems() = 0;
    // The coins' spins, shared by the run's coins; null where the run keeps none.
    virtual CoinSpins* getCoinSpins() { return nullptr; }
    // Adds to the HUD's coin counter (nothing before the HUD exists).
    virtual void increaseCoins(int count) = 0;
    virtual void animalWasSaved(PlayerInterface* animal) = 0;
    virtual engine::Node* getShadowLayer() = 0;
    virtual engine::Node* getItemsTopLayer() = 0;
    virtual engine::ParticleBatchNode* getItemsParticlesTopLayer() = 0;
    virtual engine::Node* getItemsLayer() = 0;
    virtual engine::Node* getItemsBottomLayer() = 0;
    virtual engine::Node* getItemsFirstItemsLayer() = 0;
    virtual engine::Node* getLayerPlayerTop() = 0;
    // Where the freed herd runs: screen-fixed like the player-top layer, but under the cow.
    virtual engine::Node* getHerdLayer() { return getLayerPlayerTop(); }
    virtual void beforeDeathAnimation(DeathReason reason) = 0;
    virtual void onPlayerDied() = 0;
    virtual void stopScrolling() = 0;
    virtual PlayerInterface* getPlayer() = 0;
    virtual bool hasMagnet() = 0;
    // Appends a runner unless it is listed already; unregistering removes every entry of it.
    virtual void registerPlayer(PlayerInterface* player) = 0;
    virtual void unregisterPlayer(PlayerInterface* player) = 0;
    // Height of the view in design units.
    virtual float getRealH() = 0;
    virtual void hideSquirtButton() = 0;
    virtual void showSquirtButton() = 0;
    virtual void lockCamera() = 0;
    virtual void unlockCamera() = 0;
    // The band of sky the cow flies in.
    virtual float getFlightMinY() = 0;
    virtual float getFlightMaxY() = 0;
    virtual void enterFlightMode() = 0;
    virtual void enterFlightMaxHeight() = 0;
    virtual void beforeExitFlightMode() = 0;
    virtual void exitFlightMode() = 0;
    virtual void enemyIsComming() = 0;
    virtual void enemyIsBackingOff() = 0;
    virtual void shake() = 0;
    virtual void endShake() = 0;
    virtual void endBull() = 0;
    virtual void shelterNearBy(Shelter* shelter) = 0;
    virtual Shelter* getCurrentShelter() = 0;
    virtual void clearCurrentShelter(Shelter* shelter) = 0;
    virtual void usedAntibiotics() = 0;
    // 0 at the start of a run, rising to 1 at about 1232 m.
    virtual float getGameDifficulty() = 0;
    virtual void eatLetter(char letter) = 0;
    virtual void missedLetter(char letter) = 0;
    // The cow exists, is in the air and is coming down.
    virtual bool isPlayerFalling() = 0;
    virtual void showWarningSign() = 0;
    // Live-object counters: obstacles and coins report their creation and their end.
    virtual void onObstacleCreated(PhysicsObject* object) = 0;
    virtual void onObstacleDestroyed(PhysicsObject* object) = 0;
    virtual void tookGift() = 0;

protected:
    ~GameInterface() = default;
};
