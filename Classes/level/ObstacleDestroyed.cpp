/*
 * Builds a sensor body at a given point for its creator to add to a layer, and takes the body down
 * in destroy or in the destructor.
 */
#include "Classes/level/ObstacleDestroyed.h"

ObstacleDestroyed* ObstacleDestroyed::create(GameInterface* gameInterface, float x, float y)
{
    auto* debris = new ObstacleDestroyed(gameInterface);
    if (!debris->init(x, y)) {
        delete debris;
        return nullptr;
    }
    debris->autorelease();
    return debris;
}

ObstacleDestroyed::~ObstacleDestroyed()
{
    destroyBody(mBody);
}

bool ObstacleDestroyed::init(float x, float y)
{
    setPosition(engine::Vec2(x, y));
    // Reads the position set just above, so the order matters.
    mBody = createBody(getPosition());
    addBoxFixture(mBody, kWidth, kHeight, kFilterDebris);
    return true;
}

void ObstacleDestroyed::destroy(bool removeNode)
{
    destroyBody(mBody);
    if (removeNode && getParent()) removeFromParentAndCleanup(true);
}
