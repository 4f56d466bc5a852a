#pragma once

#include "engine/scene/Layer.h"

// A layer that draws itself and its children only inside its rectangle, through the scissor
// test. Its position is the centre of the clipped area, which is its content size scaled by
// the parents' scale on screen (give it the anchor (0.5, 0.5) so that its children are drawn
// in the same box). Without a parent it draws nothing.
class ClipNode : public engine::Layer {
public:
    static ClipNode* create();

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

    // The rectangle on screen (world points) that a node clips to when it clips this way: its
    // content size around its position, both carried to the screen through its parent. The
    // node must have a parent.
    static engine::Rect clippingRectOf(const engine::Node& node);
};
