#pragma once

#include "Classes/actors/Animal.h"

// The nibbet, the run's squirrel: long bounds, so few frames per stretch of ground.
class Nibbet : public Animal {
public:
    static Nibbet* create(GameInterface* gameInterface, float speed, float x, float y)
    {
        return createAnimal<Nibbet>(gameInterface, speed, x, y);
    }
    using Animal::Animal;

    int getAnimalType() override { return eAnimalSquirrel; }
    void updateSpeed(float speed) override { applyRunSpeed(speed, 10.5f, 1.f / 70.f); }
    void playBreakoutSound() override;
    std::string getDefaultSpriteFrameName() const override { return "nibbet_idle_01.png"; }
    std::string getDefaultIdleFrameName() const override { return "nibbet_idle_"; }
    engine::Animation* getRunAnimation() const override;
};
