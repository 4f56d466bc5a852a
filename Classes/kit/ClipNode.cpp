/*
 * Clips a layer's drawing to a screen rectangle that is worked out afresh at every visit.
 */
#include "Classes/kit/ClipNode.h"

#include "engine/render/Renderer.h"

ClipNode* ClipNode::create()
{
    return engine::createAutoreleased<ClipNode>();
}

engine::Rect ClipNode::clippingRectOf(const engine::Node& node)
{
    const engine::Node* parent = node.getParent();
    const engine::Vec2 centre = parent->convertToWorldSpace(node.getPosition());
    // The parents' scale on screen: how far one unit of the parent's space reaches.
    const engine::Vec2 origin = parent->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 unit = parent->convertToWorldSpace(engine::Vec2(1.f, 1.f));
    // Subtracting the origin removes the parent's offset. With the parent's origin at (10, 20) on
    // screen and a scale of 0.5, a node at (100, 50) sized 200 by 100 has its centre at (60, 45)
    // and the rectangle (10, 20, 100, 50).
    const float scaleX = unit.x - origin.x;
    const float scaleY = unit.y - origin.y;
    const engine::Size& size = node.getContentSize();
    const float width = size.width * scaleX;
    const float height = size.height * scaleY;
    return engine::Rect(centre.x - width / 2.f, centre.y - height / 2.f, width, height);
}

void ClipNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform)
{
    // Tested before the push: clippingRectOf needs the parent, and each push must meet its pop.
    if (!mParent || !mVisible) return;
    renderer.pushScissor(clippingRectOf(*this));
    Layer::visit(renderer, parentTransform);
    renderer.popScissor();
}
