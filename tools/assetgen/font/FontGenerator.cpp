#include "tools/assetgen/font/FontGenerator.h"

namespace assetgen {

void generateFonts(const std::string&, const std::string&) {}

} // namespace assetgen
