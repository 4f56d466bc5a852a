/*
 * Keeps one process-wide table of GL entry points, filled through the supplied loader and read
 * through gl(). Its members start out null, so a load must succeed before GL is called. The error
 * reporter drains errors through the same table.
 */
#include "engine/render/gles/GlFunctions.h"

#include "engine/base/Log.h"

#include <string>

namespace engine {

namespace {
GlFunctions sFunctions;
unsigned long sErrorCount = 0;

void* lookUp(GlProcLoader loader, const char* symbol)
{
    void* address = loader(symbol);
    if (!address) {
        // Desktop GL 2.1 drivers may only offer framebuffer objects as an extension.
        std::string ext = std::string(symbol) + "EXT";
        address = loader(ext.c_str());
    }
    return address;
}
} // namespace

GlFunctions& gl()
{
    return sFunctions;
}

bool loadGlFunctions(GlProcLoader loader)
{
    // A local copy is filled first, so a failed load leaves the table in use untouched. The
    // remaining symbols are still tried, and each missing one is logged.
    GlFunctions loaded;
    bool complete = true;
#define HOPLARK_GL_LOAD(type, member, symbol)                                                                \
    loaded.member = reinterpret_cast<type>(lookUp(loader, symbol));                                          \
    if (!loaded.member) {                                                                                    \
        logError("GL: missing entry point %s", symbol);                                                      \
        complete = false;                                                                                    \
    }
    HOPLARK_GL_FUNCTIONS(HOPLARK_GL_LOAD)
#undef HOPLARK_GL_LOAD
    if (complete) sFunctions = loaded;
    return complete;
}

void reportGlErrors(const char* call, const char* file, int line)
{
    if (!sFunctions.getError) return;
    // GL can hold several error flags, and a lost context may report errors without end, so the
    // drain stops after eight.
    for (int i = 0; i < 8; ++i) {
        GLenum error = sFunctions.getError();
        if (error == GL_NO_ERROR) return;
        ++sErrorCount;
        // The macro text lacks the prefix: bindTexture(...) is printed as glBindTexture(...).
        logError("GL error 0x%04x after gl%c%s at %s:%d", error, call[0] - 'a' + 'A', call + 1, file, line);
    }
}

unsigned long glErrorCount()
{
    return sErrorCount;
}

} // namespace engine
