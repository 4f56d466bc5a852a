#pragma once

#include <GLES2/gl2.h>

namespace engine {

// The GL entry points the renderer uses, looked up at run time through the windowing layer
// (SDL_GL_GetProcAddress on the desktop). Loading them instead of linking a GL library lets
// the same code drive an OpenGL ES 2 context or a desktop GL 2.1 one.
#define HOPLARK_GL_FUNCTIONS(X)                                                                              \
    X(PFNGLACTIVETEXTUREPROC, activeTexture, "glActiveTexture")                                              \
    X(PFNGLATTACHSHADERPROC, attachShader, "glAttachShader")                                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, bindAttribLocation, "glBindAttribLocation")                               \
    X(PFNGLBINDBUFFERPROC, bindBuffer, "glBindBuffer")                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, bindFramebuffer, "glBindFramebuffer")                                        \
    X(PFNGLBINDTEXTUREPROC, bindTexture, "glBindTexture")                                                    \
    X(PFNGLBLENDFUNCPROC, blendFunc, "glBlendFunc")                                                          \
    X(PFNGLBUFFERDATAPROC, bufferData, "glBufferData")                                                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, checkFramebufferStatus, "glCheckFramebufferStatus")                   \
    X(PFNGLCLEARPROC, clear, "glClear")                                                                      \
    X(PFNGLCLEARCOLORPROC, clearColor, "glClearColor")                                                       \
    X(PFNGLCOMPILESHADERPROC, compileShader, "glCompileShader")                                              \
    X(PFNGLCREATEPROGRAMPROC, createProgram, "glCreateProgram")                                              \
    X(PFNGLCREATESHADERPROC, createShader, "glCreateShader")                                                 \
    X(PFNGLDELETEBUFFERSPROC, deleteBuffers, "glDeleteBuffers")                                              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, deleteFramebuffers, "glDeleteFramebuffers")                               \
    X(PFNGLDELETEPROGRAMPROC, deleteProgram, "glDeleteProgram")                                              \
    X(PFNGLDELETESHADERPROC, deleteShader, "glDeleteShader")                                                 \
    X(PFNGLDELETETEXTURESPROC, deleteTextures, "glDeleteTextures")                                           \
    X(PFNGLDISABLEPROC, disable, "glDisable")                                                                \
    X(PFNGLDRAWARRAYSPROC, drawArrays, "glDrawArrays")                                                       \
    X(PFNGLDRAWELEMENTSPROC, drawElements, "glDrawElements")                                                 \
    X(PFNGLENABLEPROC, enable, "glEnable")                                                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, enableVertexAttribArray, "glEnableVertexAttribArray")                \
    X(PFNGLFINISHPROC, finish, "glFinish")                                                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, framebufferTexture2D, "glFramebufferTexture2D")                         \
    X(PFNGLGENBUFFERSPROC, genBuffers, "glGenBuffers")                                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, genFramebuffers, "glGenFramebuffers")                                        \
    X(PFNGLGENTEXTURESPROC, genTextures, "glGenTextures")                                                    \
    X(PFNGLGETERRORPROC, getError, "glGetError")                                                             \
    X(PFNGLGETINTEGERVPROC, getIntegerv, "glGetIntegerv")                                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, getProgramInfoLog, "glGetProgramInfoLog")                                  \
    X(PFNGLGETPROGRAMIVPROC, getProgramiv, "glGetProgramiv")                                                 \
    X(PFNGLGETSHADERINFOLOGPROC, getShaderInfoLog, "glGetShaderInfoLog")                                     \
    X(PFNGLGETSHADERIVPROC, getShaderiv, "glGetShaderiv")                                                    \
    X(PFNGLGETSTRINGPROC, getString, "glGetString")                                                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, getUniformLocation, "glGetUniformLocation")                               \
    X(PFNGLLINKPROGRAMPROC, linkProgram, "glLinkProgram")                                                    \
    X(PFNGLPIXELSTOREIPROC, pixelStorei, "glPixelStorei")                                                    \
    X(PFNGLREADPIXELSPROC, readPixels, "glReadPixels")                                                       \
    X(PFNGLSCISSORPROC, scissor, "glScissor")                                                                \
    X(PFNGLSHADERSOURCEPROC, shaderSource, "glShaderSource")                                                 \
    X(PFNGLTEXIMAGE2DPROC, texImage2D, "glTexImage2D")                                                       \
    X(PFNGLTEXPARAMETERIPROC, texParameteri, "glTexParameteri")                                              \
    X(PFNGLUNIFORM1IPROC, uniform1i, "glUniform1i")                                                          \
    X(PFNGLUNIFORM1FVPROC, uniform1fv, "glUniform1fv")                                                       \
    X(PFNGLUNIFORM2FVPROC, uniform2fv, "glUniform2fv")                                                       \
    X(PFNGLUNIFORM3FVPROC, uniform3fv, "glUniform3fv")                                                       \
    X(PFNGLUNIFORM4FVPROC, uniform4fv, "glUniform4fv")                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, uniformMatrix4fv, "glUniformMatrix4fv")                                     \
    X(PFNGLUSEPROGRAMPROC, useProgram, "glUseProgram")                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, vertexAttribPointer, "glVertexAttribPointer")                            \
    X(PFNGLVIEWPORTPROC, viewport, "glViewport")

struct GlFunctions {
#define HOPLARK_GL_MEMBER(type, member, symbol) type member = nullptr;
    HOPLARK_GL_FUNCTIONS(HOPLARK_GL_MEMBER)
#undef HOPLARK_GL_MEMBER
};

// Looks a GL symbol up in the current context's library (e.g. SDL_GL_GetProcAddress).
using GlProcLoader = void* (*)(const char* symbol);

// The table for the context current on this thread. Only one context is drawn with at a time.
GlFunctions& gl();

// Fills the table; the framebuffer calls fall back to their "EXT" names on old desktop GL.
// False (and a log line naming the symbol) when an entry point is missing.
bool loadGlFunctions(GlProcLoader loader);

// Debug builds check glGetError after every call made through GL_CALL; each error is logged
// with the call and its place and counted here (tests read the count).
void reportGlErrors(const char* call, const char* file, int line);
unsigned long glErrorCount();

} // namespace engine
