#pragma once

#include "Classes/level/ItemSequence.h"

// A lifter whose platform carries a block of hay bales: mColumns bales wide and mRows high,
// on a platform one column longer than the block. The cow slides under it or climbs over.
// Both counts are set by the creator before draw.
class ItemsOnLifter : public ItemSequence {
public:
    static constexpr float kColumnWidth = 140.f;
    static constexpr float kRowHeight = 95.f;

    ItemsOnLifter(int columns = 0, int rows = 0) : mColumns(columns), mRows(rows) {}

    void setColumns(int columns) { mColumns = columns; }
    void setRows(int rows) { mRows = rows; }
    int getColumns() const { return mColumns; }
    int getRows() const { return mRows; }

    float getWidth() override { return static_cast<float>(mColumns) * kColumnWidth + 600.f; }
    float getHeight() override { return 1000.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;

private:
    int mColumns;
    int mRows;
};
