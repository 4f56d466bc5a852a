/*
 * Keeps the GLSL text of the standard programs, builds those programs when they are first asked
 * for and stores them by name, and separately lists each live ShaderProgram. The named map owns
 * one reference per entry, while the live list holds bare pointers that the ShaderProgram
 * constructor and destructor add and remove. After a lost context the live list is walked instead
 * of the map, so programs that were never given a name are compiled again as well.
 */
#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"

#include <algorithm>

namespace engine {

namespace {
// v_color and v_texCoord must keep the same names and types in this shader and in the fragment
// shaders paired with it, or the program does not link.
const char* const kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The vertex colour scales all four channels, so it has to be premultiplied like the texels:
// opaque white times (0.5, 0.5, 0.5, 0.5) gives half-transparent white in premultiplied form.
const char* const kPositionTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The texture's grey value, (r + g + b) / 3, with its alpha; the vertex colour is not applied.
const char* const kPositionTextureGreyFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = (c.r + c.g + c.b) / 3.0;
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

const char* const kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
)";

const char* const kPositionColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";
} // namespace

ShaderCache* ShaderCache::getInstance()
{
    // Never destroyed: programs may outlive static destruction order.
    static ShaderCache* cache = new ShaderCache();
    return cache;
}

const char* ShaderCache::positionTextureColorVertexSource()
{
    return kPositionTextureColorVertex;
}
const char* ShaderCache::positionTextureColorFragmentSource()
{
    return kPositionTextureColorFragment;
}
const char* ShaderCache::positionTextureGreyFragmentSource()
{
    return kPositionTextureGreyFragment;
}
const char* ShaderCache::positionColorVertexSource()
{
    return kPositionColorVertex;
}
const char* ShaderCache::positionColorFragmentSource()
{
    return kPositionColorFragment;
}

ShaderProgram* ShaderCache::getProgram(const std::string& key)
{
    auto it = mPrograms.find(key);
    if (it != mPrograms.end()) return it->second;
    ShaderProgram* program = nullptr;
    if (key == kPositionTextureColor)
        program =
            ShaderProgram::createWithSources(kPositionTextureColorVertex, kPositionTextureColorFragment);
    else if (key == kPositionColor)
        program = ShaderProgram::createWithSources(kPositionColorVertex, kPositionColorFragment);
    // A null result is not stored, so the next request for a standard name tries to build it
    // again.
    if (program) addProgram(program, key);
    return program;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key)
{
    if (!program) return;
    // Retained before the earlier entry is released, so adding the program already held under this
    // key cannot drop its last reference.
    program->retain();
    auto it = mPrograms.find(key);
    if (it != mPrograms.end()) {
        it->second->release();
        it->second = program;
    } else {
        mPrograms.emplace(key, program);
    }
}

void ShaderCache::purge()
{
    // Emptied before the releases, so a destructor that reaches back into the cache does not meet
    // half-released entries.
    auto programs = std::move(mPrograms);
    mPrograms.clear();
    for (auto& entry : programs)
        entry.second->release();
}

int ShaderCache::reloadAllPrograms()
{
    int failed = 0;
    // Rebuilding never creates or destroys programs, so the list is stable while walking it.
    for (ShaderProgram* program : mLive) {
        // With the id at 0, rebuild() skips deleteProgram; the old number could by now name a new
        // program in the new context.
        program->forgetGpuObject();
        if (!program->rebuild()) ++failed;
    }
    if (failed) logError("ShaderCache: %d of %zu programs did not compile again", failed, mLive.size());
    return failed;
}

void ShaderCache::programCreated(ShaderProgram* program)
{
    mLive.push_back(program);
}

void ShaderCache::programDestroyed(ShaderProgram* program)
{
    auto it = std::find(mLive.begin(), mLive.end(), program);
    if (it != mLive.end()) mLive.erase(it);
}

} // namespace engine
