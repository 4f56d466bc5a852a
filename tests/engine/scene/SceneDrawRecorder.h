/*
 * Lets scene tests inspect what nodes draw without a graphics device. The recorder copies every
 * draw, scissor and render-target call into plain lists and then passes it on to the null
 * renderer, which keeps its own state going. The fixture installs the recorder in the headless
 * director, points file lookup at the sprite data and captures the log, then undoes this after
 * each test. Tests either call drawAlone for one node or drive the recorder themselves, calling
 * forget() before the part they care about.
 */
#pragma once

#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// A null renderer that also keeps what each submission drew and the order of scissor and
// render-target calls.
class SceneDrawRecorder : public NullRenderer {
public:
    enum class Kind { eQuads, eTriangles, eLines };
    struct Submission {
        Kind kind;
        DrawState state;
        std::vector<Vertex> vertices; // quads as topLeft, bottomLeft, topRight, bottomRight
        float lineWidth = 0.f;
    };

    void drawQuads(const DrawState& state, const Quad* quads, std::size_t count) override
    {
        // The vertices are copied, so a test can read them after the node has changed or rebuilt
        // its own.
        Submission s{Kind::eQuads, state, {}, 0.f};
        for (std::size_t i = 0; i < count; ++i) {
            // Tests rely on this order: for each quad, entry 1 is the bottom left corner and entry
            // 2 the top right one.
            s.vertices.insert(s.vertices.end(), {quads[i].topLeft, quads[i].bottomLeft, quads[i].topRight,
                                                 quads[i].bottomRight});
        }
        submissions.push_back(s);
        events.push_back("draw");
        NullRenderer::drawQuads(state, quads, count);
    }
    void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t count) override
    {
        submissions.push_back(
            {Kind::eTriangles, state, std::vector<Vertex>(vertices, vertices + count), 0.f});
        events.push_back("draw");
        NullRenderer::drawTriangles(state, vertices, count);
    }
    void drawLines(const Vertex* vertices, std::size_t count, float width, const BlendFunc& blend) override
    {
        // Lines arrive with a blend function but no draw state, so the other fields keep their
        // defaults.
        DrawState state;
        state.blend = blend;
        submissions.push_back({Kind::eLines, state, std::vector<Vertex>(vertices, vertices + count), width});
        events.push_back("draw");
        NullRenderer::drawLines(vertices, count, width, blend);
    }
    void pushScissor(const Rect& rect) override
    {
        scissors.push_back(rect);
        events.push_back("push");
        NullRenderer::pushScissor(rect);
    }
    void popScissor() override
    {
        events.push_back("pop");
        NullRenderer::popScissor();
    }
    void beginRenderTarget(RenderTargetId target, const Size& view, const Color4F* clear) override
    {
        // A null clear pointer means the target is opened without clearing. The event tells the
        // two apart but does not keep the colour.
        events.push_back(clear ? "begin+clear" : "begin");
        targetViews.push_back(view);
        NullRenderer::beginRenderTarget(target, view, clear);
    }
    void endRenderTarget() override
    {
        events.push_back("end");
        NullRenderer::endRenderTarget();
    }
    // Empties the recorded lists and nothing else. The null renderer's state is left alone, so
    // this may be called in the middle of a frame or with a target open.
    void forget()
    {
        submissions.clear();
        events.clear();
        scissors.clear();
        targetViews.clear();
    }

    std::vector<Submission> submissions;
    // Keeps the order across the different kinds of call, which the separate lists lose. A draw
    // adds one entry here and one to `submissions`.
    std::vector<std::string> events;
    std::vector<Rect> scissors;
    std::vector<Size> targetViews;
};

// The headless director drawing on a SceneDrawRecorder, the scene fixtures on the search path,
// logs captured, and the texture and frame caches emptied after each test.
class SceneDrawTest : public HeadlessTest {
protected:
    // Full path of a fixture file, for tests that must reach it without the search path.
    static std::string dataPath(const std::string& name)
    {
        return std::string(HOPLARK_TEST_DATA) + "/scene/sprites/" + name;
    }

    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The director has to exist by now, so the base set-up comes first.
        director().setRenderer(&mRecorder);
        // File lookup is shared by the whole process; the old paths are kept so that tear-down can
        // put them back.
        mSavedSearchPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({std::string(HOPLARK_TEST_DATA) + "/scene/sprites/"});
        mLog = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        mLog.reset();
        // Frames hold references to their textures, so they go before the texture cache. Dropping
        // both gives the next test empty caches.
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
        HeadlessTest::TearDown();
    }

    SceneDrawRecorder& recorder() { return mRecorder; }
    LogCapture& logs() { return *mLog; }
    // Visits a node as the root of a frame and returns what it submitted.
    const std::vector<SceneDrawRecorder::Submission>& drawAlone(Node& node)
    {
        // Clears what earlier calls recorded, which also changes the contents behind any reference
        // returned before. The identity transform makes the node's own position its place in the
        // world.
        mRecorder.forget();
        mRecorder.beginFrame(director().getWinSize(), Color4F());
        node.visit(mRecorder, AffineTransform::IDENTITY);
        mRecorder.endFrame();
        return mRecorder.submissions;
    }

private:
    SceneDrawRecorder mRecorder;
    std::vector<std::string> mSavedSearchPaths;
    std::unique_ptr<LogCapture> mLog;
};

} // namespace engine::testing
