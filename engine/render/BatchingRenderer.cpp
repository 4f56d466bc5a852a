/*
 * Gathers quads and triangles into shared vertex and index arrays and passes them to the back end
 * when the state changes, the batch is full or something needs the drawing done first. Draw calls
 * go through startBatch, which decides whether the open batch can go on, and flush, which submits
 * and empties it. Scissor, line and render target changes flush first, so earlier geometry is
 * drawn under the settings it was queued with. Frames, scissors and render targets must be opened
 * and closed in matching pairs.
 */
#include "engine/render/BatchingRenderer.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Indices are 16 bits wide, so one batch can address vertices 0 to 65535.
constexpr std::size_t kMaxBatchVertices = 65536;
}

BatchingRenderer::BatchingRenderer()
{
    mVertices.reserve(4 * 4096);
    mIndices.reserve(6 * 4096);
    // Gives currentView() an element to return before the first beginFrame.
    mViewStack.emplace_back();
}

void BatchingRenderer::beginFrame(const Size& viewInPoints, const Color4F& clearColor)
{
    mStats = RenderStats();
    mHasState = false;
    mLastTexture = nullptr;
    mScissors.clear();
    mViewStack.assign(1, viewInPoints);
    onBeginFrame(viewInPoints, clearColor);
}

void BatchingRenderer::endFrame()
{
    flush();
    ENGINE_ASSERT(mScissors.empty(), "unbalanced scissor push/pop in frame");
    onEndFrame();
    // Copied after the flush, so the frame's last batch is counted.
    mLastFrameStats = mStats;
}

// Makes room for vertexCount more vertices; callers append them right afterwards. The flush has to
// come before mState is replaced, because the waiting vertices belong to the old state. A batch
// that is merely full is flushed without counting a state change.
void BatchingRenderer::startBatch(const DrawState& state, std::size_t vertexCount)
{
    if (mHasState && state == mState && mVertices.size() + vertexCount <= kMaxBatchVertices) return;
    flush();
    if (!mHasState || state != mState) {
        ++mStats.stateChanges;
        if (state.texture != mLastTexture) {
            ++mStats.textureSwitches;
            mLastTexture = state.texture;
        }
    }
    mState = state;
    mHasState = true;
}

void BatchingRenderer::drawQuads(const DrawState& state, const Quad* quads, std::size_t count)
{
    if (count == 0) return;
    // Larger submissions than one batch holds are split.
    const std::size_t maxQuads = kMaxBatchVertices / 4;
    while (count > 0) {
        std::size_t n = count < maxQuads ? count : maxQuads;
        startBatch(state, n * 4);
        for (std::size_t q = 0; q < n; ++q) {
            // Read after startBatch, since a flush there restarts numbering at 0. The second quad
            // of a batch has base 4 and indices 4, 5, 6 and 6, 5, 7.
            auto base = static_cast<std::uint16_t>(mVertices.size());
            const Quad& quad = quads[q];
            mVertices.push_back(quad.topLeft);
            mVertices.push_back(quad.bottomLeft);
            mVertices.push_back(quad.topRight);
            mVertices.push_back(quad.bottomRight);
            const std::uint16_t idx[6] = {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                          static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                                          static_cast<std::uint16_t>(base + 3)};
            mIndices.insert(mIndices.end(), idx, idx + 6);
        }
        mStats.quads += n;
        quads += n;
        count -= n;
    }
}

void BatchingRenderer::drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t count)
{
    count -= count % 3;
    // 65536 % 3 is 1, so at most 65535 vertices go in at once and a split never cuts a triangle in
    // two.
    const std::size_t maxVertices = kMaxBatchVertices - kMaxBatchVertices % 3;
    while (count > 0) {
        std::size_t n = count < maxVertices ? count : maxVertices;
        startBatch(state, n);
        auto base = static_cast<std::uint16_t>(mVertices.size());
        mVertices.insert(mVertices.end(), vertices, vertices + n);
        for (std::size_t i = 0; i < n; ++i) mIndices.push_back(static_cast<std::uint16_t>(base + i));
        mStats.triangles += n / 3;
        vertices += n;
        count -= n;
    }
}

void BatchingRenderer::drawLines(const Vertex* vertices, std::size_t count, float widthInPoints, const BlendFunc& blend)
{
    count -= count % 2;
    if (count == 0) return;
    flush();
    // Lines bypass the batch, so the next batch counts as a state change even if its state equals
    // the one before.
    mHasState = false;
    submitLines(vertices, count, widthInPoints, blend);
    ++mStats.drawCalls;
    ++mStats.stateChanges;
    mStats.lineSegments += count / 2;
}

void BatchingRenderer::flush()
{
    if (mIndices.empty()) return;
    submitTriangles(mState, mVertices.data(), mVertices.size(), mIndices.data(), mIndices.size());
    ++mStats.drawCalls;
    mVertices.clear();
    mIndices.clear();
}

void BatchingRenderer::pushScissor(const Rect& worldRect)
{
    flush();
    Rect clip = mScissors.empty() ? worldRect : mScissors.back().intersection(worldRect);
    mScissors.push_back(clip);
    applyScissor(&mScissors.back());
}

void BatchingRenderer::popScissor()
{
    ENGINE_ASSERT(!mScissors.empty(), "popScissor without pushScissor");
    if (mScissors.empty()) return;
    flush();
    mScissors.pop_back();
    applyScissor(mScissors.empty() ? nullptr : &mScissors.back());
}

void BatchingRenderer::beginRenderTarget(RenderTargetId target, const Size& viewInPoints, const Color4F* clearColor)
{
    flush();
    mHasState = false;
    // Clipping of the outer target does not apply inside the new one; it is set aside here and
    // restored by endRenderTarget.
    mSavedScissors.push_back(std::move(mScissors));
    mScissors.clear();
    mViewStack.push_back(viewInPoints);
    applyScissor(nullptr);
    onBeginRenderTarget(target, viewInPoints, clearColor);
}

void BatchingRenderer::endRenderTarget()
{
    ENGINE_ASSERT(mViewStack.size() > 1, "endRenderTarget without beginRenderTarget");
    if (mViewStack.size() <= 1) return;
    // Must precede onEndRenderTarget, or the remaining triangles would land in the outer target.
    flush();
    mHasState = false;
    onEndRenderTarget();
    mViewStack.pop_back();
    mScissors = std::move(mSavedScissors.back());
    mSavedScissors.pop_back();
    applyScissor(mScissors.empty() ? nullptr : &mScissors.back());
}

} // namespace engine
