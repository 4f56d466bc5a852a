#pragma once

#include "Classes/level/ItemSequence.h"

// Three trampolines in a row with an arc of coins over each bounce.
class ItemSequenceJumper3WithCoins : public ItemSequence {
public:
    float getWidth() override { return 1100.f; }
    float getHeight() override { return 441.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
