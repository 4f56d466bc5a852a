#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

bool isSharedWithItemArt(const std::string& frameName)
{
    return frameName == "warning.png" || frameName == "cloud_blur.png";
}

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
