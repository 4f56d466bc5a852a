#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

// Writes `data` to `path`, creating parent folders; throws std::runtime_error on failure.
void writeFile(const std::string& path, const Bytes& data);
void writeTextFile(const std::string& path, const std::string& text);
Bytes readFile(const std::string& path);

// zlib stream at a fixed compression level, so the same input always gives the same bytes.
Bytes zlibCompress(const uint8_t* data, size_t size, int level = 9);

void appendBigEndian16(Bytes& out, uint16_t value);
void appendBigEndian32(Bytes& out, uint32_t value);
void appendLittleEndian32(Bytes& out, uint32_t value);

} // namespace assetgen
