/*
 * Places a plank through the shared createPlaced steps, raised 10 px.
 */
#include "Classes/level/ObstacleWoodenFloor.h"

WoodenFloor* WoodenFloor::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<WoodenFloor>(gameInterface, x, y, 10.f);
}
