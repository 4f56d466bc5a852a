#pragma once

#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

#include <string>
#include <vector>

namespace engine {

// A vertex + fragment program with the standard attributes "a_position", "a_color" and
// "a_texCoord", plus named float uniforms the renderer applies when it binds the program.
// The sources are kept so the program can be rebuilt after the graphics context is lost;
// every live program is listed in the ShaderCache for that.
class ShaderProgram : public Ref {
public:
    ShaderProgram();
    static ShaderProgram* createWithSources(const std::string& vertexSource,
                                            const std::string& fragmentSource);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram() override;

    ProgramId getId() const { return mId; }
    const std::string& getVertexSource() const { return mVertexSource; }
    const std::string& getFragmentSource() const { return mFragmentSource; }
    // Compiles again on the current renderer (after a lost context), replacing the old
    // GPU program.
    bool rebuild();
    // After the graphics context was lost: the old GPU name is gone, do not delete it.
    void forgetGpuObject() { mId = 0; }

    struct Uniform {
        std::string name;
        int count; // 1..4 floats
        float values[4];
    };
    void setUniform(const std::string& name, float x);
    void setUniform(const std::string& name, float x, float y);
    void setUniform(const std::string& name, float x, float y, float z, float w);
    const std::vector<Uniform>& getUniforms() const { return mUniforms; }

private:
    void setUniformValues(const std::string& name, int count, const float* values);

    std::string mVertexSource;
    std::string mFragmentSource;
    ProgramId mId = 0;
    std::vector<Uniform> mUniforms;
};

} // namespace engine
