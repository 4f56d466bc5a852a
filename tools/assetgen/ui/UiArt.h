#pragma once

#include "tools/assetgen/FrameArt.h"

namespace assetgen {

// Every interface and screen picture: buttons, panels, icons, HUD pieces, store pieces,
// menu pieces, background strips and the splash, logo and about pictures.
void addUiArt(FrameArtList& out);

void addButtonArt(FrameArtList& out);
void addHudArt(FrameArtList& out);
void addIconArt(FrameArtList& out);
void addStoreArt(FrameArtList& out);
void addMenuArt(FrameArtList& out);
void addBackgroundArt(FrameArtList& out);
void addScreenArt(FrameArtList& out);

} // namespace assetgen
