#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addUiArt(FrameArtList& out)
{
    addButtonArt(out);
    addHudArt(out);
    addIconArt(out);
    addStoreArt(out);
    addMenuArt(out);
    addBackgroundArt(out);
    addScreenArt(out);
}

} // namespace assetgen
