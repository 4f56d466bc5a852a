#pragma once

#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class ShaderProgram;
class Texture2D;

// What one submission draws with. A null texture draws untextured (vertex colours only);
// a null program picks the standard program for the texture's presence.
struct DrawState {
    const Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    ShaderProgram* program = nullptr;

    bool operator==(const DrawState& o) const
    {
        return texture == o.texture && blend == o.blend && program == o.program;
    }
    bool operator!=(const DrawState& o) const { return !(*this == o); }
};

// Counts of the last finished frame (and of the frame in progress).
struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    std::size_t triangles = 0;
    std::size_t lineSegments = 0;
    std::size_t textureSwitches = 0;
    std::size_t stateChanges = 0;
};

// The drawing back end. Nodes submit geometry in world coordinates (points, y up, origin at the
// bottom left of the design view); the renderer batches consecutive submissions that share a
// DrawState into one draw call and maps points to pixels.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The frame's view, in points (the design view) and the surface in pixels.
    virtual void beginFrame(const Size& viewInPoints, const Color4F& clearColor) = 0;
    virtual void endFrame() = 0;

    virtual void drawQuads(const DrawState& state, const Quad* quads, std::size_t count) = 0;
    // A list of triangles (3 vertices each).
    virtual void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t count) = 0;
    // A list of segments (2 vertices each), untextured.
    virtual void drawLines(const Vertex* vertices, std::size_t count, float widthInPoints, const BlendFunc& blend) = 0;

    // Clips drawing to a rectangle in world points; nested rectangles intersect.
    virtual void pushScissor(const Rect& worldRect) = 0;
    virtual void popScissor() = 0;

    // ---- GPU objects
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                                    const TextureParams& params) = 0;
    virtual void setTextureParams(TextureId texture, const TextureParams& params) = 0;
    virtual void deleteTexture(TextureId texture) = 0;
    // Compiles and links a program with the attributes "a_position", "a_color", "a_texCoord";
    // 0 and a message on failure.
    virtual ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                    std::string* error) = 0;
    virtual void deleteProgram(ProgramId program) = 0;

    // Offscreen targets: a texture of width x height pixels that draws can go into.
    virtual RenderTargetId createRenderTarget(TextureId colorTexture, int width, int height) = 0;
    virtual void deleteRenderTarget(RenderTargetId target) = 0;
    // Draws until endRenderTarget go into the target; viewInPoints maps onto its pixels.
    virtual void beginRenderTarget(RenderTargetId target, const Size& viewInPoints, const Color4F* clearColor) = 0;
    virtual void endRenderTarget() = 0;
    // Reads the current target (or the screen) back as RGBA rows, top row first.
    virtual bool readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) = 0;

    // Pixel size of the drawing surface (the screen or the current render target).
    virtual Size getSurfaceSizeInPixels() const = 0;

    const RenderStats& getLastFrameStats() const { return mLastFrameStats; }
    const RenderStats& getCurrentStats() const { return mStats; }

protected:
    RenderStats mStats;
    RenderStats mLastFrameStats;
};

} // namespace engine
