/*
 * Describes one kind of Animal; create() leaves construction, init() and placing to
 * createAnimal(), which returns null when init() fails.
 */
#pragma once

#include "Classes/actors/Animal.h"

// The pig: a heavy trot and a grunt when it breaks out.
class Pig : public Animal {
public:
    static Pig* create(GameInterface* gameInterface, float speed, float x, float y)
    {
        return createAnimal<Pig>(gameInterface, speed, x, y);
    }
    using Animal::Animal;

    int getAnimalType() override { return eAnimalPig; }
    // The same numbers as Animal::updateSpeed(): 0.02 s a frame at 325, and the 0.01 s floor from
    // 650 up.
    void updateSpeed(float speed) override { applyRunSpeed(speed, 6.5f, 0.01f); }
    void playBreakoutSound() override;
    std::string getDefaultSpriteFrameName() const override { return "pig_idle_01.png"; }
    std::string getDefaultIdleFrameName() const override { return "pig_idle_"; }
    engine::Animation* getRunAnimation() const override;
};
