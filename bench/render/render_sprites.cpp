// Frame times of the engine (scene graph and GlesRenderer on OpenGL ES 2) and of SDL2's own
// SDL_Renderer at the same sprite counts (500, 2,000 and 8,000), side by side in one run,
// drawing the same moving, turning sprites from the same atlas into same-sized windows. The
// last line gives the engine's frame time over SDL_Renderer's at every count and size.
//
//   render_sprites [--assets DIR] [--atlas TexturesItems] [--side PX] [--window] [--sdl-driver opengles2]
//
// Each run measures 32 px and 8 px sprites (or the one size --side gives).
//
// Runs offscreen (Mesa llvmpipe without a display) unless --window is given. Every frame ends
// with a one-pixel read-back and glFinish so that the GPU's whole work is counted, then a swap.

#include "desktop/GlWindow.h"
#include "engine/base/PlistReader.h"
#include "engine/base/Value.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles/GlCheck.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCounts[] = {500, 2000, 8000};

double now()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

// CPU time of the whole process, llvmpipe's threads included: on a busy machine the wall clock
// mostly measures the wait for a core, while this is the work done.
double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTime {
    double wall = 0.0;
    double cpu = 0.0;
};

struct FrameInfo {
    std::string name;
    SDL_Rect source;   // pixels in the atlas
    float longestSide; // pixels; each sprite is scaled so that this becomes the run's size
};

// Where sprite i is at frame f: a drift across the window and a turn, the same for both.
struct Placement {
    float x, y, degrees;
};
Placement place(int i, int frame)
{
    float t = frame / 60.f;
    float baseX = static_cast<float>((i * 7919) % kWidth);
    float baseY = static_cast<float>((i * 104729) % kHeight);
    float x = std::fmod(baseX + t * (40.f + i % 50), static_cast<float>(kWidth));
    float y = baseY + 20.f * std::sin(t * 2.f + i);
    return {x, y, std::fmod(t * 90.f + i * 13.f, 360.f)};
}

// One side of the comparison: make N sprites, then draw frames of them.
struct Side {
    const char* name;
    std::function<void(int)> setCount;
    std::function<void(int)> drawFrame; // frame number
    std::function<std::size_t()> drawCalls;
};

// Frame times of both sides at their sprite counts, measured in alternating batches so that a
// busy moment of the machine (llvmpipe shares the CPU) falls on both alike; each side's time
// is the median of its batch means, on the wall clock and in CPU time.
void frameTimes(Side* sides[2], const int counts[2], FrameTime times[2])
{
    constexpr int kBatches = 7;
    constexpr int kFramesPerBatch = 8;
    std::vector<double> batches[2], cpuBatches[2];
    for (int s = 0; s < 2; ++s) {
        sides[s]->setCount(counts[s]);
        for (int f = 0; f < 3; ++f)
            sides[s]->drawFrame(f); // warm up
    }
    for (int b = 0; b < kBatches; ++b) {
        for (int s = 0; s < 2; ++s) {
            const double start = now();
            const double cpuStart = cpuNow();
            for (int f = 0; f < kFramesPerBatch; ++f)
                sides[s]->drawFrame(3 + b * kFramesPerBatch + f);
            batches[s].push_back((now() - start) / kFramesPerBatch);
            cpuBatches[s].push_back((cpuNow() - cpuStart) / kFramesPerBatch);
        }
    }
    for (int s = 0; s < 2; ++s) {
        std::sort(batches[s].begin(), batches[s].end());
        std::sort(cpuBatches[s].begin(), cpuBatches[s].end());
        times[s].wall = batches[s][kBatches / 2];
        times[s].cpu = cpuBatches[s][kBatches / 2];
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets;
#ifdef HOPLARK_BENCH_ASSETS
    assets = HOPLARK_BENCH_ASSETS;
#endif
    std::string atlas = "TexturesItems";
    std::string sdlDriver = "opengles2";
    bool window = false;
    std::vector<float> spriteSides = {32.f, 8.f};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (arg == "--atlas" && i + 1 < argc)
            atlas = argv[++i];
        else if (arg == "--sdl-driver" && i + 1 < argc)
            sdlDriver = argv[++i];
        else if (arg == "--side" && i + 1 < argc)
            spriteSides = {static_cast<float>(std::atof(argv[++i]))};
        else if (arg == "--window")
            window = true;
        else {
            std::fprintf(stderr, "usage: render_sprites [--assets DIR] [--atlas NAME] [--sdl-driver NAME] "
                                 "[--side PX] [--window]\n");
            return 2;
        }
    }
    if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "render_sprites: no video (%s)\n", SDL_GetError());
        return 1;
    }
    engine::FileUtils::getInstance().setSearchPaths({assets});

    // ---- the engine's side
    desktop::GlWindow ours;
    desktop::GlWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.hidden = !window;
    options.title = "engine";
    if (!ours.open(options)) return 1;
    SDL_GLContext oursContext = SDL_GL_GetCurrentContext();
    using FinishFunction = void (*)();
    auto glFinishNow = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
    if (!glFinishNow) {
        std::fprintf(stderr, "render_sprites: no glFinish\n");
        return 1;
    }
    engine::GlesRenderer renderer;
    if (!renderer.initWithCurrentContext(desktop::GlWindow::procLoader(), ours.isOpenGlEs())) return 1;
    renderer.setDrawableSize(kWidth, kHeight);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    director->setWinSize(engine::Size(kWidth, kHeight));

    const std::string plist = atlas + ".plist";
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) {
        std::fprintf(stderr, "render_sprites: no atlas %s in %s\n", plist.c_str(), assets.c_str());
        return 1;
    }
    engine::Value root;
    engine::readPlistFromFile(engine::FileUtils::getInstance().fullPathForFilename(plist), root);
    std::vector<FrameInfo> frames;
    engine::Texture2D* atlasTexture = nullptr;
    for (const auto& entry : root.asValueMap().at("frames").asValueMap()) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(entry.first);
        if (!frame || frame->isRotated()) continue; // SDL has no rotated atlas frames: leave them out of both
        const engine::Rect& r = frame->getRectInPixels();
        float side = std::max(r.size.width, r.size.height);
        frames.push_back({entry.first,
                          {static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                           static_cast<int>(r.size.width), static_cast<int>(r.size.height)},
                          std::max(1.f, side)});
        atlasTexture = frame->getTexture();
    }
    if (frames.empty() || !atlasTexture) return 1;

    float spriteSide = 32.f;
    engine::Scene* scene = engine::Scene::create();
    scene->retain();
    director->runWithScene(scene);
    std::vector<engine::Sprite*> sprites;
    Side engineSide{"engine (GlesRenderer)", nullptr, nullptr, nullptr};
    engineSide.setCount = [&](int count) {
        while (static_cast<int>(sprites.size()) > count) {
            sprites.back()->removeFromParentAndCleanup(true);
            sprites.pop_back();
        }
        while (static_cast<int>(sprites.size()) < count) {
            const FrameInfo& info = frames[sprites.size() % frames.size()];
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(info.name);
            sprite->setScale(spriteSide / info.longestSide);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
    };
    engineSide.drawFrame = [&](int frame) {
        SDL_GL_MakeCurrent(ours.sdlWindow(), oursContext);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Placement p = place(static_cast<int>(i), frame);
            sprites[i]->setPosition(p.x, p.y);
            sprites[i]->setRotation(p.degrees);
        }
        director->mainLoop(1.f / 60.f);
        unsigned char pixel[4];
        GL_CALL(readPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel));
        glFinishNow();
        ours.swap();
    };
    engineSide.drawCalls = [&] { return renderer.getLastFrameStats().drawCalls; };

    // ---- SDL_Renderer's side: the same atlas pixels in an SDL texture, premultiplied blending,
    // bilinear filtering.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, sdlDriver.c_str());
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* sdlWindow = SDL_CreateWindow("SDL_Renderer", 0, 0, kWidth, kHeight,
                                             window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "render_sprites: no SDL_Renderer (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo sdlInfo;
    SDL_GetRendererInfo(sdl, &sdlInfo);
    engine::Image atlasImage;
    std::string atlasFile = atlasTexture->getSourcePath();
    if (!atlasImage.initWithImageFile(atlasFile, engine::ImageLimits::assets())) {
        std::fprintf(stderr, "render_sprites: cannot decode %s\n", atlasFile.c_str());
        return 1;
    }
    SDL_Texture* sdlAtlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                              atlasImage.getWidth(), atlasImage.getHeight());
    SDL_UpdateTexture(sdlAtlas, nullptr, atlasImage.getData(), atlasImage.getWidth() * 4);
    // The engine samples its atlases bilinearly; SDL_Renderer's default is the nearest texel,
    // which costs the software rasterizer a fifth less per pixel at 32 px.
    SDL_SetTextureScaleMode(sdlAtlas, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(
        sdlAtlas, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    int sdlCount = 0;
    Side sdlSide{"SDL_Renderer", nullptr, nullptr, nullptr};
    sdlSide.setCount = [&](int count) { sdlCount = count; };
    sdlSide.drawFrame = [&](int frame) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < sdlCount; ++i) {
            const FrameInfo& info = frames[static_cast<std::size_t>(i) % frames.size()];
            Placement p = place(i, frame);
            SDL_FRect dst;
            float scale = spriteSide / info.longestSide;
            dst.w = info.source.w * scale;
            dst.h = info.source.h * scale;
            dst.x = p.x - dst.w / 2.f;
            dst.y = (kHeight - p.y) - dst.h / 2.f; // SDL measures y from the top
            SDL_RenderCopyExF(sdl, sdlAtlas, &info.source, &dst, p.degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_Rect one{0, 0, 1, 1};
        unsigned char pixel[4];
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        glFinishNow(); // SDL_Renderer's context is the current one here
        SDL_RenderPresent(sdl);
    };
    sdlSide.drawCalls = [] { return std::size_t(0); };

    std::printf("frame times of %s sprites (%zu frames), %dx%d\n", atlas.c_str(), frames.size(), kWidth,
                kHeight);
    std::printf("engine: %s; SDL_Renderer: %s\n", renderer.getGlDescription().c_str(), sdlInfo.name);
    // Large sprites make llvmpipe's pixel work the limit; small ones the cost of submitting them.
    std::string ratios = "engine / SDL_Renderer frame time (wall, cpu):";
    for (float side : spriteSides) {
        spriteSide = side;
        engineSide.setCount(0);
        std::printf("%.0f px sprites\n", side);
        ratios += " " + std::to_string(static_cast<int>(side)) + " px";
        for (int count : kCounts) {
            Side* sides[2] = {&engineSide, &sdlSide};
            const int counts[2] = {count, count};
            FrameTime times[2];
            frameTimes(sides, counts, times);
            const double wallRatio = times[1].wall > 0.0 ? times[0].wall / times[1].wall : 0.0;
            const double cpuRatio = times[1].cpu > 0.0 ? times[0].cpu / times[1].cpu : 0.0;
            std::printf(
                "  %5d sprites: engine %.2f ms (cpu %.2f ms, %zu draw calls), SDL_Renderer %.2f ms (cpu "
                "%.2f ms), ratio %.2f (cpu %.2f)\n",
                count, times[0].wall * 1000.0, times[0].cpu * 1000.0, engineSide.drawCalls(),
                times[1].wall * 1000.0, times[1].cpu * 1000.0, wallRatio, cpuRatio);
            char part[48];
            std::snprintf(part, sizeof part, " %d:%.2f,%.2f", count, wallRatio, cpuRatio);
            ratios += part;
            std::fflush(stdout);
        }
        ratios += ";";
    }
    std::printf("%s\n", ratios.c_str());

    engineSide.setCount(0);
    director->reset();
    scene->release();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    director->setRenderer(nullptr);
    SDL_DestroyTexture(sdlAtlas);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(sdlWindow);
    SDL_GL_MakeCurrent(ours.sdlWindow(), oursContext);
    renderer.contextLost(); // the renderer outlives the context here: it must not touch it
    ours.close();
    SDL_Quit();
    return 0;
}
