/*
 * Defines the looks of four bitmap fonts and builds them in parallel. fontStyles returns the
 * styles; generateFonts runs buildBitmapFont once for each, collects the metrics and prints a
 * summary when all are done.
 */
#include "tools/assetgen/font/FontGenerator.h"

#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/Parallel.h"
#include "tools/assetgen/font/BitmapFontBuilder.h"

#include <cstdio>
#include <vector>

namespace assetgen {

using namespace palette;

namespace {

std::vector<BitmapFontStyle> fontStyles()
{
    BitmapFontStyle plain;
    plain.name = "font";
    plain.facePath = displayFontPath();
    plain.lineHeight = 37;
    plain.pixelSize = 29;
    plain.fillTop = kWhite;
    plain.fillBottom = Rgb{0.90, 0.93, 0.97};
    plain.outlineWidth = 2.5;
    plain.outlineSoftness = 1;
    plain.outlineAlpha = 0.9;
    plain.extraAdvance = 1;

    // Starts as a copy, so the face, sizes and extra advance follow plain; changing those above
    // changes this font too. Softness and alpha must be set back here, or the outline would
    // inherit the soft, slightly transparent edge.
    BitmapFontStyle green = plain;
    green.name = "font_green";
    green.fillTop = Rgb{0.66, 0.94, 0.32};
    green.fillBottom = Rgb{0.26, 0.66, 0.12};
    green.outlineWidth = 3.5;
    green.outlineSoftness = 0;
    green.outlineAlpha = 1;
    // Green lettering is read over the green fields too: a drop shadow lifts it off them.
    green.shadowDrop = 3;

    // Starts from the struct's defaults and not from plain, so its outline is sharp and opaque and
    // it has no shadow.
    BitmapFontStyle numbers;
    numbers.name = "font_white_numbers";
    numbers.facePath = textFontPath();
    numbers.lineHeight = 32;
    numbers.pixelSize = 26;
    numbers.fillTop = kWhite;
    numbers.fillBottom = Rgb{0.88, 0.92, 0.96};
    numbers.outlineWidth = 2.5;
    numbers.extraAdvance = 1;

    BitmapFontStyle description;
    description.name = "font_white_description";
    description.facePath = textFontPath();
    description.lineHeight = 22;
    description.pixelSize = 16;
    description.fillTop = kWhite;
    description.fillBottom = kWhite;
    description.outlineWidth = 1.5;
    description.outlineAlpha = 0.8;
    description.extraAdvance = 0;
    return {plain, green, numbers, description};
}

} // namespace

// An empty sheetsDir turns the previews off. Otherwise it must differ from outDir, because a
// preview has the same file name as its font page.
void generateFonts(const std::string& outDir, const std::string& sheetsDir)
{
    const std::vector<BitmapFontStyle> styles = fontStyles();
    // Sized beforehand so that each task writes only its own slot and needs no lock. Style names
    // must be distinct, as they decide which files the tasks write.
    std::vector<BitmapFontMetrics> metrics(styles.size());
    parallelFor(styles.size(), [&](size_t i) {
        const std::string preview = sheetsDir.empty() ? "" : sheetsDir + "/" + styles[i].name + ".png";
        metrics[i] = buildBitmapFont(styles[i], outDir, preview);
    });
    // Printing after the parallel loop keeps the lines whole and in the order of the styles.
    for (size_t i = 0; i < styles.size(); ++i) {
        const BitmapFontMetrics& m = metrics[i];
        std::printf("  %-26s lineHeight %d, base %d, page %d x %d, %d chars, %d kernings\n",
                    (styles[i].name + ".fnt").c_str(), m.lineHeight, m.base, m.pageWidth, m.pageHeight, m.charCount,
                    m.kerningCount);
    }
}

} // namespace assetgen
