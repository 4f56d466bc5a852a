#pragma once

// Every kind of farm animal, for the code that picks one (the spawner, the cages).
#include "Classes/actors/AnimalCalf.h"
#include "Classes/actors/AnimalChicken.h"
#include "Classes/actors/AnimalDuck.h"
#include "Classes/actors/AnimalNibbet.h"
#include "Classes/actors/AnimalPig.h"
#include "Classes/actors/AnimalSheep.h"
