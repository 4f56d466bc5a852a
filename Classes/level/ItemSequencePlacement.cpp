/*
 * Turns pattern data into scene objects. Tables and coin pictures both end in placePatternItem,
 * which has createItem pick the class for the kind and then attaches the result to the node. No
 * state is kept between calls, and both loops ignore the returned bool, so one failed object does
 * not stop the rest.
 */
#include "Classes/level/ItemSequencePlacement.h"

#include "Classes/actors/Coin.h"
#include "Classes/level/ObstacleBox.h"
#include "Classes/level/ObstacleHay.h"
#include "Classes/level/ObstacleJumper.h"
#include "Classes/level/ObstacleStone.h"
#include "Classes/level/ObstacleWood.h"
#include "engine/scene/Node.h"

#include <cstring>

namespace {

engine::Node* createItem(GameInterface* gameInterface, PatternItemKind kind, float x, float y, int spinOffset)
{
    switch (kind) {
    case ePatternStone:
        return Stone::create(gameInterface, x, y);
    case ePatternBox:
        return Box::create(gameInterface, x, y);
    case ePatternWood:
        return Wood::create(gameInterface, x, y);
    case ePatternHay:
        return Hay::create(gameInterface, x, y);
    case ePatternJumper:
        return Jumper::create(gameInterface, x, y);
    case ePatternCoin:
        return Coin::create(gameInterface, x, y, spinOffset);
    }
    // Reached only by a value outside the enum; placePatternItem then reports it as not made.
    return nullptr;
}

} // namespace

bool placePatternItem(GameInterface* gameInterface, engine::Node* node, PatternItemKind kind, float x,
                      float y, int spinOffset)
{
    engine::Node* item = createItem(gameInterface, kind, x, y, spinOffset);
    if (!item) return false;
    // With a null node the object is still created and true is returned, but it gets no parent
    // here.
    if (node) node->addChild(item);
    return true;
}

void drawPatternItems(GameInterface* gameInterface, engine::Node* node, float x, float y,
                      const PatternItem* items, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        placePatternItem(gameInterface, node, items[i].kind, x + items[i].dx, y + items[i].dy,
                         items[i].spinOffset);
}

void drawCoinPicture(GameInterface* gameInterface, engine::Node* node, float left, float top,
                     const char* const* rows, std::size_t rowCount, int spinStep)
{
    constexpr float kGrid = 40.f;
    constexpr int kSpinFrames = 12;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::size_t columns = std::strlen(rows[r]);
        for (std::size_t c = 0; c < columns; ++c) {
            // Any character but 'o' is a gap, and rows may differ in length since each is measured
            // by itself.
            if (rows[r][c] != 'o') continue;
            // With spinStep 5, the coin at column 2 of row 1 gets 15 % 12 = 3. A negative spinStep
            // would give a negative offset.
            const int spin = (spinStep * static_cast<int>(c + r)) % kSpinFrames;
            placePatternItem(gameInterface, node, ePatternCoin, left + kGrid * static_cast<float>(c),
                             top - kGrid * static_cast<float>(r), spin);
        }
    }
}
