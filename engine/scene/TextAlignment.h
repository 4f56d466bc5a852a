#pragma once

namespace engine {

// Where the lines of a label sit horizontally within the label's box.
enum class TextHAlignment { eLeft, eCenter, eRight };
// Where a block of text sits vertically within a taller box.
enum class TextVAlignment { eTop, eCenter, eBottom };

} // namespace engine
