#pragma once

#include <string>

namespace engine {

// Programs are written in GLSL ES 1.00. On a desktop GL 2.1 context the same source compiles
// as GLSL 1.20 once precision statements are dropped and the precision qualifiers defined away;
// on ES a fragment shader without a default float precision gets "mediump".
std::string adaptShaderSource(const std::string& source, bool fragment, bool openGlEs);

} // namespace engine
