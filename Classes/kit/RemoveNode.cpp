#include "Classes/kit/RemoveNode.h"

#include "engine/scene/Node.h"

RemoveNode* RemoveNode::create(bool cleanup)
{
    return engine::createAutoreleasedWith<RemoveNode>(&RemoveNode::initWithCleanup, cleanup);
}

bool RemoveNode::initWithCleanup(bool cleanup)
{
    mCleanup = cleanup;
    return true;
}

void RemoveNode::update(float)
{
    // The action manager keeps the target alive until the end of the frame.
    if (!mTarget) return;
    mTarget->removeAllChildrenWithCleanup(mCleanup);
    mTarget->removeFromParentAndCleanup(mCleanup);
}

RemoveNode* RemoveNode::clone() const
{
    return RemoveNode::create(mCleanup);
}
