#include "desktop/demo/GreyProgram.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace desktop {

const char* const kGreyFragmentSource = R"(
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

engine::ShaderProgram* createGreyProgram()
{
    return engine::ShaderProgram::createWithSources(engine::ShaderCache::positionTextureColorVertexSource(),
                                                    kGreyFragmentSource);
}

} // namespace desktop
