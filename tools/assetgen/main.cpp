// hoplark_assetgen: draws, packs and encodes every picture, font and sound of the game.
//   hoplark_assetgen --out DIR [--contact-sheets DIR] [--only atlases|fonts|sounds]
#include "tools/assetgen/AtlasGenerator.h"
#include "tools/assetgen/font/FontGenerator.h"
#include "tools/assetgen/sound/SoundGenerator.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// Returns 2 so that a bad command line can be told from a failed run, which returns 1, and so that
// callers can write "return usage()".
int usage()
{
    std::fprintf(stderr, "usage: hoplark_assetgen --out DIR [--contact-sheets DIR] [--only atlases|fonts|sounds]\n");
    return 2;
}

// Uses the monotonic steady clock, so a change of the system time during a run cannot distort the
// figures.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, sheets, only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an option in last place is refused before ++i could step
        // past the arguments. With "--out" alone, argc is 2 and i + 1 is 2, which ends in usage().
        if (i + 1 >= argc) return usage();
        if (arg == "--out") out = argv[++i];
        else if (arg == "--contact-sheets") sheets = argv[++i];
        else if (arg == "--only") only = argv[++i];
        else return usage();
    }
    // An empty string stands for an option that was not given: --out is required, while an empty
    // --only selects all three stages.
    if (out.empty() || !(only.empty() || only == "atlases" || only == "fonts" || only == "sounds")) return usage();

    try {
        // Missing parent directories are created too, and a directory that already exists is no
        // error.
        std::filesystem::create_directories(out);
        if (!sheets.empty()) std::filesystem::create_directories(sheets);
        const auto start = std::chrono::steady_clock::now();
        if (only.empty() || only == "atlases") {
            const auto t = std::chrono::steady_clock::now();
            const assetgen::AtlasReport r = assetgen::generateAtlases(out, sheets);
            std::printf("atlases: %d frames (%d fill-ins) in %.2f s\n", r.frameCount, r.fillInCount, secondsSince(t));
        }
        if (only.empty() || only == "fonts") {
            const auto t = std::chrono::steady_clock::now();
            assetgen::generateFonts(out, sheets);
            std::printf("fonts in %.2f s\n", secondsSince(t));
        }
        if (only.empty() || only == "sounds") {
            const auto t = std::chrono::steady_clock::now();
            const int count = assetgen::generateSounds(out);
            std::printf("sounds: %d files in %.2f s\n", count, secondsSince(t));
        }
        std::printf("assets written to %s in %.2f s\n", out.c_str(), secondsSince(start));
    } catch (const std::exception& e) {
        // An exception from one stage skips the later ones; main does not remove what earlier
        // stages wrote.
        std::fprintf(stderr, "hoplark_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
