// Weak stand-ins for the character and item drawings, used only until tools/assetgen/art/
// provides them; the definitions there replace these at link time.
#include "tools/assetgen/FrameArt.h"

namespace assetgen {

__attribute__((weak)) void addCharacterArt(FrameArtList&) {}
__attribute__((weak)) void addItemArt(FrameArtList&) {}

} // namespace assetgen
