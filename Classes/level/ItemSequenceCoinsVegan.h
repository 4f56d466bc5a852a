#pragma once

#include "Classes/level/ItemSequence.h"

// The word vegan written in 112 coins, for the sky of a flight.
class ItemSequenceCoinsVegan : public ItemSequence {
public:
    float getWidth() override { return 1720.f; }
    float getHeight() override { return 480.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
