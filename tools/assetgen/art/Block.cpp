/*
 * Builds the outlines of a three-quarter block and paints it face by face. The three face paths
 * take their corner points from the same BlockShape, so neighbouring faces share edges, and
 * blockOutlinePath walks the outer corners of that figure. drawBlock fills side, top and front in
 * turn and runs each decorator clipped to the face just filled. The inner edges and the silhouette
 * are stroked last, so decoration cannot cover them.
 */
#include "tools/assetgen/art/Block.h"

namespace assetgen::art {

void frontFacePath(cairo_t* cr, const BlockShape& b)
{
    roundRectPath(cr, b.frontLeft(), b.frontTop(), b.frontRight() - b.frontLeft(), b.bottom() - b.frontTop(), b.corner);
}

void topFacePath(cairo_t* cr, const BlockShape& b)
{
    polygonPath(cr, {{b.frontLeft(), b.frontTop()},
                     {b.frontLeft() + b.skew, b.y},
                     {b.x + b.w, b.y},
                     {b.frontRight(), b.frontTop()}});
}

void sideFacePath(cairo_t* cr, const BlockShape& b)
{
    // The lower edge climbs by depth as it recedes, like the upper one. With the default shape the
    // near edge runs from y 21 to 97 and the far edge from 3 to 79, both 76 tall.
    polygonPath(cr, {{b.frontRight(), b.frontTop()},
                     {b.x + b.w, b.y},
                     {b.x + b.w, b.bottom() - b.depth},
                     {b.frontRight(), b.bottom()}});
}

void blockOutlinePath(cairo_t* cr, const BlockShape& b)
{
    polygonPath(cr, {{b.frontLeft(), b.bottom()},
                     {b.frontLeft(), b.frontTop()},
                     {b.frontLeft() + b.skew, b.y},
                     {b.x + b.w, b.y},
                     {b.x + b.w, b.bottom() - b.depth},
                     {b.frontRight(), b.bottom()}});
}

void drawBlock(cairo_t* cr, const BlockShape& b, const BlockColours& c, const std::function<void()>& frontDecor,
               const std::function<void()>& topDecor, const std::function<void()>& sideDecor)
{
    auto side = [&] { sideFacePath(cr, b); };
    auto top = [&] { topFacePath(cr, b); };
    auto front = [&] { frontFacePath(cr, b); };
    fillFlat(cr, side, c.side);
    // Calling an empty std::function throws, hence the test before each decorator.
    if (sideDecor)
        withClip(cr, side, sideDecor);
    fillFlat(cr, top, c.top);
    if (topDecor)
        withClip(cr, top, topDecor);
    fillShaded(cr, front, c.front, c.frontShade, -4, -4);
    if (frontDecor)
        withClip(cr, front, frontDecor);
    // Inner edges, thinner than the silhouette.
    strokeOutline(cr, [&] {
        // Starts one corner radius in, so the line does not poke out past the rounded corner.
        cairo_move_to(cr, b.frontLeft() + b.corner, b.frontTop());
        cairo_line_to(cr, b.frontRight(), b.frontTop());
        cairo_line_to(cr, b.x + b.w, b.y);
        cairo_move_to(cr, b.frontRight(), b.frontTop());
        cairo_line_to(cr, b.frontRight(), b.bottom() - b.corner);
    }, 0.75);
    strokeOutline(cr, [&] { blockOutlinePath(cr, b); });
}

} // namespace assetgen::art
