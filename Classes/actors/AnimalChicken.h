/*
 * Describes one kind of Animal: create() builds and places it, and the overrides answer what the
 * base class asks for.
 */
#pragma once

#include "Classes/actors/Animal.h"

// The chicken: quick little steps, and a rooster's call when it breaks out.
class Chicken : public Animal {
public:
    static Chicken* create(GameInterface* gameInterface, float speed, float x, float y)
    {
        return createAnimal<Chicken>(gameInterface, speed, x, y);
    }
    using Animal::Animal;

    int getAnimalType() override { return eAnimalChicken; }
    // A stride of 7.5 at speed 300 gives 0.025 s a frame; from 525 up the 1/70 s floor holds.
    void updateSpeed(float speed) override { applyRunSpeed(speed, 7.5f, 1.f / 70.f); }
    void playBreakoutSound() override;
    std::string getDefaultSpriteFrameName() const override { return "chicken_idle_01.png"; }
    std::string getDefaultIdleFrameName() const override { return "chicken_idle_"; }
    engine::Animation* getRunAnimation() const override;
};
