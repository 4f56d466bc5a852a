/*
 * Trims rendered frames to their visible pixels, packs them into one texture with power-of-two
 * sides and describes the result as a property list. packAtlas sorts the frames, tries sizes from
 * small to large until each frame gets a cell, then copies the pictures and records where they
 * went; atlasPropertyList only formats that record. packedAreaOf uses the same trim and margin, so
 * its figure agrees with what packAtlas adds up per frame.
 */
#include "tools/assetgen/AtlasBuilder.h"

#include "tools/assetgen/MaxRectsPacker.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kExtrude = 1;
// One extruded pixel on both sides, so a 6 x 4 trim takes an 8 x 6 cell.
constexpr int kCellMargin = 2 * kExtrude;
constexpr int kMaxSide = 2048;

// Widens the trimmed rectangle by a transparent column or row where needed so that its centre
// and the source's centre differ by whole pixels: offsets stay integers.
PixelRect evenOffsetTrim(const Image& image)
{
    PixelRect r = image.opaqueBounds();
    // In an image 10 wide, a trim at x 2 with width 5 gives 4 + 5 - 10 = -1, odd, so the width
    // grows to 6. The test is against 0 because % keeps the sign in C++ and -1 % 2 is -1.
    if ((2 * r.x + r.width - image.width()) % 2 != 0) {
        // When the right edge is taken, the trim grows left. There is room for it: a trim of the
        // full width gives an even 0 above and does not get here, so x is at least 1.
        if (r.x + r.width < image.width()) ++r.width;
        else { --r.x; ++r.width; }
    }
    if ((2 * r.y + r.height - image.height()) % 2 != 0) {
        if (r.y + r.height < image.height()) ++r.height;
        else { --r.y; ++r.height; }
    }
    return r;
}

// Borrows the rendered frame, which must outlive the packing.
struct PendingFrame {
    const RenderedFrame* source;
    PixelRect trim;
};

// `cells` runs parallel to `pending`. A failed attempt leaves it partly filled and `fill`
// untouched, so both count only on true.
bool tryPack(int width, int height, const std::vector<PendingFrame>& pending, std::vector<PixelRect>& cells,
             double& fill)
{
    MaxRectsPacker packer(width, height);
    cells.clear();
    for (const PendingFrame& p : pending) {
        auto cell = packer.insert(p.trim.width + kCellMargin, p.trim.height + kCellMargin);
        if (!cell) return false;
        cells.push_back(*cell);
    }
    fill = packer.occupancy();
    return true;
}

std::string rect(int x, int y, int w, int h)
{
    std::ostringstream s;
    s << "{{" << x << ',' << y << "},{" << w << ',' << h << "}}";
    return s.str();
}

std::string pair(int a, int b)
{
    std::ostringstream s;
    s << '{' << a << ',' << b << '}';
    return s.str();
}

} // namespace

long long packedAreaOf(const Image& image)
{
    const PixelRect r = evenOffsetTrim(image);
    return static_cast<long long>(r.width + kCellMargin) * (r.height + kCellMargin);
}

PackedAtlas packAtlas(const std::string& name, const std::vector<const RenderedFrame*>& frames)
{
    std::vector<PendingFrame> pending;
    for (const RenderedFrame* f : frames) pending.push_back({f, evenOffsetTrim(f->image)});
    // Large pictures first (by longer side, then area), ties by name: a stable, deterministic order.
    std::sort(pending.begin(), pending.end(), [](const PendingFrame& a, const PendingFrame& b) {
        const int sa = std::max(a.trim.width, a.trim.height), sb = std::max(b.trim.width, b.trim.height);
        if (sa != sb) return sa > sb;
        const long long aa = 1LL * a.trim.width * a.trim.height, ab = 1LL * b.trim.width * b.trim.height;
        if (aa != ab) return aa > ab;
        return a.source->name < b.source->name;
    });

    long long area = 0;
    for (const PendingFrame& p : pending) area += 1LL * (p.trim.width + kCellMargin) * (p.trim.height + kCellMargin);

    std::vector<PixelRect> cells;
    double fill = 0;
    int width = 0, height = 0;
    bool packed = false;
    // Tries 64 x 64, 128 x 64, 128 x 128, 256 x 128 and so on to 2048 x 2048. Each size doubles
    // the area, so the first fit is the smallest of these.
    for (int h = 64; h <= kMaxSide && !packed; h *= 2) {
        for (int w = h; w <= std::min(kMaxSide, 2 * h) && !packed; w *= 2) {
            // A sheet smaller than the summed cells cannot work: an area of 9000 skips 4096 and
            // 8192 and starts at 128 x 128.
            if (1LL * w * h < area) continue;
            if (tryPack(w, h, pending, cells, fill)) {
                width = w;
                height = h;
                packed = true;
            }
        }
    }
    if (!packed) throw std::runtime_error("atlas " + name + " does not fit in 2048 x 2048");

    PackedAtlas atlas;
    atlas.name = name;
    atlas.image = Image(width, height);
    atlas.fill = fill;
    for (size_t i = 0; i < pending.size(); ++i) {
        const PendingFrame& p = pending[i];
        const Image& src = p.source->image;
        // The cell includes the border, so the picture itself starts one pixel in.
        const int x = cells[i].x + kExtrude, y = cells[i].y + kExtrude;
        atlas.image.blitExtruded(src, p.trim, x, y, kExtrude);
        PackedFrame out;
        out.name = p.source->name;
        out.frame = {x, y, p.trim.width, p.trim.height};
        out.sourceColor = p.trim;
        out.sourceWidth = src.width();
        out.sourceHeight = src.height();
        // evenOffsetTrim makes both divisions exact. In a 10 x 10 source, a 6 x 6 trim at (3, 3)
        // gives the offset (1, -1): y is counted the opposite way from image rows.
        out.offsetX = (2 * p.trim.x + p.trim.width - src.width()) / 2;
        out.offsetY = (src.height() - 2 * p.trim.y - p.trim.height) / 2;
        atlas.frames.push_back(out);
    }
    // Name order makes the listing independent of the size order used for packing.
    std::sort(atlas.frames.begin(), atlas.frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    return atlas;
}

std::string atlasPropertyList(const PackedAtlas& atlas, const std::string& textureFileName)
{
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n"
         "    <dict>\n"
         "        <key>frames</key>\n"
         "        <dict>\n";
    // `rotated` is a fixed false because packAtlas copies each trim unturned, with its own width
    // and height.
    for (const PackedFrame& f : atlas.frames) {
        s << "            <key>" << f.name << "</key>\n"
          << "            <dict>\n"
          << "                <key>frame</key>\n"
          << "                <string>" << rect(f.frame.x, f.frame.y, f.frame.width, f.frame.height) << "</string>\n"
          << "                <key>offset</key>\n"
          << "                <string>" << pair(f.offsetX, f.offsetY) << "</string>\n"
          << "                <key>rotated</key>\n"
          << "                <false/>\n"
          << "                <key>sourceColorRect</key>\n"
          << "                <string>"
          << rect(f.sourceColor.x, f.sourceColor.y, f.sourceColor.width, f.sourceColor.height) << "</string>\n"
          << "                <key>sourceSize</key>\n"
          << "                <string>" << pair(f.sourceWidth, f.sourceHeight) << "</string>\n"
          << "            </dict>\n";
    }
    s << "        </dict>\n"
         "        <key>metadata</key>\n"
         "        <dict>\n"
         "            <key>format</key>\n"
         "            <integer>2</integer>\n"
         "            <key>realTextureFileName</key>\n"
         "            <string>"
      << textureFileName
      << "</string>\n"
         "            <key>size</key>\n"
         "            <string>"
      << pair(atlas.image.width(), atlas.image.height())
      << "</string>\n"
         "            <key>textureFileName</key>\n"
         "            <string>"
      << textureFileName
      << "</string>\n"
         "        </dict>\n"
         "    </dict>\n"
         "</plist>\n";
    return s.str();
}

} // namespace assetgen
