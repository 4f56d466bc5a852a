/*
 * Creates a lifter and stacks hay above its platform, bottom row first, adding both to the same
 * node.
 */
#include "Classes/level/ItemsOnLifter.h"

#include "Classes/level/ItemSequencePlacement.h"
#include "Classes/level/Lifter.h"
#include "engine/scene/Node.h"

#include <algorithm>

void ItemsOnLifter::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    // A negative count is taken as zero, which leaves a bare lifter 140 long.
    const int columns = std::max(mColumns, 0);
    const int rows = std::max(mRows, 0);
    // Four columns give 5 * 140 = 700.
    const float length = static_cast<float>(columns + 1) * kColumnWidth;
    if (Lifter* lifter = Lifter::create(gameInterface, x + 100.f, y, length))
        if (node) node->addChild(lifter);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            placePatternItem(gameInterface, node, ePatternHay,
                             x + 250.f + kColumnWidth * static_cast<float>(c),
                             y + 105.f + kRowHeight * static_cast<float>(r));
}
