#pragma once

#include "Classes/level/ItemSequence.h"

// A stone bridge on pillars: a step up at the start, a bridge of single stones at the height of
// three blocks, a pillar under its middle and a tall one at its end, an arc of coins above it and
// doubled coins on the ground below it.
class ItemSequenceEasy1 : public ItemSequence {
public:
    float getWidth() override { return 1650.f; }
    float getHeight() override { return 442.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
