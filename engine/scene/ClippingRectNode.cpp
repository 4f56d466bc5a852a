/*
 * Limits the drawing of a node and its children to one rectangle by wrapping the ordinary visit in
 * a scissor push and pop. The rectangle is worked out afresh on each visit from the current
 * transform and region.
 */
#include "engine/scene/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create()
{
    return createAutoreleased<ClippingRectNode>();
}

ClippingRectNode* ClippingRectNode::create(const Rect& clippingRegion)
{
    return createAutoreleasedWith<ClippingRectNode>(&ClippingRectNode::initWithClippingRegion,
                                                    clippingRegion);
}

bool ClippingRectNode::init()
{
    return true;
}

bool ClippingRectNode::initWithClippingRegion(const Rect& clippingRegion)
{
    setClippingRegion(clippingRegion);
    return true;
}

void ClippingRectNode::setClippingRegion(const Rect& clippingRegion)
{
    mClippingRegion = clippingRegion;
    mHasClippingRegion = true;
}

Rect ClippingRectNode::getClippingRegion() const
{
    // Without a set region the box is read from the content size at each call, so it follows later
    // size changes.
    return mHasClippingRegion ? mClippingRegion : Rect(Vec2(), mContentSize);
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!mVisible) return;
    if (!mClippingEnabled) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = nodeToParentTransform().then(parentTransform);
    // The push needs its pop after the children are drawn, otherwise the scissor would also clip
    // nodes visited later.
    renderer.pushScissor(world.applyToRect(getClippingRegion()));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

} // namespace engine
