#pragma once

#include "engine/scene/Node.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>

namespace engine {
class Sprite;
}

class GameInterface;

// What getPhysicsObjectType() reports; contact handlers compare the other party's type.
enum PhysicsObjectType {
    ePhysicsObjectNone = 0,
    ePhysicsObjectPlayer = 1,
    ePhysicsObjectEnemy = 2,
    ePhysicsObjectEnemyPlane = 3,
    ePhysicsObjectObstacle = 4,
    ePhysicsObjectCage = 5,
    ePhysicsObjectJumper = 6,
    ePhysicsObjectObstacleDestroyed = 7,
    ePhysicsObjectWindmill = 8,
    ePhysicsObjectShelter = 9,
    ePhysicsObjectCoin = 10,
    ePhysicsObjectGift = 11,
    ePhysicsObjectLetter = 12,
};

// 32 design units ("px") are one metre of the physics world.
constexpr float kPixelsPerMetre = 32.f;
constexpr float kMetresPerPixel = 1.f / kPixelsPerMetre;
constexpr float kRadiansPerDegree = 0.017453292f;

// Category and mask bits of a fixture. Two fixtures meet only when each one's category is in
// the other's mask: runners meet items and the farmer, the farmer meets runners and items,
// pick-ups meet only runners, items never meet each other, debris meets only items.
struct PhysicsFilter {
    std::uint16_t category;
    std::uint16_t mask;
};
constexpr PhysicsFilter kFilterRunner{0x0001, 0x0006}; // the cow, animals, the bull
constexpr PhysicsFilter kFilterItem{0x0002, 0x0005};   // obstacles, windmills, shelters, jumpers, gifts
constexpr PhysicsFilter kFilterPickUp{0x0002, 0x0001}; // coins, letters
constexpr PhysicsFilter kFilterFarmer{0x0004, 0x0003}; // the tractor, the plane
constexpr PhysicsFilter kFilterDebris{0x0001, 0x000A}; // pieces of broken obstacles

// Every thing in a run that can touch something else: an engine node that owns Box2D bodies
// in the run's world (sensors only: the world detects overlaps, it never moves anything).
// Each body's user data is its owner; before every world step the run puts each body where
// its node is (updateBodyPosition) and then tells both owners of every overlap that began or
// ended.
//
// An object keeps a plain pointer to its run. When the run goes away first it detaches every
// object still alive (detachAllFrom), so a later destructor neither reports to the dead run
// nor touches its destroyed world.
class PhysicsObject : public engine::Node {
public:
    explicit PhysicsObject(GameInterface* gameInterface);
    ~PhysicsObject() override;

    // ---- contacts, delivered by the run. `ownBody` is always the receiver's own body.
    virtual void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody);
    virtual void endContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody);
    // Moves the body to the node's place in the run's game layer (nothing without a parent).
    virtual void updateBodyPosition(b2Body* body);
    // The node's position in the run's game layer.
    engine::Vec2 positionInGameLayer() const;

    virtual int getPhysicsObjectType() const { return ePhysicsObjectNone; }
    // Height of the ground line in the game layer; what the cow can stand on returns its top.
    virtual float getGroundPosY() const { return 75.f; }
    // Subclasses destroy their bodies and, with removeNode, their sprites in other layers and
    // the node itself. May be called more than once.
    virtual void destroy(bool removeNode);
    // Something strong enough hit the object: break it.
    virtual void hitDestory() {}
    virtual bool isDestroyed() const { return false; }
    virtual bool isFalling() const { return false; }
    virtual b2Body* getBody() const { return nullptr; }
    // The cow has just bounced on this object.
    virtual void touchedPlayerGround() {}

    GameInterface* getGameInterface() const { return mGameInterface; }
    b2World* getWorld() const { return mWorld; }
    int getId() const { return mId; }
    bool isRegistered() const { return mRegistered; }
    // The type the object had when it registered. The destructor's report runs when only the
    // base of the object is left, where getPhysicsObjectType() answers the base's 0; the run
    // counts by this type instead, so its counters balance.
    int getRegisteredType() const { return mRegisteredType; }

    // The owner recorded in a body's user data; null for a body without one.
    static PhysicsObject* fromBody(b2Body* body);
    static void setBodyOwner(b2Body* body, PhysicsObject* owner);

    // Clears the run and its world in every live object that holds either of them.
    static void detachAllFrom(GameInterface* gameInterface);
    // Objects alive in the process.
    static std::size_t getLiveCount();

protected:
    // Reports the object to the run's live counters (obstacles, coins, gift boxes), once; the
    // destructor reports its end.
    void registerWithGame();

    // A body after the common conventions: dynamic, at `position` (px) / 32, angle 0, awake,
    // owned by this object. Null without a world.
    b2Body* createBody(const engine::Vec2& position);
    // A sensor box of width x height px centred at `centre` (px, body space).
    b2Fixture* addBoxFixture(b2Body* body, float width, float height, PhysicsFilter filter,
                             const engine::Vec2& centre = engine::Vec2(0.f, 0.f));
    b2Fixture* addCircleFixture(b2Body* body, float radius, PhysicsFilter filter);
    // Clears the owner, destroys the body and the pointer. Nothing for a null body; once the
    // world is gone only the pointer is cleared (the world took its bodies with it).
    void destroyBody(b2Body*& body);
    // A "shadow.png" sprite at the given opacity and scale on the run's shadow layer, which
    // holds it. Null without the frame or without a run to hold it.
    engine::Sprite* addShadow(std::uint8_t opacity, float scaleX, float scaleY);

    GameInterface* mGameInterface;
    b2World* mWorld;
    int mId;
    bool mRegistered;

    static int sCurrentId;

private:
    // Every live object is on one list, so a run that ends can detach the ones it created.
    int mRegisteredType = ePhysicsObjectNone;
    PhysicsObject* mPreviousLive = nullptr;
    PhysicsObject* mNextLive = nullptr;
    static PhysicsObject* sFirstLive;
    static std::size_t sLiveCount;
};
