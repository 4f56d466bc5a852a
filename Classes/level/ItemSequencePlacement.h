#pragma once

#include <cstddef>

class GameInterface;

namespace engine {
class Node;
}

// What a pattern is made of, one entry per object: its kind and its offset from the pattern's
// corner. Each object's own create applies its placement rule to (x + dx, y + dy): blocks and
// trampolines take it as their left edge and the height they stand on, coins as their left
// edge and the height of their centre.
enum PatternItemKind {
    ePatternStone,
    ePatternBox,
    ePatternWood,
    ePatternHay,
    ePatternJumper,
    ePatternCoin,
};

struct PatternItem {
    PatternItemKind kind;
    float dx;
    float dy;
    int spinOffset = 0; // coins only
};

constexpr PatternItem stoneAt(float dx, float dy)
{
    return {ePatternStone, dx, dy};
}
constexpr PatternItem boxAt(float dx, float dy)
{
    return {ePatternBox, dx, dy};
}
constexpr PatternItem woodAt(float dx, float dy)
{
    return {ePatternWood, dx, dy};
}
constexpr PatternItem hayAt(float dx, float dy)
{
    return {ePatternHay, dx, dy};
}
constexpr PatternItem jumperAt(float dx, float dy)
{
    return {ePatternJumper, dx, dy};
}
constexpr PatternItem coinAt(float dx, float dy, int spinOffset = 0)
{
    return {ePatternCoin, dx, dy, spinOffset};
}

// Creates each entry in order at (x + dx, y + dy) and adds it to node. An object that cannot
// be made (its picture is missing) is left out and the others are still placed.
void drawPatternItems(GameInterface* gameInterface, engine::Node* node, float x, float y,
                      const PatternItem* items, std::size_t count);

template <std::size_t N>
void drawPatternItems(GameInterface* gameInterface, engine::Node* node, float x, float y,
                      const PatternItem (&items)[N])
{
    drawPatternItems(gameInterface, node, x, y, items, N);
}

// A picture drawn in coins on a 40-unit grid: rows from the top, 'o' for a coin. The coin of
// row r and column c has its left edge at left + 40 c and its centre at top - 40 r, and spins
// spinStep x (c + r) frames on (modulo the spin's 12 frames), so neighbours can turn out of step.
void drawCoinPicture(GameInterface* gameInterface, engine::Node* node, float left, float top,
                     const char* const* rows, std::size_t rowCount, int spinStep);

template <std::size_t N>
void drawCoinPicture(GameInterface* gameInterface, engine::Node* node, float left, float top,
                     const char* const (&rows)[N], int spinStep)
{
    drawCoinPicture(gameInterface, node, left, top, rows, N, spinStep);
}

// One object of a pattern, created and added to node; false when it could not be made.
bool placePatternItem(GameInterface* gameInterface, engine::Node* node, PatternItemKind kind, float x,
                      float y, int spinOffset = 0);
