#pragma once

#include "Classes/actors/Animal.h"

// The calf: a little cow that trots after its mother and moos when it breaks out.
class Calf : public Animal {
public:
    static Calf* create(GameInterface* gameInterface, float speed, float x, float y)
    {
        return createAnimal<Calf>(gameInterface, speed, x, y);
    }
    using Animal::Animal;

    int getAnimalType() override { return eAnimalCalf; }
    void updateSpeed(float speed) override { applyRunSpeed(speed, 5.5f, 1.f / 70.f); }
    void playBreakoutSound() override;
    std::string getDefaultSpriteFrameName() const override { return "littlecow_idle_01.png"; }
    std::string getDefaultIdleFrameName() const override { return "littlecow_idle_"; }
    engine::Animation* getRunAnimation() const override;
};
