#pragma once

#include <cairo.h>

namespace assetgen::ui {

// The game's title lettering on its sunny badge, fitted into w x h at (x, y).
void drawGameLogo(cairo_t* cr, double x, double y, double w, double h);

} // namespace assetgen::ui
