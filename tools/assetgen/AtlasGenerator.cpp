/*
 * Turns the drawing lists into finished atlas files. Drawings are gathered into one list of unique
 * names, rendered to pictures, assigned to atlases by name and size, then packed, encoded and
 * written. placeFrames hands on pointers into the rendered frames, so that vector must stay alive
 * and must not be resized until packing is done. Rendering and packing go through parallelFor with
 * one result slot per index, while collecting and placing run in sequence because their results
 * depend on order.
 */
#include "tools/assetgen/AtlasGenerator.h"

#include "tools/assetgen/AtlasBuilder.h"
#include "tools/assetgen/AtlasPlacement.h"
#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/FillInArt.h"
#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/Parallel.h"
#include "tools/assetgen/PvrCczEncoder.h"
#include "tools/assetgen/ScenePreview.h"
#include "tools/assetgen/ui/UiArt.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kMaxFrameSide = 2048;

// Draws a picture made at another size into the square the interface expects, keeping its
// proportions and centring it.
FrameArt fittedToSquare(FrameArt art, int side)
{
    const int w = art.width, h = art.height;
    // The longer side fills the square. A 200 x 100 drawing for side 100 gets scale 0.5, becomes
    // 100 x 50 and is moved down by 25.
    const double scale = static_cast<double>(side) / std::max(w, h);
    auto drawOriginal = art.draw;
    art.width = art.height = side;
    // Captures by value because the callback outlives this call. The wrapped drawing still
    // receives its own w and h, so its coordinates stay valid.
    art.draw = [=](cairo_t* cr, int, int) {
        cairo_translate(cr, (side - w * scale) / 2, (side - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        if (drawOriginal) drawOriginal(cr, w, h);
    };
    return art;
}

FrameArtList collectArt(int& fillIns)
{
    FrameArtList all;
    addCharacterArt(all);
    addItemArt(all);
    addUiArt(all);

    FrameArtList unique;
    std::set<std::string> seen;
    for (FrameArt& art : all) {
        // The first drawing of a name wins, so the order of the add calls above decides which one
        // survives.
        if (!seen.insert(art.name).second) {
            if (isSharedWithItemArt(art.name)) continue;
            std::fprintf(stderr, "assetgen: warning: frame %s is drawn twice; the first drawing is kept\n",
                         art.name.c_str());
            continue;
        }
        const int side = interfaceIconSide(art.name);
        if (side > 0 && (art.width != side || art.height != side)) art = fittedToSquare(std::move(art), side);
        unique.push_back(std::move(art));
    }
    // Fill-ins are counted as the growth of the list, so nothing else may be appended between here
    // and the subtraction.
    const size_t before = unique.size();
    addFillInArt(unique, seen);
    fillIns = static_cast<int>(unique.size() - before);
    return unique;
}

RenderedFrame render(const FrameArt& art)
{
    // Checked before any cairo object exists, so this throw has nothing to release.
    if (art.width <= 0 || art.height <= 0 || art.width > kMaxFrameSide || art.height > kMaxFrameSide) {
        throw std::runtime_error("frame " + art.name + " has an unusable size");
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.width, art.height);
    cairo_t* cr = cairo_create(surface);
    if (art.draw) art.draw(cr, art.width, art.height);
    // A cairo context keeps its first error, so one check after the drawing covers each call made
    // in it. The status is read before the context is destroyed and acted on once the surface is
    // released too.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    RenderedFrame out{art.name, Image::fromCairoSurface(surface)};
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + art.name + " failed: " + cairo_status_to_string(status));
    }
    return out;
}

// Frames of interchangeable atlases are spread by size, one animation group at a time,
// always into the atlas holding the least so far (ties: the first atlas).
std::map<std::string, std::vector<const RenderedFrame*>> placeFrames(const std::vector<RenderedFrame>& frames)
{
    std::map<std::string, std::vector<const RenderedFrame*>> byAtlas;
    // Creates an entry even for an atlas that gets no frames, because generateAtlases looks up
    // each name with at().
    for (const std::string& atlas : allAtlasNames()) byAtlas[atlas];

    struct Group {
        std::vector<std::string> atlases;
        std::vector<const RenderedFrame*> frames;
        long long area = 0;
    };
    std::map<std::string, Group> groups;
    std::map<std::string, long long> load;
    for (const RenderedFrame& f : frames) {
        if (!isPlacedByRule(f.name)) {
            std::fprintf(stderr, "assetgen: warning: %s has no placement rule; it goes to TexturesItems\n",
                         f.name.c_str());
        }
        const AtlasTarget target = atlasTargetFor(f.name);
        if (target.atlases.size() == 1) {
            byAtlas[target.atlases[0]].push_back(&f);
            load[target.atlases[0]] += packedAreaOf(f.image);
            continue;
        }
        Group& g = groups[animationGroupOf(f.name)];
        g.atlases = target.atlases;
        g.frames.push_back(&f);
        g.area += packedAreaOf(f.image);
    }
    std::vector<const Group*> ordered;
    std::vector<std::string> names;
    for (const auto& [name, g] : groups) ordered.push_back(&g);
    // Big groups go first so that small ones can even out the rest. With areas 50, 30 and 20 and
    // two empty atlases, 50 goes to the first, 30 and then 20 to the second. Equal areas keep name
    // order, which keeps the result repeatable.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Group* a, const Group* b) { return a->area > b->area; });
    for (const Group* g : ordered) {
        std::string best = g->atlases.front();
        for (const std::string& atlas : g->atlases) {
            // The load already includes frames pinned to a single atlas, and the strict comparison
            // leaves ties with the earlier atlas.
            if (load[atlas] < load[best]) best = atlas;
        }
        load[best] += g->area;
        for (const RenderedFrame* f : g->frames) byAtlas[best].push_back(f);
    }
    return byAtlas;
}

} // namespace

AtlasReport generateAtlases(const std::string& outDir, const std::string& sheetsDir)
{
    AtlasReport report;
    const FrameArtList art = collectArt(report.fillInCount);
    report.frameCount = static_cast<int>(art.size());

    std::vector<RenderedFrame> frames(art.size());
    parallelFor(art.size(), [&](size_t i) { frames[i] = render(art[i]); });

    const auto byAtlas = placeFrames(frames);
    const std::vector<std::string>& names = allAtlasNames();
    std::vector<PackedAtlas> atlases(names.size());
    parallelFor(names.size(), [&](size_t i) {
        // Uses at() because operator[] could insert into the map, which the iterations share.
        atlases[i] = packAtlas(names[i], byAtlas.at(names[i]));
        const std::string texture = names[i] + ".pvr.ccz";
        writeFile(outDir + "/" + texture, encodePvrCcz(atlases[i].image));
        writeTextFile(outDir + "/" + names[i] + ".plist", atlasPropertyList(atlases[i], texture));
        if (!sheetsDir.empty()) writeContactSheet(atlases[i], sheetsDir + "/" + names[i] + ".png");
    });
    if (!sheetsDir.empty()) writeScenePreviews(frames, sheetsDir);
    // Printed after the parallel part, so the lines follow the order of allAtlasNames.
    for (const PackedAtlas& a : atlases) {
        std::printf("  %-20s %4d x %-4d %3zu frames, %5.1f %% filled\n", a.name.c_str(), a.image.width(),
                    a.image.height(), a.frames.size(), a.fill * 100);
    }
    return report;
}

} // namespace assetgen
