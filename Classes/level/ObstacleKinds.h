#pragma once

// Every kind of block, for the code that lays them out (the spawner, the patterns).
#include "Classes/level/Cage.h"
#include "Classes/level/ObstacleBox.h"
#include "Classes/level/ObstacleHay.h"
#include "Classes/level/ObstacleJumper.h"
#include "Classes/level/ObstacleStone.h"
#include "Classes/level/ObstacleWood.h"
#include "Classes/level/ObstacleWoodenFloor.h"
#include "Classes/level/Shelter.h"
