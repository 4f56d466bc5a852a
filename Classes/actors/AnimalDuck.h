/*
 * Describes one kind of Animal through its overrides; the cage, jump and shelter behaviour all
 * come from the base class.
 */
#pragma once

#include "Classes/actors/Animal.h"

// The duck: a waddling run and a quack when it breaks out.
class Duck : public Animal {
public:
    static Duck* create(GameInterface* gameInterface, float speed, float x, float y)
    {
        return createAnimal<Duck>(gameInterface, speed, x, y);
    }
    using Animal::Animal;

    int getAnimalType() override { return eAnimalDuck; }
    // At speed 250 a frame lasts 7.5 / 250 = 0.03 s; above 525 it stays at 1/70 s.
    void updateSpeed(float speed) override { applyRunSpeed(speed, 7.5f, 1.f / 70.f); }
    void playBreakoutSound() override;
    std::string getDefaultSpriteFrameName() const override { return "duck_idle_01.png"; }
    std::string getDefaultIdleFrameName() const override { return "duck_idle_"; }
    engine::Animation* getRunAnimation() const override;
};
