#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

// Collects consecutive triangles that share a DrawState into one batch and hands each batch
// to the back end as indexed triangles. Both the GPU renderer and the null renderer derive
// from it, so draw-call counts are the same with and without a GPU.
class BatchingRenderer : public Renderer {
public:
    BatchingRenderer();

    void beginFrame(const Size& viewInPoints, const Color4F& clearColor) override;
    void endFrame() override;
    void drawQuads(const DrawState& state, const Quad* quads, std::size_t count) override;
    void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t count) override;
    void drawLines(const Vertex* vertices, std::size_t count, float widthInPoints, const BlendFunc& blend) override;
    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;
    void beginRenderTarget(RenderTargetId target, const Size& viewInPoints, const Color4F* clearColor) override;
    void endRenderTarget() override;

    // Draws what is batched so far.
    void flush();

protected:
    // ---- what a back end implements
    virtual void onBeginFrame(const Size& viewInPoints, const Color4F& clearColor) = 0;
    virtual void onEndFrame() = 0;
    virtual void submitTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                                 const std::uint16_t* indices, std::size_t indexCount) = 0;
    virtual void submitLines(const Vertex* vertices, std::size_t count, float widthInPoints,
                             const BlendFunc& blend) = 0;
    // The rectangle is already intersected with the enclosing ones; null turns clipping off.
    virtual void applyScissor(const Rect* worldRect) = 0;
    virtual void onBeginRenderTarget(RenderTargetId target, const Size& viewInPoints, const Color4F* clearColor) = 0;
    virtual void onEndRenderTarget() = 0;

    const Size& currentView() const { return mViewStack.back(); }

private:
    void startBatch(const DrawState& state, std::size_t vertexCount);
    void countFrameStart();

    DrawState mState;
    bool mHasState = false;
    const Texture2D* mLastTexture = nullptr;
    std::vector<Vertex> mVertices;
    std::vector<std::uint16_t> mIndices;
    std::vector<Rect> mScissors;
    std::vector<std::vector<Rect>> mSavedScissors; // per open render target
    std::vector<Size> mViewStack;
};

} // namespace engine
