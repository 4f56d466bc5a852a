/*
 * Measures how far a screenshot lies from a stored reference picture, and can overwrite that
 * reference with a new shot. comparePictures decodes both files, lays the reference over the shot
 * at the given offset and walks the reference's pixels. The result keeps its defaults unless both
 * pictures load and the shot covers the whole shifted reference.
 */
#include "tests/render/ScreenshotCompare.h"

#include "engine/render/Image.h"
#include "engine/render/ImageLimits.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace rendertest {

namespace {
engine::Image* load(const std::string& path)
{
    // The caller gets the image's reference and must release it; a failed load drops it here.
    auto* image = new engine::Image();
    if (!image->initWithImageFile(path, engine::ImageLimits::assets())) {
        image->release();
        return nullptr;
    }
    return image;
}
} // namespace

PictureDifference comparePictures(const std::string& shotPath, const std::string& referencePath,
                                  int tolerance, int offsetX, int offsetY)
{
    PictureDifference result;
    engine::Image* shot = load(shotPath);
    engine::Image* expected = load(referencePath);
    if (shot && expected && shot->getWidth() >= expected->getWidth() + offsetX &&
        shot->getHeight() >= expected->getHeight() + offsetY) {
        const unsigned char* a = shot->getData();
        const unsigned char* b = expected->getData();
        const int width = expected->getWidth(), height = expected->getHeight();
        std::size_t differing = 0;
        double total = 0.0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* pa =
                    a + (static_cast<std::size_t>(y + offsetY) * shot->getWidth() + x + offsetX) * 4;
                const unsigned char* pb = b + (static_cast<std::size_t>(y) * width + x) * 4;
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int d = std::abs(pa[c] - pb[c]);
                    total += d;
                    worst = std::max(worst, d);
                }
                // A pixel counts once, by its worst channel: differences of 3, 10 and 0 add 13 to
                // the total but, at tolerance 8, one differing pixel.
                if (worst > tolerance) ++differing;
            }
        }
        const std::size_t pixels = static_cast<std::size_t>(width) * height;
        result.compared = true;
        result.meanDifference = total / (pixels * 3.0);
        result.differingShare = static_cast<double>(differing) / pixels;
    }
    if (shot) shot->release();
    if (expected) expected->release();
    return result;
}

bool replaceReference(const std::string& shotPath, const std::string& referencePath)
{
    std::ifstream from(shotPath, std::ios::binary);
    std::ofstream to(referencePath, std::ios::binary);
    // Copying no characters sets the stream's failbit, so a missing or empty shot makes this
    // return false.
    to << from.rdbuf();
    return static_cast<bool>(to);
}

} // namespace rendertest
