/*
 * Checks the geometry a shape-drawing node builds and the way it hands that geometry to the
 * renderer. Shape calls append vertices to the node, so the first tests inspect the stored
 * triangles directly, comparing their summed area and colour with hand-computed values. The last
 * test draws the node and looks at the recorded submissions, which cover batching, order, world
 * placement and clearing.
 */
#include "engine/scene/DrawNode.h"

#include "tests/engine/scene/SceneDrawRecorder.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using engine::testing::SceneDrawRecorder;

namespace {

using DrawNodeTest = engine::testing::SceneDrawTest;

// Adds half the absolute cross product of two edges for each vertex triple. The absolute value
// makes the winding irrelevant, and overlapping triangles are counted in full each time.
float area(const std::vector<Vertex>& triangles)
{
    float sum = 0.f;
    // Comparing i + 2 with the size avoids unsigned wrap-around on an empty list and leaves out an
    // incomplete last triple.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 a = triangles[i + 1].position - triangles[i].position;
        Vec2 b = triangles[i + 2].position - triangles[i].position;
        sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

TEST_F(DrawNodeTest, ShapesCoverTheirAreaWithPremultipliedColour)
{
    const struct {
        const char* name;
        std::function<void(DrawNode&)> draw;
        float area;
    } cases[] = {
        {"segment 10 long, 2 wide",
         [](DrawNode& n) {
             // The vector (6, 8) is 10 long, so a width of 2 covers 20. The slant proves that the
             // width is measured across the segment and not along an axis.
             n.drawSegment({0.f, 0.f}, {6.f, 8.f}, 2.f, {1.f, 0.f, 0.f, 0.5f});
         },
         20.f},
        {"square polygon",
         [](DrawNode& n) {
             const Vec2 square[] = {{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}, {0.f, 4.f}};
             // A border width of 0 must add no vertices: the transparent border colour would fail
             // the colour check below.
             n.drawPolygon(square, 4, {1.f, 0.f, 0.f, 0.5f}, 0.f, {});
         },
         16.f},
        {"dot of radius 3",
         [](DrawNode& n) {
             n.drawDot({1.f, 1.f}, 3.f, {1.f, 0.f, 0.f, 0.5f});
         },
         // a 24-gon inscribed in the circle
         0.5f * 24.f * 9.f * std::sin(6.2831853f / 24.f)},
        {"zero-length segment and degenerate polygon draw nothing",
         [](DrawNode& n) {
             n.drawSegment({1.f, 1.f}, {1.f, 1.f}, 3.f, {1.f, 0.f, 0.f, 0.5f});
             // Two points enclose nothing, so the polygon is dropped together with its border,
             // although the border has a width.
             const Vec2 two[] = {{0.f, 0.f}, {1.f, 1.f}};
             n.drawPolygon(two, 2, {1.f, 0.f, 0.f, 0.5f}, 1.f, {1.f, 0.f, 0.f, 0.5f});
         },
         0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        c.draw(*node);
        EXPECT_NEAR(area(node->getTriangleVertices()), c.area, 1e-3f);
        // Red 1 times alpha 0.5 is stored as 128 in both channels. In the case that draws nothing
        // the list is empty and this loop has nothing to check.
        for (const Vertex& v : node->getTriangleVertices())
            EXPECT_EQ(v.color, Color4B(128, 0, 0, 128));
    }
}

TEST_F(DrawNodeTest, PolygonBorderRunsAlongEveryEdge)
{
    DrawNode* node = DrawNode::create();
    const Vec2 triangle[] = {{0.f, 0.f}, {3.f, 0.f}, {0.f, 4.f}};
    node->drawPolygon(triangle, 3, {0.f, 0.f, 0.f, 0.f}, 1.f, {0.f, 1.f, 0.f, 1.f});
    // No fill (transparent), three border segments 3, 5 and 4 long, 1 wide.
    EXPECT_EQ(node->getTriangleVertices().size(), 3u * 6u);
    // The border segments overlap at the corners, but area() counts both, so the sum is exactly (3
    // + 5 + 4) x 1.
    EXPECT_NEAR(area(node->getTriangleVertices()), 12.f, 1e-3f);
}

TEST_F(DrawNodeTest, DrawsTrianglesThenLinesInWorldSpaceUntilCleared)
{
    DrawNode* node = DrawNode::create();
    node->setPosition(100.f, 10.f);
    node->drawSegment({0.f, 0.f}, {10.f, 0.f}, 2.f, {1.f, 1.f, 1.f, 1.f});
    node->drawLine({0.f, 5.f}, {20.f, 5.f}, 2.f, {1.f, 0.f, 0.f, 1.f});
    node->drawLine({0.f, 6.f}, {20.f, 6.f}, 2.f, {1.f, 0.f, 0.f, 1.f});
    // Only the width differs from the two lines before. Those share one submission of four
    // vertices, while this one needs its own because a submission carries a single line width.
    node->drawLine({0.f, 7.f}, {20.f, 7.f}, 4.f, {1.f, 0.f, 0.f, 1.f});

    const auto& submissions = drawAlone(*node);
    ASSERT_EQ(submissions.size(), 3u); // one triangle submission, two widths of lines
    EXPECT_EQ(submissions[0].kind, SceneDrawRecorder::Kind::eTriangles);
    EXPECT_EQ(submissions[0].state.texture, nullptr);
    EXPECT_EQ(submissions[1].kind, SceneDrawRecorder::Kind::eLines);
    EXPECT_EQ(submissions[1].vertices.size(), 4u);
    EXPECT_EQ(submissions[1].lineWidth, 2.f);
    EXPECT_EQ(submissions[1].vertices[0].position, Vec2(100.f, 15.f));
    EXPECT_EQ(submissions[1].vertices[1].color, Color4B(255, 0, 0, 255));
    EXPECT_EQ(submissions[2].lineWidth, 4.f);

    // Moving the node shifts the output without adding the shapes again, so the stored vertices
    // are in the node's own space and get transformed at each draw.
    node->setPosition(0.f, 0.f);
    EXPECT_EQ(drawAlone(*node)[1].vertices[0].position, Vec2(0.f, 5.f));
    node->clear();
    EXPECT_TRUE(drawAlone(*node).empty());
}

} // namespace
