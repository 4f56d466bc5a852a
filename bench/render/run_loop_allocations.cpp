// Heap allocations of the runner's real frame loop: the GLES renderer in an offscreen window,
// the real spawner with everything it lays, the automatic player and a cow that cannot die.
// Every malloc, calloc, realloc and operator new of the main thread is counted when it comes
// from the game or the engine (this program's own code, or the C++ library working for it);
// the GL driver's and SDL's own allocations are left out. After a warm-up, prints the
// allocations per frame of the steady state and the places in the code that allocated most.
//
//   run_loop_allocations [frames] [seed] [caller depth]
#include "desktop/game/AutoRunner.h"
#include "desktop/game/RunWithCow.h"

#include "Classes/run/GameScene.h"
#include "desktop/GlWindow.h"
#include "desktop/SdlAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {

struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool holds(std::uintptr_t address) const { return address >= begin && address < end; }
};
CodeRange gProgram;    // this program: the game and the engine are linked in
CodeRange gCxxLibrary; // libstdc++, whose out-of-line members allocate for their callers

std::atomic<bool> gCounting{false};
std::size_t gAllocations = 0; // main thread only
thread_local bool tMainThread = false;
thread_local bool tInHook = false;

// Where the allocations came from: the first return address inside this program, or the one
// gCallerDepth calls further out (to see who called the allocating helper).
int gCallerDepth = 0;
constexpr int kPlaces = 64;
struct Place {
    std::uintptr_t address = 0;
    std::size_t count = 0;
};
Place gPlaces[kPlaces];

void notePlace()
{
    void* frames[16];
    const int depth = backtrace(frames, 16);
    int skip = gCallerDepth;
    for (int i = 1; i < depth; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        if (!gProgram.holds(address) || skip-- > 0) continue;
        for (Place& place : gPlaces) {
            if (place.address == address || place.address == 0) {
                place.address = address;
                ++place.count;
                return;
            }
        }
        return;
    }
}

// Counts an allocation asked for from `caller` when it is the game's or the engine's own.
inline void count(void* caller, bool fromOperatorNew)
{
    if (!gCounting.load(std::memory_order_relaxed) || !tMainThread || tInHook) return;
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    if (!gProgram.holds(address) && !(fromOperatorNew && gCxxLibrary.holds(address))) return;
    tInHook = true;
    ++gAllocations;
    notePlace();
    tInHook = false;
}

int findCode(dl_phdr_info* info, std::size_t, void*)
{
    CodeRange* range = nullptr;
    if (!gProgram.end && info->dlpi_name[0] == '\0')
        range = &gProgram;
    else if (std::strstr(info->dlpi_name, "libstdc++"))
        range = &gCxxLibrary;
    if (!range) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        if (!range->begin || begin < range->begin) range->begin = begin;
        range->end = std::max<std::uintptr_t>(range->end, begin + segment.p_memsz);
    }
    return 0;
}

} // namespace

extern "C" {
void* malloc(std::size_t size)
{
    count(__builtin_return_address(0), false);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size)
{
    count(__builtin_return_address(0), false);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size)
{
    count(__builtin_return_address(0), false);
    return __libc_realloc(p, size);
}
void free(void* p)
{
    __libc_free(p);
}
}

// The replaced global allocator pairs malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    count(__builtin_return_address(0), true);
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    count(__builtin_return_address(0), true);
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    __libc_free(p);
}
void operator delete[](void* p) noexcept
{
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    __libc_free(p);
}

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 600;

class LoopRun : public autorun::RunWithCow<LoopRun> {};

void printPlaces(const char* program)
{
    std::sort(std::begin(gPlaces), std::end(gPlaces),
              [](const Place& a, const Place& b) { return a.count > b.count; });
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&printPlaces), &self);
    const auto base = reinterpret_cast<std::uintptr_t>(self.dli_fbase);
    std::printf("where (addr2line -Cfpe %s ADDRESS):\n", program);
    for (const Place& place : gPlaces)
        if (place.count)
            std::printf("  %8zu  0x%zx\n", place.count, static_cast<std::size_t>(place.address - base - 1));
}

} // namespace

int main(int argc, char** argv)
{
    tMainThread = true;
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1800;
    const long seed = argc > 2 ? std::atol(argv[2]) : 2024;
    gCallerDepth = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    dl_iterate_phdr(findCode, nullptr);
    void* warm[2];
    backtrace(warm, 2); // loads the unwinder now, not while counting

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "run_loop_allocations: no video (%s)\n", SDL_GetError());
        return 1;
    }
#ifdef HOPLARK_BENCH_ASSETS
    engine::FileUtils::getInstance().setSearchPaths({HOPLARK_BENCH_ASSETS});
#endif
    engine::setLogSink([](const char*) {});
    desktop::GlWindow window;
    desktop::GlWindow::Options options;
    options.vsync = false;
    options.hidden = true;
    if (!window.open(options)) return 1;
    engine::GlesRenderer renderer;
    if (!renderer.initWithCurrentContext(desktop::GlWindow::procLoader(), window.isOpenGlEs())) return 1;
    int width = 0, height = 0;
    window.drawableSize(width, height);
    renderer.setDrawableSize(width, height);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // The program's own sound back end, on SDL's silent driver unless told otherwise.
    auto audio = std::make_unique<desktop::SdlAudioBackend>();
    if (audio->open())
        engine::AudioEngine::getInstance()->setBackend(std::move(audio));
    else
        engine::AudioEngine::getInstance()->setBackend(nullptr);
    srand48(seed);

    LoopRun* run = LoopRun::start();
    if (!run || !run->cow()) {
        std::fprintf(stderr, "run_loop_allocations: the run could not be built\n");
        return 1;
    }
    autorun::AutoPlayer<LoopRun> player;
    // As the host's loop: the director's frame drains the autorelease pool.
    auto frame = [&] {
        player.play(*run);
        director->mainLoop(kFrame);
        window.swap();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    int maxBodies = 0;
    gCounting = true;
    for (int i = 0; i < frames; ++i) {
        frame();
        maxBodies = std::max(maxBodies, run->bodies());
    }
    gCounting = false;
    std::printf("runner, GLES renderer: %d frames after %d of warm-up, up to %d bodies, %.0f m\n", frames,
                kWarmUpFrames, maxBodies, run->getTotalDistance() / 64.0);
    printPlaces(argv[0]);
    std::printf("allocations per frame by the game and the engine: %.3f (%zu in %d frames)\n",
                static_cast<double>(gAllocations) / frames, gAllocations, frames);

    director->reset();
    director->setRenderer(nullptr);
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    renderer.contextLost();
    window.close();
    SDL_Quit();
    engine::setLogSink(nullptr);
    return 0;
}
