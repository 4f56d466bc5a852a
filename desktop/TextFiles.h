#pragma once

#include <cstddef>
#include <string>

namespace desktop {

// Reads a whole regular file of at most `maxBytes` into `text`; false with the reason in
// `error` ("cannot be read (...)", "is a directory, not a <kind>", "larger than N MB"). Opened without
// blocking, so that a FIFO without a writer is refused instead of waiting forever.
bool readRegularFile(const std::string& path, std::size_t maxBytes, const std::string& kind,
                     std::string& text, std::string& error);

// Text from a file as it may be shown on a terminal: bytes outside printable ASCII as \xNN,
// and no more than `maxShown` characters of it (then "...").
std::string shown(const std::string& text, std::size_t maxShown = 40);

} // namespace desktop
