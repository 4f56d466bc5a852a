#pragma once

#include "Classes/level/ItemSequence.h"

// A wall of hay six bales high and five wide, too high to jump: the tutorial's boost exercise.
// The middle three bales of the bottom row are replaced by coins, so the bales above them
// stand in the air.
class ItemSequenceLotsOfHay : public ItemSequence {
public:
    float getWidth() override { return 700.f; }
    float getHeight() override { return 570.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
