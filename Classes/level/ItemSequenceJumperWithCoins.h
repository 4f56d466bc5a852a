#pragma once

#include "Classes/level/ItemSequence.h"

// Two trampolines with a little stone pyramid between them and an arc of coins from the first
// trampoline over the pyramid down to the second.
class ItemSequenceJumperWithCoins : public ItemSequence {
public:
    float getWidth() override { return 700.f; }
    float getHeight() override { return 440.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
