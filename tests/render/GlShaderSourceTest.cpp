/*
 * Checks how shader source is rewritten for the context that will compile it. The second argument
 * marks a fragment shader and the third an OpenGL ES context. The results are checked as plain
 * strings, so no GL context is needed.
 */
#include "engine/render/gles/GlShaderSource.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const char* const kFragment = "precision mediump float;\n"
                              "varying lowp vec4 v_color;\n"
                              "void main() { gl_FragColor = v_color; }\n";

TEST(GlShaderSourceTest, DesktopGlDropsPrecisionStatementsAndDefinesQualifiersAway)
{
    std::string desktop = adaptShaderSource(kFragment, true, false);
    // Searching backwards from position 0 can only match at the start, so this asks for a prefix.
    EXPECT_EQ(desktop.rfind("#version 120\n", 0), 0u);
    EXPECT_NE(desktop.find("#define lowp"), std::string::npos);
    EXPECT_EQ(desktop.find("precision mediump float;"), std::string::npos);
    EXPECT_NE(desktop.find("varying lowp vec4 v_color;"), std::string::npos);

    std::string withVersion = adaptShaderSource("#version 100\nvoid main() {}\n", false, false);
    EXPECT_EQ(withVersion.find("#version 100"), std::string::npos);
}

TEST(GlShaderSourceTest, EsKeepsTheSourceAndGivesFragmentShadersADefaultPrecision)
{
    EXPECT_EQ(adaptShaderSource(kFragment, true, true), kFragment);
    std::string bare = adaptShaderSource("void main() { gl_FragColor = vec4(1.0); }\n", true, true);
    EXPECT_EQ(bare.rfind("precision mediump float;\n", 0), 0u);
    std::string vertex = adaptShaderSource("void main() {}\n", false, true);
    EXPECT_EQ(vertex.find("precision"), std::string::npos);
    // GLSL wants the version line first, so the precision goes after it; its CRLF comes out as LF.
    std::string versioned = adaptShaderSource("#version 100\r\nvoid main() {}\r\n", true, true);
    EXPECT_EQ(versioned.rfind("#version 100\nprecision mediump float;\n", 0), 0u);
}

} // namespace
} // namespace engine
