#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/art/Cow.h"
#include "tools/assetgen/art/Farmer.h"

namespace assetgen {

void addCharacterArt(FrameArtList& out)
{
    art::addCowArt(out);
    art::addFarmerArt(out);
}

} // namespace assetgen
