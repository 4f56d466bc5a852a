/*
 * Combines, inverts and applies 2D affine maps; each operation returns a new value and leaves its
 * operands unchanged.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // A rotation can make any corner the extreme one, so all four are mapped and boxed. A quarter
    // turn (a 0, b 1, c -1, d 0) takes a 2 by 1 rectangle at the origin to x -1..0, y 0..2.
    Vec2 p1 = apply(r.origin);
    Vec2 p2 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p3 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p4 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::then(const AffineTransform& o) const
{
    AffineTransform r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    // The first translation passes through the second map: a shift of 3, then a scale of 2, gives
    // 6.
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    if (det == 0.f) return IDENTITY;
    float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Scale 2 with tx 6 inverts to scale 0.5 with tx -3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

AffineTransform AffineTransform::translated(float x, float y) const
{
    AffineTransform r = *this;
    // The offset counts in untransformed units: under scale 2, x 3 adds 6 to tx.
    r.tx += a * x + c * y;
    r.ty += b * x + d * y;
    return r;
}

} // namespace engine
