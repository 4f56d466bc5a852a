/*
 * Averages the frame rate over windows of a second or more. frameDone counts frames from its first
 * call, and once the window is long enough it divides by the time elapsed, adds the renderer's
 * counts for the latest frame and starts a new window.
 */
#include "desktop/FrameStats.h"

#include "engine/render/gles/GlesRenderer.h"

#include <cstdio>

namespace desktop {

std::string FrameStats::describeFrame(const engine::GlesRenderer& renderer)
{
    const engine::RenderStats& s = renderer.getLastFrameStats();
    char text[256];
    std::snprintf(
        text, sizeof(text),
        "draw calls %zu = %zu texture/blend/program changes + %zu clip splits (%zu texture switches); "
        "%zu quads, %zu triangles, %zu line segments",
        s.drawCalls, s.stateChanges, renderer.getLastFrameSplits(), s.textureSwitches, s.quads, s.triangles,
        s.lineSegments);
    return text;
}

bool FrameStats::frameDone(double now, const engine::GlesRenderer& renderer)
{
    // Negative means no window has begun yet.
    if (mWindowStart < 0.0) mWindowStart = now;
    ++mFrames;
    double elapsed = now - mWindowStart;
    if (elapsed < 1.0) return false;
    char fps[64];
    // 30 frames in 1.25 s read 24.0 fps.
    std::snprintf(fps, sizeof(fps), "stats: %.1f fps, ", mFrames / elapsed);
    mLine = fps + describeFrame(renderer);
    mWindowStart = now;
    mFrames = 0;
    return true;
}

} // namespace desktop
