#include "Classes/level/Cage.h"

#include "Classes/actors/Animal.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleObstacleExplode.h"

namespace {
// A fragment's picture is a bar across most of its square: 40 makes it about a third of the
// cage's 110 width, as long as the cage's own bars between its rails.
constexpr float kFragmentSize = 40.f;
} // namespace

Cage* Cage::create(GameInterface* gameInterface, float x, float y, Animal* animal)
{
    Cage* cage = createPlaced<Cage>(gameInterface, x, y, 20.f);
    if (cage) cage->putAnimalIn(animal);
    return cage;
}

Cage::~Cage()
{
    engine::safeRelease(mAnimal);
}

void Cage::putAnimalIn(Animal* animal)
{
    if (!animal) return;
    engine::assignRetained(mAnimal, animal);
    engine::Node* behind = mGameInterface ? mGameInterface->getItemsBottomLayer() : nullptr;
    if (behind && !mAnimal->getParent()) behind->addChild(mAnimal);
    mAnimal->putInCage();
    mAnimal->setPosition(getPosition());
}

void Cage::updateParticleParams(ParticleObstacleExplode* particle)
{
    particle->startSize = kFragmentSize;
    particle->startSizeVar = kFragmentSize / 6.f;
}

void Cage::hitDestoryAction(float dt)
{
    Obstacle::hitDestoryAction(dt);
    if (!mAnimal) return;
    mAnimal->breakOut();
    engine::safeRelease(mAnimal);
}

void Cage::updateFallingSpritesY(float y)
{
    Obstacle::updateFallingSpritesY(y);
    if (mAnimal) mAnimal->setPositionY(y);
}

void Cage::destroy(bool removeNode)
{
    if (mAnimal) {
        mAnimal->destroy(true);
        engine::safeRelease(mAnimal);
    }
    Obstacle::destroy(removeNode);
}
