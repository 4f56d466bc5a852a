#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

bool isSharedWithItemArt(const std::string& frameName)
{
    return frameName == "warning.png" || frameName == "cloud_blur.png";
}

int interfaceIconSide(const std::string& frameName)
{
    // The power-up and store icons are 64 units; the avatar placeholder fits a row's holder.
    if (frameName == "bull.png" || frameName == "star.png" || frameName == "capsule.png") return 64;
    if (frameName == "cow_avatar.png") return 76;
    return 0;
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
