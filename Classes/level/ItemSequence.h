#pragma once

class GameInterface;

namespace engine {
class Node;
}

// A predefined arrangement of obstacles and coins that the run drops in one go. draw creates
// every object of the pattern relative to (x, y) - x its left edge, y the ground line it
// stands on - and adds each one to `node`; getWidth tells how far the pattern reaches, so the
// next content starts after it. Patterns are made for one draw and thrown away.
class ItemSequence {
public:
    virtual ~ItemSequence() = default;
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) = 0;
};
