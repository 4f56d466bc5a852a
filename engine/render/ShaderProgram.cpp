/*
 * Ties a GPU program to the sources it was compiled from, so that the same object can be compiled
 * again under a new id. Construction lists the object in the ShaderCache and destruction removes
 * it, and uniform values are only stored here until the renderer reads them.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace engine {

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource)
{
    return createAutoreleasedWith<ShaderProgram>(&ShaderProgram::initWithSources, vertexSource,
                                                 fragmentSource);
}

bool ShaderProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource)
{
    // Stored before compiling, so rebuild() has the sources to work from now and after a lost
    // context.
    mVertexSource = vertexSource;
    mFragmentSource = fragmentSource;
    return rebuild();
}

ShaderProgram::ShaderProgram()
{
    ShaderCache::getInstance()->programCreated(this);
}

ShaderProgram::~ShaderProgram()
{
    ShaderCache::getInstance()->programDestroyed(this);
    if (mId) Director::getInstance()->getRenderer()->deleteProgram(mId);
}

bool ShaderProgram::rebuild()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (mId) renderer->deleteProgram(mId);
    std::string error;
    // The previous program is already deleted here, so a failed compile leaves the id at 0 and not
    // at the earlier program.
    mId = renderer->createProgram(mVertexSource, mFragmentSource, &error);
    if (!mId) logError("ShaderProgram: %s", error.c_str());
    return mId != 0;
}

void ShaderProgram::setUniformValues(const std::string& name, int count, const float* values)
{
    // A known name is overwritten in place, count included, so the list holds one entry per name.
    // The count must not exceed 4, the size of the values array.
    for (Uniform& u : mUniforms) {
        if (u.name == name) {
            u.count = count;
            for (int i = 0; i < count; ++i)
                u.values[i] = values[i];
            return;
        }
    }
    Uniform u{name, count, {0.f, 0.f, 0.f, 0.f}};
    for (int i = 0; i < count; ++i)
        u.values[i] = values[i];
    mUniforms.push_back(u);
}

void ShaderProgram::setUniform(const std::string& name, float x)
{
    setUniformValues(name, 1, &x);
}

void ShaderProgram::setUniform(const std::string& name, float x, float y)
{
    const float v[2] = {x, y};
    setUniformValues(name, 2, v);
}

void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w)
{
    const float v[4] = {x, y, z, w};
    setUniformValues(name, 4, v);
}

} // namespace engine
