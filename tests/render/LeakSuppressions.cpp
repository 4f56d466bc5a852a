#include <dlfcn.h>

// Mesa's llvmpipe driver keeps allocations until the process ends; LeakSanitizer reads the
// suppressions for them from tests/render/lsan.supp (builds without it ignore this).
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" HOPLARK_LSAN_SUPPRESSIONS;
}

namespace {
// The GL libraries stay loaded to the end: when SDL unloads them between tests, their leaks can
// no longer be told apart by module name, and no suppression would match.
struct KeepGlLibrariesLoaded {
    KeepGlLibrariesLoaded()
    {
        const char* const libraries[] = {
            "libEGL.so.1",        "libEGL_mesa.so.0", "libGLESv2.so.2",
            "libGLdispatch.so.0", "libglapi.so.0",    "libOpenGL.so.0",
            "libGL.so.1",         "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* library : libraries)
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} gKeepGlLibrariesLoaded;
} // namespace
