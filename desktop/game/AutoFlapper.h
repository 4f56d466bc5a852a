#pragma once

// The columns of a flappy game as the physics world sees them, and an automatic player that
// flaps towards the middle of the next gap; for the review screen, whole-game tests and the
// benchmark.
#include "Classes/flappy/FlappyPlayer.h"
#include "Classes/flappy/FlappyScene.h"
#include "Classes/level/Obstacle.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace autoflap {

constexpr float kPixelsPerMetre = 32.f;

// One column's opening, in the game layer: between the sensor tops and bottoms around it.
struct Column {
    float left = 0.f;
    float right = 0.f;
    float gapBottom = 0.f;
    float gapTop = 0.f;
    int blocks = 0;
};

// The sensor box of a block in the game layer, from its fixture.
inline b2AABB sensorBox(const Obstacle* block)
{
    b2AABB box;
    box.lowerBound = box.upperBound = b2Vec2_zero;
    b2Body* body = block->getBody();
    if (!body || !body->GetFixtureList()) return box;
    box = body->GetFixtureList()->GetAABB(0);
    return box;
}

// Every column whose blocks are in the items layer, left to right. A column's blocks share
// their left edge; the widest hole between their sensors is its gap.
inline std::vector<Column> columnsOf(FlappyScene& game)
{
    std::map<int, std::vector<std::pair<float, float>>> spans; // by left edge: (bottom, top)
    std::map<int, std::pair<float, float>> sides;
    for (engine::Node* child : game.getItemsLayer()->getChildren()) {
        auto* block = dynamic_cast<Obstacle*>(child);
        if (!block || block->isDestroyed() || !block->getBody()) continue;
        const b2AABB box = sensorBox(block);
        const float left = box.lowerBound.x * kPixelsPerMetre;
        const float right = box.upperBound.x * kPixelsPerMetre;
        const int key = static_cast<int>(std::lround(block->getPositionX() - block->getHalfWidth()));
        spans[key].emplace_back(box.lowerBound.y * kPixelsPerMetre, box.upperBound.y * kPixelsPerMetre);
        auto& side = sides.try_emplace(key, left, right).first->second;
        side.first = std::min(side.first, left);
        side.second = std::max(side.second, right);
    }
    std::vector<Column> columns;
    for (auto& [key, blockSpans] : spans) {
        std::sort(blockSpans.begin(), blockSpans.end());
        Column column;
        column.left = sides[key].first;
        column.right = sides[key].second;
        column.blocks = static_cast<int>(blockSpans.size());
        for (std::size_t i = 0; i + 1 < blockSpans.size(); ++i) {
            const float hole = blockSpans[i + 1].first - blockSpans[i].second;
            if (hole > column.gapTop - column.gapBottom) {
                column.gapBottom = blockSpans[i].second;
                column.gapTop = blockSpans[i + 1].first;
            }
        }
        columns.push_back(column);
    }
    return columns;
}

// Taps whenever the cow is falling below the middle of the gap it is heading for (the next
// column whose right edge is not yet behind the cow), or below mid-screen with no column.
class AutoFlapper {
public:
    void play(FlappyScene& game, FlappyPlayer& cow)
    {
        if (!flapping || cow.isDead()) return;
        float target = game.getRealH() / 2.f;
        const float cowLeft = cow.getX() - 40.f;
        for (const Column& column : columnsOf(game)) {
            if (column.right < cowLeft || column.blocks == 0) continue;
            target = (column.gapBottom + column.gapTop) / 2.f - 30.f;
            break;
        }
        if (cow.getY() < target && cow.getVelocityY() <= 0.f) {
            game.menuUpPressed(nullptr);
            game.menuUpReleased(nullptr);
            ++taps;
        }
    }
    bool flapping = true;
    int taps = 0;
};

} // namespace autoflap
