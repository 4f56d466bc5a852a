#pragma once

#include <string>

namespace engine {
class GlesRenderer;
}

namespace desktop {

// Counts frames against the clock and, once per second, makes the line --stats logs:
// frames per second and the last frame's draw calls with what caused them.
class FrameStats {
public:
    // A frame finished at `now` (seconds). Returns true when a line is due; then line() has it.
    bool frameDone(double now, const engine::GlesRenderer& renderer);
    const std::string& line() const { return mLine; }

    static std::string describeFrame(const engine::GlesRenderer& renderer);

private:
    double mWindowStart = -1.0;
    int mFrames = 0;
    std::string mLine;
};

} // namespace desktop
