/*
 * Goes through the required frame names in order and appends a picture for each one absent from
 * `present`. A dedicated drawing is tried first; failing that, a card bearing the name is appended
 * and a note goes to stderr, so a gap in the art shows up without stopping the run.
 */
#include "tools/assetgen/FillInArt.h"

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/RequiredFrames.h"
#include "tools/assetgen/TextPainter.h"
#include "tools/assetgen/ui/FillInDrawings.h"

#include <cstdio>

namespace assetgen {
namespace {

// A plain stand-in: a soft rounded card with the frame's name, sized like the thing it stands for.
FrameArt labelledStandIn(const std::string& name)
{
    FrameArt art{name, 120, 100, {}};
    // The name is captured by value because the lambda is stored in the returned FrameArt and runs
    // after this function's parameter is gone.
    art.draw = [name](cairo_t* cr, int w, int h) {
        auto card = [w, h](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, h - 6, 14); };
        draw::paintShaded(cr, card, palette::kUiPanel, 8, 4);
        TextStyle style;
        style.fill = style.fillBottom = palette::kUiPanelBorder;
        style.outlineWidth = 0;
        style.display = false;
        TextPainter::drawCentered(cr, name, w / 2.0, h / 2.0, 14, style, w - 16);
    };
    return art;
}

} // namespace

void addFillInArt(FrameArtList& out, const std::set<std::string>& present)
{
    for (const std::string& name : requiredFrameNames()) {
        if (present.count(name)) continue;
        FrameArt art;
        if (fillInDrawing(name, art)) {
            out.push_back(std::move(art));
        } else {
            std::fprintf(stderr, "assetgen: note: no drawing for %s; a labelled stand-in is used\n", name.c_str());
            out.push_back(labelledStandIn(name));
        }
    }
}

} // namespace assetgen
