#pragma once

#include "engine/render/gles/GlFunctions.h"

// GL_CALL(bindTexture(GL_TEXTURE_2D, name)) calls the loaded entry point; debug builds check
// glGetError right after it. GL_VALUE(...) does the same for calls that return a value.
// Release builds make the plain call and nothing else.
#ifdef NDEBUG
#define GL_CALL(call) (engine::gl().call)
#define GL_VALUE(call) (engine::gl().call)
#else
#define GL_CALL(call)                                                                                        \
    do {                                                                                                     \
        engine::gl().call;                                                                                   \
        engine::reportGlErrors(#call, __FILE__, __LINE__);                                                   \
    } while (0)
#define GL_VALUE(call) (engine::checkedGlValue(engine::gl().call, #call, __FILE__, __LINE__))

namespace engine {
template <class T> inline T checkedGlValue(T value, const char* call, const char* file, int line)
{
    reportGlErrors(call, file, line);
    return value;
}
} // namespace engine
#endif
