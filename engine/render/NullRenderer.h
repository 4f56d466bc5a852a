/*
 * Declares a renderer without a GPU whose results can be inspected through getters. Batching and
 * statistics come from the base class, while the submit hooks here are empty, so geometry is
 * dropped once it has been counted. Textures, programs and render targets exist only as table
 * entries or counts, which lets a caller see whether they were released.
 */
#pragma once

#include "engine/render/BatchingRenderer.h"

#include <unordered_map>

namespace engine {

// Draws nothing; counts what would be drawn and remembers the GPU objects it handed out.
// Every logic test runs on it: no GPU, no window.
class NullRenderer : public BatchingRenderer {
public:
    TextureId createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                            const TextureParams& params) override;
    void setTextureParams(TextureId texture, const TextureParams& params) override;
    void deleteTexture(TextureId texture) override;
    ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                            std::string* error) override;
    void deleteProgram(ProgramId program) override;
    RenderTargetId createRenderTarget(TextureId colorTexture, int width, int height) override;
    void deleteRenderTarget(RenderTargetId target) override;
    bool readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) override;
    // The view size given to beginFrame, or the texture's size while a known render target is
    // open.
    Size getSurfaceSizeInPixels() const override { return mSurface; }

    std::size_t liveTextureCount() const { return mTextures.size(); }
    std::size_t liveProgramCount() const { return mPrograms; }
    // The scissor rectangle in force (null when clipping is off), for tests.
    const Rect* currentScissor() const { return mHasScissor ? &mScissor : nullptr; }

protected:
    void onBeginFrame(const Size& viewInPoints, const Color4F& clearColor) override;
    void onEndFrame() override {}
    void submitTriangles(const DrawState&, const Vertex*, std::size_t, const std::uint16_t*, std::size_t) override {}
    void submitLines(const Vertex*, std::size_t, float, const BlendFunc&) override {}
    void applyScissor(const Rect* worldRect) override;
    void onBeginRenderTarget(RenderTargetId target, const Size& viewInPoints, const Color4F* clearColor) override;
    void onEndRenderTarget() override;

private:
    struct TextureInfo {
        int width;
        int height;
    };
    std::unordered_map<TextureId, TextureInfo> mTextures;
    // Maps each target to its colour texture, whose size becomes the surface size while the target
    // is open.
    std::unordered_map<RenderTargetId, TextureId> mTargets;
    // Surface sizes of the enclosing targets, innermost last.
    std::vector<Size> mSurfaceStack;
    std::size_t mPrograms = 0;
    // Shared by textures, programs and targets. It starts at 1 because 0 means failure.
    std::uint32_t mNextId = 1;
    Size mSurface;
    // Meaningful only while mHasScissor is true; switching clipping off leaves the old rectangle
    // here.
    Rect mScissor;
    bool mHasScissor = false;
};

} // namespace engine
