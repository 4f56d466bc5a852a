/*
 * Chooses a font file for two roles by probing fixed paths. Both roles know the same two files but
 * try them in opposite order, so a single installed font serves both.
 */
#include "tools/assetgen/FontFiles.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>

namespace assetgen {
namespace {

std::string firstExisting(std::initializer_list<const char*> candidates)
{
    for (const char* path : candidates) {
        if (std::filesystem::exists(path)) return path;
    }
    throw std::runtime_error("no usable font installed (install fonts-dejavu-core)");
}

} // namespace

const std::string& displayFontPath()
{
    // Probed once, on first use. If firstExisting throws, the static stays uninitialised and the
    // next call probes again.
    static const std::string path = firstExisting({"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    return path;
}

const std::string& textFontPath()
{
    static const std::string path = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                   "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"});
    return path;
}

} // namespace assetgen
