#pragma once

#include "tools/assetgen/FrameArt.h"

#include <string>

namespace assetgen {

// Every interface and screen picture: buttons, panels, icons, HUD pieces, store pieces,
// menu pieces, background strips and the splash, logo and about pictures.
void addUiArt(FrameArtList& out);

// Interface frames that the character and item art may draw as well (the farmer's warning sign,
// the flight clouds); when it does, its drawing is used and these give way without a warning.
bool isSharedWithItemArt(const std::string& frameName);

// Pictures that sit in the interface's slots next to the icons drawn here (power-up bar,
// store holders, dialogs, leaderboard rows) and so must share their size: the side of the
// square they are fitted into, or 0 for any other name.
int interfaceIconSide(const std::string& frameName);

void addButtonArt(FrameArtList& out);
void addHudArt(FrameArtList& out);
void addIconArt(FrameArtList& out);
void addStoreArt(FrameArtList& out);
void addMenuArt(FrameArtList& out);
void addBackgroundArt(FrameArtList& out);
void addScreenArt(FrameArtList& out);

} // namespace assetgen
