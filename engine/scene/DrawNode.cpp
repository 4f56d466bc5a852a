/*
 * Collects shapes as vertices in the node's own space and submits them when drawn. Segments, dots
 * and polygons all end up as triangles in one list, while lines go to a second list split into
 * runs of equal width. Adding or clearing shapes marks the world-space copies stale, and draw()
 * rebuilds them only then or when the node's transform has changed.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Each dot costs 24 triangles, or 72 vertices, one for every 15 degrees.
constexpr int kDotSegments = 24;

Color4B premultiplied(const Color4F& c)
{
    // Clamping comes before the multiplication, so the colour channels never exceed alpha. Red 1,
    // green 0.5 and alpha 0.5 give 0.5, 0.25 and 0.5.
    float a = std::clamp(c.a, 0.f, 1.f);
    return Color4F(std::clamp(c.r, 0.f, 1.f) * a, std::clamp(c.g, 0.f, 1.f) * a,
                   std::clamp(c.b, 0.f, 1.f) * a, a)
        .toColor4B();
}
} // namespace

DrawNode* DrawNode::create()
{
    return createAutoreleased<DrawNode>();
}

bool DrawNode::init()
{
    return true;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color)
{
    mTriangles.push_back({a, color, Vec2()});
    mTriangles.push_back({b, color, Vec2()});
    mTriangles.push_back({c, color, Vec2()});
    mWorldDirty = true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color)
{
    Vec2 direction = (to - from).normalized();
    if (direction == Vec2() || width <= 0.f) return;
    // The direction turned by 90 degrees, half the width long. From (0, 0) to (10, 0) with width 4
    // it is (0, 2), so the rectangle spans y from -2 to 2.
    Vec2 side = Vec2(-direction.y, direction.x) * (width * 0.5f);
    Color4B c = premultiplied(color);
    addTriangle(from + side, from - side, to + side, c);
    addTriangle(to + side, from - side, to - side, c);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color)
{
    if (radius <= 0.f) return;
    Color4B c = premultiplied(color);
    Vec2 previous = center + Vec2(radius, 0.f);
    // The last step is a full turn and comes back to the starting point, which closes the circle.
    for (int i = 1; i <= kDotSegments; ++i) {
        float angle = 6.28318530717958647692f * static_cast<float>(i) / kDotSegments;
        Vec2 next = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        addTriangle(center, previous, next, c);
        previous = next;
    }
}

void DrawNode::drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border)
{
    if (!vertices || count < 3) return;
    Color4B c = premultiplied(fill);
    // A fill whose alpha rounds to zero adds no triangles, but the border is still drawn.
    if (c.a > 0) {
        // A fan around the first vertex: 5 vertices give 3 triangles. It covers the shape
        // correctly only when the polygon is convex.
        for (std::size_t i = 1; i + 1 < count; ++i)
            addTriangle(vertices[0], vertices[i], vertices[i + 1], c);
    }
    if (borderWidth > 0.f) {
        // The modulo joins the last vertex back to the first.
        for (std::size_t i = 0; i < count; ++i)
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, border);
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, float width, const Color4F& color)
{
    if (width <= 0.f) return;
    Color4B c = premultiplied(color);
    // A new run starts only when the width changes, so lines keep their order. Widths 2, 2, 3 give
    // a run of 4 vertices from index 0 and one of 2 from index 4.
    if (mLineRuns.empty() || mLineRuns.back().width != width) mLineRuns.push_back({mLines.size(), 0, width});
    mLines.push_back({from, c, Vec2()});
    mLines.push_back({to, c, Vec2()});
    mLineRuns.back().count += 2;
    mWorldDirty = true;
}

void DrawNode::clear()
{
    mTriangles.clear();
    mLines.clear();
    mLineRuns.clear();
    mWorldDirty = true;
}

void DrawNode::draw(Renderer& renderer)
{
    if (mTriangles.empty() && mLines.empty()) return;
    if (mWorldDirty || !(mWorldTransformUsed == mWorldTransform)) {
        mWorldTriangles = mTriangles;
        for (Vertex& v : mWorldTriangles)
            v.position = mWorldTransform.apply(v.position);
        mWorldLines = mLines;
        for (Vertex& v : mWorldLines)
            v.position = mWorldTransform.apply(v.position);
        mWorldTransformUsed = mWorldTransform;
        mWorldDirty = false;
    }
    if (!mWorldTriangles.empty()) {
        DrawState state;
        state.texture = nullptr;
        state.blend = mBlendFunc;
        state.program = mShaderProgram;
        renderer.drawTriangles(state, mWorldTriangles.data(), mWorldTriangles.size());
    }
    for (const LineRun& run : mLineRuns) {
        // Run offsets index mLines, and they fit here because mWorldLines is an element-by-element
        // copy of it.
        renderer.drawLines(mWorldLines.data() + run.first, run.count, run.width, mBlendFunc);
    }
}

} // namespace engine
