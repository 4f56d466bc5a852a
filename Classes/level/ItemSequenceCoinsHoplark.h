#pragma once

#include "Classes/level/ItemSequence.h"

// The word COW in coins, five rows by 24 columns.
class ItemSequenceCoinsHoplark : public ItemSequence {
public:
    float getWidth() override { return 1260.f; }
    float getHeight() override { return 200.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
