#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/art/Cow.h"

namespace assetgen {

void addCharacterArt(FrameArtList& out)
{
    art::addCowArt(out);
}

} // namespace assetgen
