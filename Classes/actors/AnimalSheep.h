/*
 * Describes one kind of Animal by its sound, picture names, leg timing and kind number, which the
 * base class reads through virtual calls.
 */
#pragma once

#include "Classes/actors/Animal.h"

// The sheep: a trotting lamb that bleats when it breaks out.
class Sheep : public Animal {
public:
    static Sheep* create(GameInterface* gameInterface, float speed, float x, float y)
    {
        return createAnimal<Sheep>(gameInterface, speed, x, y);
    }
    using Animal::Animal;

    int getAnimalType() override { return eAnimalSheep; }
    // At speed 375 a frame lasts 7.5 / 375 = 0.02 s; from 525 up it stays at 1/70 s.
    void updateSpeed(float speed) override { applyRunSpeed(speed, 7.5f, 1.f / 70.f); }
    void playBreakoutSound() override;
    std::string getDefaultSpriteFrameName() const override { return "sheep_idle_01.png"; }
    std::string getDefaultIdleFrameName() const override { return "sheep_idle_"; }
    engine::Animation* getRunAnimation() const override;
};
