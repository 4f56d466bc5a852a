#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// The quad with its corners moved by `transform` (colours and texture coordinates kept).
inline Quad transformQuad(const Quad& quad, const AffineTransform& transform)
{
    Quad out = quad;
    out.topLeft.position = transform.apply(quad.topLeft.position);
    out.bottomLeft.position = transform.apply(quad.bottomLeft.position);
    out.topRight.position = transform.apply(quad.topRight.position);
    out.bottomRight.position = transform.apply(quad.bottomRight.position);
    return out;
}

} // namespace engine
