#pragma once

#include "Classes/level/ItemSequence.h"

// The word FLY written in 64 coins, for the sky of a flight.
class ItemSequenceCoinsFly : public ItemSequence {
public:
    float getWidth() override { return 1120.f; }
    float getHeight() override { return 360.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
