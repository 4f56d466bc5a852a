#pragma once

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <vector>

namespace engine {

// Shapes drawn in the node's own space, kept until clear(): solid segments of a given width
// and filled convex polygons and dots go out as untextured triangles in one submission; lines
// go to the renderer's line drawing with their width in points (after the triangles).
// Colours have straight alpha; they are premultiplied for drawing.
class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init();

    // A filled rectangle `width` wide centred on the segment (flat ends).
    void drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    // A filled circle.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // A filled convex polygon, with a border of `borderWidth` along its edges when above 0.
    void drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    // A line through the renderer's line drawing, `width` points wide.
    void drawLine(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    void draw(Renderer& renderer) override;
    // What is drawn, in the node's own space.
    const std::vector<Vertex>& getTriangleVertices() const { return mTriangles; }
    const std::vector<Vertex>& getLineVertices() const { return mLines; }

private:
    struct LineRun {
        std::size_t first; // index into mLines
        std::size_t count;
        float width;
    };
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Vertex> mTriangles;
    std::vector<Vertex> mLines;
    std::vector<LineRun> mLineRuns;
    std::vector<Vertex> mWorldTriangles;
    std::vector<Vertex> mWorldLines;
    AffineTransform mWorldTransformUsed;
    bool mWorldDirty = true;
};

} // namespace engine
