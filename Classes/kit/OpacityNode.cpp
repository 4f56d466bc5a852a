/*
 * Creates an autoreleased group; whoever keeps it must retain it.
 */
#include "Classes/kit/OpacityNode.h"

OpacityNode* OpacityNode::create()
{
    return engine::createAutoreleased<OpacityNode>();
}
