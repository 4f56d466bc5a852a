/*
 * Stands in for a GPU back end by keeping books: ids for textures and render targets, a count of
 * programs, the current surface size and the clip rectangle. The batching base class calls the
 * on... hooks and applyScissor, and the getters report what those calls left behind.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

TextureId NullRenderer::createTexture(int width, int height, const std::uint8_t*, const TextureParams&)
{
    TextureId id = mNextId++;
    mTextures[id] = TextureInfo{width, height};
    return id;
}

void NullRenderer::setTextureParams(TextureId, const TextureParams&) {}

void NullRenderer::deleteTexture(TextureId texture) { mTextures.erase(texture); }

ProgramId NullRenderer::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                      std::string* error)
{
    if (vertexSource.empty() || fragmentSource.empty()) {
        if (error) *error = "empty shader source";
        return 0;
    }
    ++mPrograms;
    return mNextId++;
}

void NullRenderer::deleteProgram(ProgramId program)
{
    // Programs are counted, not tracked by id, so any nonzero id lowers the count. The check
    // against 0 keeps the unsigned counter from wrapping.
    if (program && mPrograms > 0) --mPrograms;
}

RenderTargetId NullRenderer::createRenderTarget(TextureId colorTexture, int, int)
{
    // A target needs a texture that exists; 0 reports failure, as in createProgram.
    if (!mTextures.count(colorTexture)) return 0;
    RenderTargetId id = mNextId++;
    mTargets[id] = colorTexture;
    return id;
}

void NullRenderer::deleteRenderTarget(RenderTargetId target) { mTargets.erase(target); }

bool NullRenderer::readPixels(int, int, int width, int height, std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0) return false;
    // Nothing was drawn, so every pixel reads back as zero; a 2x3 request yields 24 bytes.
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return true;
}

void NullRenderer::onBeginFrame(const Size& viewInPoints, const Color4F&)
{
    mSurface = viewInPoints;
    mSurfaceStack.clear();
    mHasScissor = false;
}

void NullRenderer::applyScissor(const Rect* worldRect)
{
    mHasScissor = worldRect != nullptr;
    if (worldRect) mScissor = *worldRect;
}

void NullRenderer::onBeginRenderTarget(RenderTargetId target, const Size&, const Color4F*)
{
    // Saved even when the target is unknown, so that each onEndRenderTarget has its own entry to
    // restore.
    mSurfaceStack.push_back(mSurface);
    auto it = mTargets.find(target);
    if (it != mTargets.end()) {
        const TextureInfo& info = mTextures[it->second];
        mSurface = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    }
}

void NullRenderer::onEndRenderTarget()
{
    if (mSurfaceStack.empty()) return;
    mSurface = mSurfaceStack.back();
    mSurfaceStack.pop_back();
}

} // namespace engine
