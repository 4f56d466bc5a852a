// The `hoplark` program itself: it loads the game (libhoplark_program.so, beside it) and runs it.
//
// The game links some hundred shared libraries (SDL_mixer's codecs, curl's TLS stack ...). A
// program linked with them puts all of them in its global symbol scope, and every symbol the GL
// driver looks up when the window's context is made (the software driver's LLVM has tens of
// thousands) is first searched through that scope: tens of milliseconds of start-up. Loaded
// here with RTLD_LOCAL, the game's libraries stay out of the global scope, which holds this
// small program and the C library only.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kProgramLibrary = "libhoplark_program.so";
constexpr const char* kEntryPoint = "hoplark_program_main";

// The library's path: this program's folder (the link /proc/self/exe names the program).
bool programLibraryPath(char* path, std::size_t size)
{
    ssize_t length = readlink("/proc/self/exe", path, size - 1);
    if (length <= 0) return false;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash) return false;
    std::size_t folder = static_cast<std::size_t>(slash - path) + 1;
    if (folder + std::strlen(kProgramLibrary) + 1 > size) return false;
    std::strcpy(path + folder, kProgramLibrary);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    char path[4096];
    if (!programLibraryPath(path, sizeof path)) {
        std::fprintf(stderr, "hoplark: cannot tell where %s is\n", kProgramLibrary);
        return 1;
    }
    void* program = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (!program) {
        std::fprintf(stderr, "hoplark: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(program, kEntryPoint));
    if (!entry) {
        std::fprintf(stderr, "hoplark: %s has no %s\n", path, kEntryPoint);
        return 1;
    }
    // The library stays loaded until exit: its static objects are destroyed then.
    return entry(argc, argv);
}
