#pragma once

#include "engine/render/BatchingRenderer.h"
#include "engine/render/gles/GlFunctions.h"
#include "engine/render/gles/Letterbox.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The OpenGL ES 2 back end (also runs on a desktop GL 2.1 context with the same shaders).
//
// GPU objects are handed out as handles that map to GL names. When the context is lost, every
// handle is dropped and later ones never reuse a dropped value, so a texture or program that
// still holds an old handle cannot delete or draw with an object of the new context.
//
// Its GL objects are deleted when it is destroyed, so its context must be current then; a
// renderer that outlives its context is told so first with contextLost().
class GlesRenderer : public BatchingRenderer {
public:
    GlesRenderer() = default;
    ~GlesRenderer() override;

    // Binds to the GL context current on this thread. `openGlEs` tells the shader dialect.
    bool initWithCurrentContext(GlProcLoader loader, bool openGlEs);
    // The size of the window's drawable in pixels; the view is fitted into it with bars.
    void setDrawableSize(int width, int height);
    const Letterbox& getScreenLetterbox() const { return mScreenFit; }
    bool isOpenGlEs() const { return mOpenGlEs; }
    const std::string& getGlDescription() const { return mDescription; }

    // The context is gone (or about to be destroyed): forget every GL object without a GL call.
    void contextLost();
    // A new context is current: rebuild the renderer's own objects. Textures and programs held
    // by the engine are reloaded by their owners (TextureCache, ShaderCache).
    bool contextRestored(GlProcLoader loader, bool openGlEs);
    bool hasContext() const { return mHasContext; }
    // Has the driver build the code of each standard program with each blending (see the
    // .cpp). Not needed for the first frame, which builds what it draws with: called once the
    // first frame is shown, and again by contextRestored.
    void warmUpDrawStates();

    // ---- Renderer
    TextureId createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                            const TextureParams& params) override;
    void setTextureParams(TextureId texture, const TextureParams& params) override;
    void deleteTexture(TextureId texture) override;
    ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                            std::string* error) override;
    void deleteProgram(ProgramId program) override;
    RenderTargetId createRenderTarget(TextureId colorTexture, int width, int height) override;
    void deleteRenderTarget(RenderTargetId target) override;
    // (x, y) is the bottom-left pixel of the area on the current surface; rows come top first.
    bool readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) override;
    Size getSurfaceSizeInPixels() const override;

    // Draw calls of the last frame that kept the previous call's texture, blend and program
    // (split by a clip change or a full batch): draw calls = state changes + these.
    std::size_t getLastFrameSplits() const { return mLastFrameSplits; }

    std::size_t liveTextureCount() const { return mTextures.size(); }
    std::size_t liveProgramCount() const { return mPrograms.size(); }
    std::size_t liveRenderTargetCount() const { return mTargets.size(); }

protected:
    void onBeginFrame(const Size& viewInPoints, const Color4F& clearColor) override;
    void onEndFrame() override;
    void submitTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                         const std::uint16_t* indices, std::size_t indexCount) override;
    void submitLines(const Vertex* vertices, std::size_t count, float widthInPoints,
                     const BlendFunc& blend) override;
    void applyScissor(const Rect* worldRect) override;
    void onBeginRenderTarget(RenderTargetId target, const Size& viewInPoints,
                             const Color4F* clearColor) override;
    void onEndRenderTarget() override;

private:
    struct TextureRecord {
        GLuint name = 0;
        int width = 0;
        int height = 0;
    };
    struct UniformSlot {
        std::string name;
        GLint location = -1;
    };
    struct ProgramRecord {
        GLuint name = 0;
        GLint mvpLocation = -1;
        GLint textureLocation = -1;
        unsigned int projectionSerial = 0;
        std::vector<UniformSlot> uniforms; // locations of the custom uniforms, looked up once
    };
    struct TargetRecord {
        GLuint framebuffer = 0;
        TextureId texture = 0;
        int width = 0;
        int height = 0;
    };
    // What draws go into: the screen or a render target, with the view mapped onto it.
    struct Surface {
        RenderTargetId target = 0;
        GLuint framebuffer = 0;
        Letterbox fit;      // the viewport; fit.scale is pixels per point across
        float scaleY = 0.f; // pixels per point up, when it differs (render targets)
        Size view;
        bool discard = false; // an unknown target: draws are dropped
    };

    bool createOwnObjects();
    GLuint compileProgram(const std::string& vertexSource, const std::string& fragmentSource,
                          std::string* error);
    ProgramRecord makeProgramRecord(GLuint name);
    ProgramRecord* programFor(const DrawState& state);
    void useProgram(ProgramRecord& program, GLuint name, const ShaderProgram* custom);
    void bindTexture(GLuint name);
    void setBlend(const BlendFunc& blend);
    void uploadVertices(const Vertex* vertices, std::size_t count);
    void enterSurface(const Surface& surface);
    void resetStateCache();

    bool mHasContext = false;
    bool mOpenGlEs = true;
    bool mNpotRepeat = true;
    GLint mMaxTextureSize = 2048;
    GLint mScreenFramebuffer = 0;
    std::string mDescription;

    std::unordered_map<TextureId, TextureRecord> mTextures;
    std::unordered_map<ProgramId, ProgramRecord> mPrograms;
    std::unordered_map<RenderTargetId, TargetRecord> mTargets;
    std::uint32_t mNextHandle = 1;

    ProgramRecord mTexturedProgram;
    ProgramRecord mColorProgram;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;

    int mDrawableWidth = 0;
    int mDrawableHeight = 0;
    Letterbox mScreenFit;
    Size mScreenView;
    std::vector<Surface> mSurfaces; // [0] is the screen
    unsigned int mProjectionSerial = 1;
    float mProjection[16] = {};

    // Cached GL state, to skip redundant calls.
    GLuint mBoundProgram = 0;
    GLuint mBoundTexture = 0;
    BlendFunc mBlend;
    bool mBlendKnown = false;

    std::vector<Vertex> mLineVertices;

    DrawState mLastSubmitted;
    bool mHasLastSubmitted = false;
    std::size_t mSplits = 0;
    std::size_t mLastFrameSplits = 0;
};

} // namespace engine
