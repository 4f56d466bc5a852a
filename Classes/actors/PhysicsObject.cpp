/*
 * Ties engine nodes to Box2D bodies and keeps every live object on one intrusive list.
 * Construction takes the world from the run and joins the list; subclasses then create bodies and
 * sensor fixtures, whose user data leads contacts back to the owner. Positions flow one way, from
 * node to body. Destruction reports registered objects to the run and leaves the list, unless the
 * run has already detached them, in which case nothing of it is touched.
 */
#include "Classes/actors/PhysicsObject.h"

#include "Classes/contracts/GameInterface.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

int PhysicsObject::sCurrentId = 0;
PhysicsObject* PhysicsObject::sFirstLive = nullptr;
std::size_t PhysicsObject::sLiveCount = 0;

PhysicsObject::PhysicsObject(GameInterface* gameInterface)
    : mGameInterface(gameInterface), mWorld(nullptr), mId(sCurrentId++), mRegistered(false)
{
    if (mGameInterface)
        mWorld = mGameInterface->getPhysicsWorld();
    else
        engine::logWarning("PhysicsObject %d created without a run", mId);
    // The new object goes to the front, so joining the list takes the same time however many
    // objects live.
    mNextLive = sFirstLive;
    if (sFirstLive) sFirstLive->mPreviousLive = this;
    sFirstLive = this;
    ++sLiveCount;
}

PhysicsObject::~PhysicsObject()
{
    // A detached object has no run left here and so reports nothing, even if it was registered.
    if (mGameInterface && mRegistered) mGameInterface->onObstacleDestroyed(this);
    // An object without a predecessor is the head of the list, so the head moves on to the next
    // one.
    if (mPreviousLive)
        mPreviousLive->mNextLive = mNextLive;
    else
        sFirstLive = mNextLive;
    if (mNextLive) mNextLive->mPreviousLive = mPreviousLive;
    --sLiveCount;
}

void PhysicsObject::beginContact(PhysicsObject*, b2Body*, b2Body*) {}

void PhysicsObject::endContact(PhysicsObject*, b2Body*, b2Body*) {}

void PhysicsObject::updateBodyPosition(b2Body* body)
{
    if (!body || !getParent() || !mGameInterface) return;
    const engine::Vec2 inGame = positionInGameLayer();
    // Pixels become metres and degrees become radians, with the sign turned because the two sides
    // rotate in opposite senses. A node at (320, 160) turned by 90 degrees gives a body at (10, 5)
    // with angle -1.57.
    body->SetTransform(b2Vec2(inGame.x * kMetresPerPixel, inGame.y * kMetresPerPixel),
                       -getRotation() * kRadiansPerDegree);
}

// Up through the parents' own transforms when the game layer is above the node (the items
// layers are its children): no trip through the world and back for every body every frame.
engine::Vec2 PhysicsObject::positionInGameLayer() const
{
    engine::Node* gameLayer = mGameInterface ? mGameInterface->getGameLayer() : nullptr;
    engine::Vec2 at = getPosition();
    for (const engine::Node* node = getParent(); node && gameLayer; node = node->getParent()) {
        if (node == gameLayer) return at;
        at = node->nodeToParentTransform().apply(at);
    }
    // Reached when the game layer is not among the ancestors. A node without a parent answers its
    // own position, and without a game layer the result stays in world coordinates.
    if (!getParent()) return getPosition();
    const engine::Vec2 world = getParent()->convertToWorldSpace(getPosition());
    return gameLayer ? gameLayer->convertToNodeSpace(world) : world;
}

void PhysicsObject::destroy(bool) {}

PhysicsObject* PhysicsObject::fromBody(b2Body* body)
{
    // The cast holds because createBody and setBodyOwner both store a PhysicsObject pointer.
    // Storing a pointer of another type in the user data would break it.
    return body ? reinterpret_cast<PhysicsObject*>(body->GetUserData().pointer) : nullptr;
}

void PhysicsObject::setBodyOwner(b2Body* body, PhysicsObject* owner)
{
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(owner);
}

void PhysicsObject::detachAllFrom(GameInterface* gameInterface)
{
    if (!gameInterface) return;
    // An object may have forgotten its run already and still hold the run's world.
    const b2World* world = gameInterface->getPhysicsWorld();
    // Detached objects stay alive and on the list. With their world cleared, a later destroyBody
    // only resets the pointer.
    for (PhysicsObject* object = sFirstLive; object; object = object->mNextLive) {
        if (object->mGameInterface != gameInterface && !(world && object->mWorld == world)) continue;
        object->mGameInterface = nullptr;
        object->mWorld = nullptr;
    }
}

std::size_t PhysicsObject::getLiveCount() { return sLiveCount; }

void PhysicsObject::registerWithGame()
{
    if (!mGameInterface || mRegistered) return;
    mRegistered = true;
    // Read now, while the call still reaches the subclass's answer.
    mRegisteredType = getPhysicsObjectType();
    mGameInterface->onObstacleCreated(this);
}

b2Body* PhysicsObject::createBody(const engine::Vec2& position)
{
    if (!mWorld) return nullptr;
    b2BodyDef definition;
    // Box2D makes contacts only for pairs with at least one dynamic body, so static or kinematic
    // bodies would never meet each other.
    definition.type = b2_dynamicBody;
    definition.position.Set(position.x * kMetresPerPixel, position.y * kMetresPerPixel);
    definition.angle = 0.f;
    definition.allowSleep = true;
    definition.awake = true;
    definition.fixedRotation = false;
    definition.bullet = false;
    definition.enabled = true;
    definition.gravityScale = 1.f;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    return mWorld->CreateBody(&definition);
}

namespace {

b2Fixture* addSensor(b2Body* body, const b2Shape& shape, PhysicsFilter filter)
{
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.friction = 0.2f;
    definition.restitution = 0.f;
    definition.density = 0.f;
    definition.isSensor = true;
    definition.filter.categoryBits = filter.category;
    definition.filter.maskBits = filter.mask;
    definition.filter.groupIndex = 0;
    return body->CreateFixture(&definition);
}

} // namespace

b2Fixture* PhysicsObject::addBoxFixture(b2Body* body, float width, float height, PhysicsFilter filter,
                                        const engine::Vec2& centre)
{
    if (!body) return nullptr;
    b2PolygonShape box;
    // SetAsBox takes half sizes: a 64 x 32 px box is passed as 1 x 0.5 metres.
    box.SetAsBox(width * kMetresPerPixel / 2.f, height * kMetresPerPixel / 2.f,
                 b2Vec2(centre.x * kMetresPerPixel, centre.y * kMetresPerPixel), 0.f);
    box.m_radius = 0.01f;
    return addSensor(body, box, filter);
}

b2Fixture* PhysicsObject::addCircleFixture(b2Body* body, float radius, PhysicsFilter filter)
{
    if (!body) return nullptr;
    b2CircleShape circle;
    circle.m_radius = radius * kMetresPerPixel;
    return addSensor(body, circle, filter);
}

void PhysicsObject::destroyBody(b2Body*& body)
{
    if (!body) return;
    if (mWorld) {
        // The owner is cleared first because destroying a body ends its contacts, and fromBody
        // then finds null, not an object on its way out.
        setBodyOwner(body, nullptr);
        // Inside the world step the world cannot give bodies up; the ownerless body is
        // ignored from now on and goes with the world.
        if (mWorld->IsLocked())
            engine::logWarning("PhysicsObject %d: body destroyed during the world step, left to the world",
                               mId);
        else
            mWorld->DestroyBody(body);
    }
    // The reference clears the caller's own field on every path, so a second call does nothing.
    body = nullptr;
}

engine::Sprite* PhysicsObject::addShadow(std::uint8_t opacity, float scaleX, float scaleY)
{
    engine::Node* layer = mGameInterface ? mGameInterface->getShadowLayer() : nullptr;
    if (!layer) return nullptr;
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shadow.png");
    if (!shadow) return nullptr;
    shadow->setOpacity(opacity);
    shadow->setScaleX(scaleX);
    shadow->setScaleY(scaleY);
    layer->addChild(shadow);
    return shadow;
}
