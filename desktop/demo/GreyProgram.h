#pragma once

namespace engine {
class ShaderProgram;
}

namespace desktop {

// The standard vertex shader with a fragment shader that writes the texture's grey value,
// (r + g + b) / 3, keeping its alpha; the vertex colour is not applied. Autoreleased; null
// when it does not compile.
engine::ShaderProgram* createGreyProgram();
extern const char* const kGreyFragmentSource;

} // namespace desktop
