/*
 * Draws batched triangles and lines through GL and keeps tables that map the engine's handles to
 * GL names. A stack of surfaces, with the screen at the bottom, says where drawing goes; entering
 * one binds its framebuffer and rebuilds the projection. Submissions then pick a program, texture
 * and blending, and skip GL calls whose state is already set. That cache must match the context,
 * so code that changes GL state directly has to reset it. Losing the context empties the tables
 * without GL calls, and owners must create their objects again.
 */
#include "engine/render/gles/GlesRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles/GlCheck.h"
#include "engine/render/gles/GlShaderSource.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {
// These slots are bound before each program is linked, so all programs share the attribute
// pointers that createOwnObjects sets once per context.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;

// Two floats of position, four colour bytes and two floats of texture coordinate make 8 + 4 + 8 =
// 20 bytes without padding.
static_assert(sizeof(Vertex) == 20, "vertex layout must match the attribute pointers");

const char* glString(GLenum name)
{
    const GLubyte* value = GL_VALUE(getString(name));
    return value ? reinterpret_cast<const char*>(value) : "";
}

bool isPowerOfTwo(int n)
{
    // A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4.
    return n > 0 && (n & (n - 1)) == 0;
}

// Points of `view` onto clip space, column-major as GL takes it.
void orthographic(const Size& view, float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    // Each axis maps 0 to -1 and the view's size to 1: in a view 480 wide, x = 240 gives 240 * 2 /
    // 480 - 1 = 0. An empty view keeps the scale at 1 instead of dividing by zero.
    m[0] = view.width > 0.f ? 2.f / view.width : 1.f;
    m[5] = view.height > 0.f ? 2.f / view.height : 1.f;
    m[10] = -1.f;
    m[12] = -1.f;
    m[13] = -1.f;
    m[15] = 1.f;
}

// Returns 0 when the source does not compile, with the shader object already deleted and the
// driver's log, prefixed with the stage, in error if the caller passed one.
GLuint compileShader(GLenum type, const std::string& source, std::string* error)
{
    GLuint shader = GL_VALUE(createShader(type));
    const GLchar* text = source.c_str();
    GL_CALL(shaderSource(shader, 1, &text, nullptr));
    GL_CALL(compileShader(shader));
    GLint ok = GL_FALSE;
    GL_CALL(getShaderiv(shader, GL_COMPILE_STATUS, &ok));
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    GL_CALL(getShaderiv(shader, GL_INFO_LOG_LENGTH, &length));
    // The reported length includes the closing null and may be 0, so at least one byte is kept to
    // write into. Reading the text back through c_str() drops the padding.
    std::string message(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    GL_CALL(getShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, &message[0]));
    if (error) {
        *error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ");
        *error += message.c_str();
    }
    GL_CALL(deleteShader(shader));
    return 0;
}
} // namespace

GlesRenderer::~GlesRenderer()
{
    // Without a context the GL names are already gone and no entry point may be called. With one,
    // it has to be current on this thread while the renderer is destroyed.
    if (!mHasContext) return;
    for (auto& entry : mTargets)
        GL_CALL(deleteFramebuffers(1, &entry.second.framebuffer));
    for (auto& entry : mTextures)
        GL_CALL(deleteTextures(1, &entry.second.name));
    for (auto& entry : mPrograms)
        GL_CALL(deleteProgram(entry.second.name));
    if (mTexturedProgram.name) GL_CALL(deleteProgram(mTexturedProgram.name));
    if (mColorProgram.name) GL_CALL(deleteProgram(mColorProgram.name));
    if (mVertexBuffer) GL_CALL(deleteBuffers(1, &mVertexBuffer));
    if (mIndexBuffer) GL_CALL(deleteBuffers(1, &mIndexBuffer));
}

// ---------------------------------------------------------------- context

bool GlesRenderer::initWithCurrentContext(GlProcLoader loader, bool openGlEs)
{
    if (!loader || !loadGlFunctions(loader)) return false;
    mOpenGlEs = openGlEs;
    mDescription = std::string(glString(GL_VERSION)) + " (" + glString(GL_RENDERER) + ")";
    // An ES context reports a version such as "OpenGL ES 2.0", so the search below singles out ES
    // 2 and leaves ES 3 and desktop GL with full repeat support.
    const std::string version = glString(GL_VERSION);
    const std::string extensions = glString(GL_EXTENSIONS);
    // ES 2.0 only repeats power-of-two textures unless the driver says otherwise.
    mNpotRepeat = !(openGlEs && version.find("OpenGL ES 2.") != std::string::npos &&
                    extensions.find("GL_OES_texture_npot") == std::string::npos);
    GL_CALL(getIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize));
    // The screen is whatever framebuffer is bound at this moment, since some platforms do not use
    // 0 for it. The caller must therefore not have another one bound.
    GL_CALL(getIntegerv(GL_FRAMEBUFFER_BINDING, &mScreenFramebuffer));
    // The flag is raised only once the standard programs and buffers exist, because every drawing
    // method takes it as proof that they do.
    mHasContext = createOwnObjects();
    if (!mHasContext) return false;
    log("GlesRenderer: %s", mDescription.c_str());
    return true;
}

bool GlesRenderer::createOwnObjects()
{
    // Names cached from an earlier context mean nothing in this one, and program setup below
    // already writes to the cache.
    resetStateCache();
    std::string error;
    GLuint textured = compileProgram(ShaderCache::positionTextureColorVertexSource(),
                                     ShaderCache::positionTextureColorFragmentSource(), &error);
    GLuint colored = textured ? compileProgram(ShaderCache::positionColorVertexSource(),
                                               ShaderCache::positionColorFragmentSource(), &error)
                              : 0;
    if (!textured || !colored) {
        logError("GlesRenderer: the standard programs do not compile: %s", error.c_str());
        return false;
    }
    mTexturedProgram = makeProgramRecord(textured);
    mColorProgram = makeProgramRecord(colored);

    GL_CALL(genBuffers(1, &mVertexBuffer));
    GL_CALL(genBuffers(1, &mIndexBuffer));
    // Both buffers stay bound for the life of the context: uploads and indexed draws rely on it.
    // The array buffer has to be bound before the pointers below are set, since GL records the
    // current buffer with each pointer.
    GL_CALL(bindBuffer(GL_ARRAY_BUFFER, mVertexBuffer));
    GL_CALL(bindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer));
    GL_CALL(enableVertexAttribArray(kPositionAttribute));
    GL_CALL(enableVertexAttribArray(kColorAttribute));
    GL_CALL(enableVertexAttribArray(kTexCoordAttribute));
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    GL_CALL(vertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, position))));
    // Normalised bytes reach the shader as 0 to 1, so a channel of 255 arrives as 1.0.
    GL_CALL(vertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, color))));
    GL_CALL(vertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, texCoord))));

    GL_CALL(disable(GL_DEPTH_TEST));
    GL_CALL(disable(GL_CULL_FACE));
    GL_CALL(disable(GL_SCISSOR_TEST));
    GL_CALL(enable(GL_BLEND));
    GL_CALL(activeTexture(GL_TEXTURE0));
    GL_CALL(pixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CALL(pixelStorei(GL_PACK_ALIGNMENT, 1));

    // The screen is entry 0 of the stack. Other methods read the last entry without checking, so
    // the stack must not become empty from here on.
    Surface screen;
    screen.framebuffer = static_cast<GLuint>(mScreenFramebuffer);
    screen.fit = mScreenFit;
    screen.view = mScreenView;
    mSurfaces.assign(1, screen);
    return true;
}

// Drivers build the code of a program with its blending and texture state at the first draw
// that uses them (the software ones take milliseconds each). One pixel in the screen's corner
// with each standard program and blending, which the next frame clears, moves that work out
// of the frames that move.
void GlesRenderer::warmUpDrawStates()
{
    if (!mHasContext) return;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint texture = 0;
    GL_CALL(genTextures(1, &texture));
    GL_CALL(bindTexture(GL_TEXTURE_2D, texture));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CALL(texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white));

    // Clip space in a one-pixel viewport: the triangle covers the bottom-left pixel.
    const float identity[16] = {1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f,
                                0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};
    const Color4B colour(255, 255, 255, 255);
    // In clip space this triangle's long edge passes through (1, 1), so it covers the whole square
    // from -1 to 1 and with it the single pixel of the viewport.
    const Vertex corner[3] = {{Vec2(-1.f, -1.f), colour, Vec2(0.f, 0.f)},
                              {Vec2(3.f, -1.f), colour, Vec2(1.f, 0.f)},
                              {Vec2(-1.f, 3.f), colour, Vec2(0.f, 1.f)}};
    const std::uint16_t indices[3] = {0, 1, 2};
    uploadVertices(corner, 3);
    GL_CALL(bufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW));
    // The viewport stays this small afterwards; enterSurface sets the real one when the next frame
    // begins.
    GL_CALL(viewport(0, 0, 1, 1));
    for (const ProgramRecord* program : {&mTexturedProgram, &mColorProgram}) {
        GL_CALL(useProgram(program->name));
        if (program->mvpLocation >= 0) GL_CALL(uniformMatrix4fv(program->mvpLocation, 1, GL_FALSE, identity));
        if (program->textureLocation >= 0) GL_CALL(uniform1i(program->textureLocation, 0));
        for (const BlendFunc& blend : {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                       BlendFunc::ADDITIVE, BlendFunc::DISABLE}) {
            // Forgetting the known blending makes setBlend send its full state for each
            // combination, whatever the previous draw left behind.
            mBlendKnown = false;
            setBlend(blend);
            GL_CALL(drawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr));
        }
    }
    GL_CALL(bindTexture(GL_TEXTURE_2D, 0));
    GL_CALL(deleteTextures(1, &texture));
    GL_CALL(enable(GL_BLEND));
    // The programs, texture and identity matrix above were set behind the cache's back. The reset
    // also makes both programs take the real projection again at their next use.
    resetStateCache();
}

// Drops all records without deleting anything in GL, because the objects went away with their
// context. Handles given out before stay unknown from then on, so late delete calls for them do
// nothing.
void GlesRenderer::contextLost()
{
    mHasContext = false;
    flush(); // drops what was batched: submissions need a context
    mTextures.clear();
    mPrograms.clear();
    mTargets.clear();
    mTexturedProgram = ProgramRecord();
    mColorProgram = ProgramRecord();
    mVertexBuffer = 0;
    mIndexBuffer = 0;
    // Render targets that were open are gone too, which leaves only the screen. Their pending
    // onEndRenderTarget calls then find nothing to pop.
    mSurfaces.resize(1);
    mSurfaces[0].target = 0;
    resetStateCache();
}

bool GlesRenderer::contextRestored(GlProcLoader loader, bool openGlEs)
{
    // A context still marked as live is treated as lost first, so that no record of the old one
    // survives into the new one.
    if (mHasContext) contextLost();
    if (!initWithCurrentContext(loader, openGlEs)) return false;
    // The game goes on at once: every state it draws with is needed in the next frames.
    warmUpDrawStates();
    return true;
}

// Forgets what GL is believed to have bound. Raising the serial makes every program's stored
// projection count as outdated, so the matrix is sent again when the program is next used.
void GlesRenderer::resetStateCache()
{
    mBoundProgram = 0;
    mBoundTexture = 0;
    mBlendKnown = false;
    ++mProjectionSerial;
}

void GlesRenderer::setDrawableSize(int width, int height)
{
    mDrawableWidth = width;
    mDrawableHeight = height;
    mScreenFit = Letterbox::fit(mScreenView, width, height);
    // The stack is empty until a context or a frame has been set up; after that the screen entry
    // has to follow the new size as well.
    if (!mSurfaces.empty()) mSurfaces[0].fit = mScreenFit;
}

// ---------------------------------------------------------------- frames and surfaces

void GlesRenderer::onBeginFrame(const Size& viewInPoints, const Color4F& clearColor)
{
    mSplits = 0;
    mHasLastSubmitted = false;
    mScreenView = viewInPoints;
    mScreenFit = Letterbox::fit(viewInPoints, mDrawableWidth, mDrawableHeight);
    Surface screen;
    screen.framebuffer = static_cast<GLuint>(mScreenFramebuffer);
    screen.fit = mScreenFit;
    screen.view = viewInPoints;
    // This discards any surface still open from the last frame. It happens even without a context,
    // because onBeginRenderTarget copies from the last entry in that case too.
    mSurfaces.assign(1, screen);
    if (!mHasContext) return;
    enterSurface(screen);

    // A clear ignores the viewport but obeys the scissor, so a rectangle left on would limit it.
    GL_CALL(disable(GL_SCISSOR_TEST));
    // With a picture 1440 pixels wide on a 1920-pixel surface, the whole surface is first cleared
    // to black, then the scissor confines the clear colour to the 1440 pixels and the bars stay
    // black.
    bool barred = mScreenFit.width < mDrawableWidth || mScreenFit.height < mDrawableHeight;
    if (barred) {
        GL_CALL(clearColor(0.f, 0.f, 0.f, 1.f));
        GL_CALL(clear(GL_COLOR_BUFFER_BIT));
        GL_CALL(enable(GL_SCISSOR_TEST));
        GL_CALL(scissor(mScreenFit.x, mScreenFit.y, mScreenFit.width, mScreenFit.height));
    }
    GL_CALL(clearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a));
    GL_CALL(clear(GL_COLOR_BUFFER_BIT));
    if (barred) GL_CALL(disable(GL_SCISSOR_TEST));
}

void GlesRenderer::onEndFrame()
{
    mLastFrameSplits = mSplits;
}

// Makes a surface the one being drawn into. The projection is only computed here; useProgram sends
// it to each program that is used afterwards, because the serial has changed.
void GlesRenderer::enterSurface(const Surface& surface)
{
    GL_CALL(bindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer));
    GL_CALL(viewport(surface.fit.x, surface.fit.y, surface.fit.width, surface.fit.height));
    orthographic(surface.view, mProjection);
    ++mProjectionSerial;
}

// Pushes a surface in every case, even for an unknown target or a missing context, so that each
// begin can be paired with one onEndRenderTarget.
void GlesRenderer::onBeginRenderTarget(RenderTargetId target, const Size& viewInPoints,
                                       const Color4F* clearColor)
{
    mHasLastSubmitted = false;
    Surface surface;
    surface.target = target;
    surface.view = viewInPoints;
    auto it = mTargets.find(target);
    if (!mHasContext || it == mTargets.end()) {
        if (mHasContext)
            logWarning("GlesRenderer: drawing into an unknown render target %u is skipped", target);
        // Submissions into this surface are skipped. It borrows the framebuffer and fit of the
        // surface below, so returning to it from a nested target, or rebinding after
        // createRenderTarget, still binds something that exists.
        surface.discard = true;
        surface.framebuffer = mSurfaces.back().framebuffer;
        surface.fit = mSurfaces.back().fit;
        mSurfaces.push_back(surface);
        return;
    }
    const TargetRecord& record = it->second;
    surface.framebuffer = record.framebuffer;
    surface.fit.width = record.width;
    surface.fit.height = record.height;
    surface.fit.surfaceWidth = record.width;
    surface.fit.surfaceHeight = record.height;
    // The axes scale separately: a 512x256 target showing a view of 256x256 points gets 2 across
    // and 1 down. applyScissor needs both values.
    surface.fit.scale = viewInPoints.width > 0.f ? record.width / viewInPoints.width : 1.f;
    surface.scaleY = viewInPoints.height > 0.f ? record.height / viewInPoints.height : 1.f;
    mSurfaces.push_back(surface);
    enterSurface(surface);
    // A null colour keeps what the target already holds.
    if (clearColor) {
        GL_CALL(clearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a));
        GL_CALL(clear(GL_COLOR_BUFFER_BIT));
    }
}

void GlesRenderer::onEndRenderTarget()
{
    mHasLastSubmitted = false;
    // The screen entry is not popped, so an end without a matching begin is harmless to the stack.
    if (mSurfaces.size() <= 1) return;
    mSurfaces.pop_back();
    if (mHasContext) enterSurface(mSurfaces.back());
}

Size GlesRenderer::getSurfaceSizeInPixels() const
{
    // A target reports its own pixels, while the screen reports the whole drawable including any
    // bars. readPixels checks its rectangle against this size.
    if (mSurfaces.size() > 1) {
        const Letterbox& fit = mSurfaces.back().fit;
        return Size(static_cast<float>(fit.width), static_cast<float>(fit.height));
    }
    return Size(static_cast<float>(mDrawableWidth), static_cast<float>(mDrawableHeight));
}

void GlesRenderer::applyScissor(const Rect* worldRect)
{
    if (!mHasContext) return;
    if (!worldRect) {
        GL_CALL(disable(GL_SCISSOR_TEST));
        return;
    }
    const Surface& surface = mSurfaces.back();
    const Letterbox& fit = surface.fit;
    float scaleY = surface.scaleY > 0.f ? surface.scaleY : fit.scale;
    // Edges are rounded rather than sizes, so neighbouring rectangles meet without a gap. With an
    // offset of 10 and a scale of 1.5, 3 to 7 becomes 15 to 21, and a neighbour starting at 7 also
    // starts at 21.
    long left = std::lround(fit.x + worldRect->getMinX() * fit.scale);
    long right = std::lround(fit.x + worldRect->getMaxX() * fit.scale);
    long bottom = std::lround(fit.y + worldRect->getMinY() * scaleY);
    long top = std::lround(fit.y + worldRect->getMaxY() * scaleY);
    GL_CALL(enable(GL_SCISSOR_TEST));
    // GL rejects negative sizes, so an empty or inverted rectangle becomes size 0, which clips
    // everything.
    GL_CALL(scissor(static_cast<GLint>(left), static_cast<GLint>(bottom),
                    static_cast<GLsizei>(right > left ? right - left : 0),
                    static_cast<GLsizei>(top > bottom ? top - bottom : 0)));
}

// ---------------------------------------------------------------- drawing

void GlesRenderer::bindTexture(GLuint name)
{
    // The comparison holds only while texture bindings go through here or are followed by a cache
    // update.
    if (name == mBoundTexture) return;
    GL_CALL(bindTexture(GL_TEXTURE_2D, name));
    mBoundTexture = name;
}

// One/zero (opaque backgrounds) turns blending off: the same picture for less work per pixel.
void GlesRenderer::setBlend(const BlendFunc& blend)
{
    if (mBlendKnown && blend == mBlend) return;
    bool opaque = blend == BlendFunc::DISABLE;
    // The blend switch is touched only when going into or out of opaque drawing; from alpha to
    // additive, just the function changes. While blending is off the function is not sent, but
    // leaving that state always sends it.
    if (!mBlendKnown || opaque != (mBlend == BlendFunc::DISABLE)) {
        if (opaque)
            GL_CALL(disable(GL_BLEND));
        else
            GL_CALL(enable(GL_BLEND));
    }
    if (!opaque) GL_CALL(blendFunc(static_cast<GLenum>(blend.src), static_cast<GLenum>(blend.dst)));
    mBlend = blend;
    mBlendKnown = true;
}

// Makes a program current and brings its uniforms up to date. The order matters, because uniform
// calls act on the current program.
void GlesRenderer::useProgram(ProgramRecord& program, GLuint name, const ShaderProgram* custom)
{
    if (name != mBoundProgram) {
        GL_CALL(useProgram(name));
        mBoundProgram = name;
    }
    // GL stores uniforms per program, so each record remembers which projection it last received.
    // Switching between programs on the same surface does not send the matrix again.
    if (program.projectionSerial != mProjectionSerial) {
        if (program.mvpLocation >= 0)
            GL_CALL(uniformMatrix4fv(program.mvpLocation, 1, GL_FALSE, mProjection));
        program.projectionSerial = mProjectionSerial;
    }
    if (!custom) return;
    for (const ShaderProgram::Uniform& uniform : custom->getUniforms()) {
        UniformSlot* slot = nullptr;
        for (UniformSlot& s : program.uniforms) {
            if (s.name == uniform.name) {
                slot = &s;
                break;
            }
        }
        // Locations are looked up once per name and kept, including -1 for a uniform the program
        // does not use, so a missing name costs no further GL query.
        if (!slot) {
            program.uniforms.push_back(
                {uniform.name, GL_VALUE(getUniformLocation(name, uniform.name.c_str()))});
            slot = &program.uniforms.back();
        }
        if (slot->location < 0) continue;
        switch (uniform.count) {
        case 1:
            GL_CALL(uniform1fv(slot->location, 1, uniform.values));
            break;
        case 2:
            GL_CALL(uniform2fv(slot->location, 1, uniform.values));
            break;
        case 3:
            GL_CALL(uniform3fv(slot->location, 1, uniform.values));
            break;
        // Every count other than 1, 2 or 3 is sent as four floats.
        default:
            GL_CALL(uniform4fv(slot->location, 1, uniform.values));
            break;
        }
    }
}

// A custom program whose handle is not in the table, for example after a lost context, falls back
// to a standard one, chosen by whether the state has a texture.
GlesRenderer::ProgramRecord* GlesRenderer::programFor(const DrawState& state)
{
    if (state.program && state.program->getId()) {
        auto it = mPrograms.find(state.program->getId());
        if (it != mPrograms.end()) return &it->second;
    }
    return state.texture ? &mTexturedProgram : &mColorProgram;
}

void GlesRenderer::uploadVertices(const Vertex* vertices, std::size_t count)
{
    // Replacing the whole store lets the driver hand out new memory instead of waiting for earlier
    // draws that still read the old contents. The buffer name stays the same, so the attribute
    // pointers remain valid.
    GL_CALL(bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
                       GL_STREAM_DRAW));
}

void GlesRenderer::submitTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                                   const std::uint16_t* indices, std::size_t indexCount)
{
    // Counts neighbouring submissions with equal state, which one draw could have covered: states
    // A, A, B, A add one. Lines and surface changes clear the flag, so batches on either side of
    // them are not counted.
    if (mHasLastSubmitted && state == mLastSubmitted) ++mSplits;
    mLastSubmitted = state;
    mHasLastSubmitted = true;
    if (!mHasContext || mSurfaces.back().discard) return;
    GLuint textureName = 0;
    if (state.texture) {
        auto it = mTextures.find(state.texture->getId());
        if (it == mTextures.end()) return; // a texture of a lost context, or never uploaded
        textureName = it->second.name;
    }
    ProgramRecord* program = programFor(state);
    // The standard programs get no custom uniforms, even when they stand in for a custom program.
    const ShaderProgram* custom =
        program == &mTexturedProgram || program == &mColorProgram ? nullptr : state.program;
    useProgram(*program, program->name, custom);
    bindTexture(textureName);
    setBlend(state.blend);
    uploadVertices(vertices, vertexCount);
    GL_CALL(bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint16_t)),
                       indices, GL_STREAM_DRAW));
    // With an index buffer bound, the null pointer is an offset of 0 into it.
    GL_CALL(drawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr));
}

// Lines are drawn as thin quads so that every width works on every driver (many cap
// glLineWidth at one pixel).
void GlesRenderer::submitLines(const Vertex* vertices, std::size_t count, float widthInPoints,
                               const BlendFunc& blend)
{
    mHasLastSubmitted = false;
    if (!mHasContext || mSurfaces.back().discard) return;
    const float pixelsPerPoint = mSurfaces.back().fit.scale > 0.f ? mSurfaces.back().fit.scale : 1.f;
    // Lines are at least one pixel wide. At 2 pixels per point, a width of 0.25 points is half a
    // pixel, so it is raised to 0.5 points and half becomes 0.25.
    float half = 0.5f * (widthInPoints * pixelsPerPoint < 1.f ? 1.f / pixelsPerPoint : widthInPoints);
    mLineVertices.clear();
    // Vertices are taken in pairs, one line each; a last vertex without a partner is ignored.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[i + 1];
        Vec2 d = b.position - a.position;
        float length = d.length();
        // A line of no length has no direction, and the normal below would divide by zero.
        if (length <= 0.f) continue;
        // The normal is the direction turned by 90 degrees and scaled to half the width: for d =
        // (4, 0) and half = 0.5 it is (0, 0.5).
        Vec2 n(-d.y / length * half, d.x / length * half);
        // Copying whole vertices keeps each end's colour, so a line blends from one to the other.
        // The six positions form two triangles that share the edge from a - n to b + n.
        Vertex v[6] = {a, a, b, b, a, b};
        v[0].position = a.position + n;
        v[1].position = a.position - n;
        v[2].position = b.position + n;
        v[3].position = b.position + n;
        v[4].position = a.position - n;
        v[5].position = b.position - n;
        mLineVertices.insert(mLineVertices.end(), v, v + 6);
    }
    if (mLineVertices.empty()) return;
    useProgram(mColorProgram, mColorProgram.name, nullptr);
    setBlend(blend);
    uploadVertices(mLineVertices.data(), mLineVertices.size());
    GL_CALL(drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mLineVertices.size())));
}

// ---------------------------------------------------------------- textures

TextureId GlesRenderer::createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                                      const TextureParams& params)
{
    // Handle 0 means that no texture was made, here and for the size limit below.
    if (!mHasContext || width <= 0 || height <= 0) return 0;
    if (width > mMaxTextureSize || height > mMaxTextureSize) {
        logWarning("GlesRenderer: a %dx%d texture is larger than this GPU's %d", width, height,
                   mMaxTextureSize);
        return 0;
    }
    TextureRecord record;
    record.width = width;
    record.height = height;
    GL_CALL(genTextures(1, &record.name));
    bindTexture(record.name);
    // Null pixels reserve storage without defined contents, which suits textures that are drawn
    // into later.
    GL_CALL(texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels));
    // Textures, programs and render targets draw from one counter that contextLost does not
    // rewind, so an old handle does not come to name a newer object.
    TextureId handle = mNextHandle++;
    mTextures.emplace(handle, record);
    // The record has to be in the table first, as the call looks it up by handle. Without it the
    // texture would keep GL's default filter, which expects mipmaps, and sampling would give
    // black.
    setTextureParams(handle, params);
    return handle;
}

void GlesRenderer::setTextureParams(TextureId texture, const TextureParams& params)
{
    auto it = mTextures.find(texture);
    if (!mHasContext || it == mTextures.end()) return;
    const TextureRecord& record = it->second;
    GLint filter = params.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    bool repeat = params.wrap == TextureWrap::Repeat;
    // On a GPU with this limit a 256x100 texture is clamped, since repeating it would make it
    // incomplete; 256x128 may repeat.
    if (repeat && !mNpotRepeat && !(isPowerOfTwo(record.width) && isPowerOfTwo(record.height))) {
        logWarning("GlesRenderer: a %dx%d texture cannot repeat on this GPU; clamped", record.width,
                   record.height);
        repeat = false;
    }
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    bindTexture(record.name);
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
    GL_CALL(texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));
}

void GlesRenderer::deleteTexture(TextureId texture)
{
    auto it = mTextures.find(texture);
    if (it == mTextures.end()) return;
    if (mHasContext) {
        // GL unbinds a deleted texture and may give its name to a new one. A stale entry here
        // would make bindTexture skip the bind that the new texture needs.
        if (mBoundTexture == it->second.name) mBoundTexture = 0;
        GL_CALL(deleteTextures(1, &it->second.name));
    }
    mTextures.erase(texture);
}

// ---------------------------------------------------------------- programs

GLuint GlesRenderer::compileProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                    std::string* error)
{
    // Both stages are adapted to the kind of context before compiling. A failure at any step frees
    // what was made so far and returns 0.
    GLuint vertex = compileShader(GL_VERTEX_SHADER, adaptShaderSource(vertexSource, false, mOpenGlEs), error);
    if (!vertex) return 0;
    GLuint fragment =
        compileShader(GL_FRAGMENT_SHADER, adaptShaderSource(fragmentSource, true, mOpenGlEs), error);
    if (!fragment) {
        GL_CALL(deleteShader(vertex));
        return 0;
    }
    GLuint program = GL_VALUE(createProgram());
    GL_CALL(attachShader(program, vertex));
    GL_CALL(attachShader(program, fragment));
    // Attribute slots take effect only at linking, so they must be set before it. Names that a
    // shader does not use do no harm.
    GL_CALL(bindAttribLocation(program, kPositionAttribute, "a_position"));
    GL_CALL(bindAttribLocation(program, kColorAttribute, "a_color"));
    GL_CALL(bindAttribLocation(program, kTexCoordAttribute, "a_texCoord"));
    GL_CALL(linkProgram(program));
    // The linked program no longer needs these handles; GL frees the shaders themselves along with
    // the program they are attached to.
    GL_CALL(deleteShader(vertex));
    GL_CALL(deleteShader(fragment));
    GLint ok = GL_FALSE;
    GL_CALL(getProgramiv(program, GL_LINK_STATUS, &ok));
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    GL_CALL(getProgramiv(program, GL_INFO_LOG_LENGTH, &length));
    std::string message(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    GL_CALL(getProgramInfoLog(program, static_cast<GLsizei>(message.size()), nullptr, &message[0]));
    if (error) *error = std::string("link: ") + message.c_str();
    GL_CALL(deleteProgram(program));
    return 0;
}

GlesRenderer::ProgramRecord GlesRenderer::makeProgramRecord(GLuint name)
{
    ProgramRecord record;
    record.name = name;
    record.mvpLocation = GL_VALUE(getUniformLocation(name, "u_mvpMatrix"));
    record.textureLocation = GL_VALUE(getUniformLocation(name, "u_texture"));
    // Textures are always bound to unit 0, so the sampler is set once here. That needs the program
    // to be current, and the cache is told so.
    if (record.textureLocation >= 0) {
        GL_CALL(useProgram(name));
        mBoundProgram = name;
        GL_CALL(uniform1i(record.textureLocation, 0));
    }
    return record;
}

ProgramId GlesRenderer::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                      std::string* error)
{
    if (!mHasContext) {
        if (error) *error = "no graphics context";
        return 0;
    }
    GLuint name = compileProgram(vertexSource, fragmentSource, error);
    if (!name) return 0;
    ProgramId handle = mNextHandle++;
    mPrograms.emplace(handle, makeProgramRecord(name));
    return handle;
}

void GlesRenderer::deleteProgram(ProgramId program)
{
    auto it = mPrograms.find(program);
    if (it == mPrograms.end()) return;
    if (mHasContext) {
        // The name may be given to a later program, which must not be mistaken for the one already
        // in use.
        if (mBoundProgram == it->second.name) mBoundProgram = 0;
        GL_CALL(deleteProgram(it->second.name));
    }
    mPrograms.erase(it);
}

// ---------------------------------------------------------------- render targets

RenderTargetId GlesRenderer::createRenderTarget(TextureId colorTexture, int width, int height)
{
    auto texture = mTextures.find(colorTexture);
    if (!mHasContext || texture == mTextures.end()) return 0;
    TargetRecord record;
    record.texture = colorTexture;
    // A size of zero or less takes the texture's own.
    record.width = width > 0 ? width : texture->second.width;
    record.height = height > 0 ? height : texture->second.height;
    GL_CALL(genFramebuffers(1, &record.framebuffer));
    GL_CALL(bindFramebuffer(GL_FRAMEBUFFER, record.framebuffer));
    GL_CALL(
        framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->second.name, 0));
    GLenum status = GL_VALUE(checkFramebufferStatus(GL_FRAMEBUFFER));
    // A target can be created while a surface is being drawn into, so that surface's framebuffer
    // is bound again before the result is checked.
    GL_CALL(bindFramebuffer(GL_FRAMEBUFFER, mSurfaces.back().framebuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("GlesRenderer: a %dx%d render target is incomplete (0x%04x)", record.width, record.height,
                   status);
        GL_CALL(deleteFramebuffers(1, &record.framebuffer));
        return 0;
    }
    RenderTargetId handle = mNextHandle++;
    mTargets.emplace(handle, record);
    return handle;
}

void GlesRenderer::deleteRenderTarget(RenderTargetId target)
{
    auto it = mTargets.find(target);
    if (it == mTargets.end()) return;
    // Only the framebuffer goes; the colour texture keeps its own handle and has to be deleted
    // separately.
    if (mHasContext) GL_CALL(deleteFramebuffers(1, &it->second.framebuffer));
    mTargets.erase(it);
}

bool GlesRenderer::readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba)
{
    // Batched triangles must reach GL first, or the pixels would lack the latest drawing. This
    // happens even when the request is then refused, which leaves rgba unchanged.
    flush();
    if (!mHasContext || mSurfaces.back().discard || width <= 0 || height <= 0) return false;
    Size surface = getSurfaceSizeInPixels();
    if (x < 0 || y < 0 || x + width > static_cast<int>(surface.width) ||
        y + height > static_cast<int>(surface.height))
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    GL_CALL(readPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data()));
    rgba.resize(bottomUp.size());
    // GL counts y from the bottom and returns the lowest row first, while the result starts with
    // the top row. With a height of 3, row 0 is copied from row 2 and row 2 from row 0.
    for (int r = 0; r < height; ++r)
        std::memcpy(&rgba[static_cast<std::size_t>(r) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - r) * row], row);
    return true;
}

} // namespace engine
