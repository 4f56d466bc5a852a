#pragma once

#include "Classes/level/ItemSequence.h"

// An arrow of coins pointing forward, five rows by seven columns.
class ItemSequenceCoinsArrow : public ItemSequence {
public:
    float getWidth() override { return 580.f; }
    float getHeight() override { return 200.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
