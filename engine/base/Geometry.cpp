/*
 * Computes the union and the overlap of two rectangles from their edges.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWith(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Rect::intersection(const Rect& r) const
{
    float minX = std::max(getMinX(), r.getMinX());
    float minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX());
    float maxY = std::min(getMaxY(), r.getMaxY());
    // Rectangles that merely share an edge end here too, though intersectsRect counts them as
    // meeting: 0..10 and 10..20 give minX = maxX = 10.
    if (maxX <= minX || maxY <= minY) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
