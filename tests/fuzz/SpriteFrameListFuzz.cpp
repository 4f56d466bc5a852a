// Fuzz target: sprite-frame lists (the .plist of a texture atlas). Every frame the cache takes
// must lie inside its texture, and a list that fails adds nothing.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/core/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Size in pixels of the texture that the frames of each list must fit.
constexpr int kTextureWidth = 128;
constexpr int kTextureHeight = 64;
engine::Texture2D* gTexture = nullptr;

// A rotated frame keeps its upright size in the rect, so width and height swap to give the area it
// takes in the texture. A rotated 30x100 frame at the origin covers 100x30 and fits in 128x64;
// unrotated, its height of 100 would trap.
void checkFrame(const engine::SpriteFrame& frame)
{
    const engine::Rect& r = frame.getRectInPixels();
    float across = frame.isRotated() ? r.size.height : r.size.width;
    float down = frame.isRotated() ? r.size.width : r.size.height;
    if (frame.getTexture() != gTexture) __builtin_trap();
    // Written as a negated test so that a NaN traps as well: each comparison with NaN is false.
    if (!(r.size.width > 0.f && r.size.height > 0.f && r.origin.x >= 0.f && r.origin.y >= 0.f))
        __builtin_trap();
    if (!(r.origin.x + across <= kTextureWidth && r.origin.y + down <= kTextureHeight)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    // Static because the director is given its address and the inputs run after this function has
    // returned.
    static engine::NullRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    std::vector<std::uint8_t> pixels(kTextureWidth * kTextureHeight * 4, 255);
    gTexture = new engine::Texture2D();
    if (!gTexture->initWithRGBA(pixels.data(), kTextureWidth, kTextureHeight, true, false)) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::ScopedAutoreleasePool pool;
    static const std::string path = fuzz::scratchPath("frames.plist");
    fuzz::writeScratch(path, data, size);
    engine::SpriteFrameCache& cache = *engine::SpriteFrameCache::getInstance();
    bool loaded = cache.addSpriteFramesWithFile(path, gTexture);
    // The count can be compared with zero because each run ends by emptying the cache.
    if (!loaded && cache.getSpriteFrameCount() != 0) __builtin_trap(); // a failed list adds nothing

    // Every frame the list names that the cache took.
    engine::Value root;
    // The same bytes are parsed a second time to learn the frame names; names the cache did not
    // take are skipped.
    if (engine::readPlistFromData(reinterpret_cast<const char*>(data), size, root, nullptr)) {
        for (const auto& entry : root["frames"].asValueMap()) {
            if (!cache.hasSpriteFrame(entry.first)) continue;
            if (!loaded) __builtin_trap();
            checkFrame(*cache.spriteFrameByName(entry.first));
        }
    }
    // Frames left here would be counted against the next input if its list failed.
    cache.removeSpriteFrames();
    return 0;
}
