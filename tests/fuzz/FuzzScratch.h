#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A file in a folder of this process's own, for loaders that read from a path. The folder is
// made on first use and removed at exit.
std::string scratchPath(const std::string& name);
// Writes the input to `path`; aborts when it cannot (the target would test nothing).
void writeScratch(const std::string& path, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
