#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addButtonArt(FrameArtList&) {}

} // namespace assetgen
