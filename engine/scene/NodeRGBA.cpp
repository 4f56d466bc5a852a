/*
 * Creates autoreleased plain nodes that carry colour and opacity.
 */
#include "engine/scene/NodeRGBA.h"

namespace engine {

NodeRGBA* NodeRGBA::create() { return createAutoreleased<NodeRGBA>(); }

} // namespace engine
