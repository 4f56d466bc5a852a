#pragma once

#include "Classes/level/ItemSequence.h"

// The tutorial's double-jump exercise: three stones stacked, too high for one jump.
class ItemSequenceTutorialDoubleJump : public ItemSequence {
public:
    float getWidth() override { return 340.f; }
    float getHeight() override { return 100.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
