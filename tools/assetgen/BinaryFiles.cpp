/*
 * Reads and writes whole files, compresses memory blocks with zlib and appends integers in a fixed
 * byte order. Failures to open, write or compress are thrown as std::runtime_error, so callers
 * need no return codes.
 */
#include "tools/assetgen/BinaryFiles.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

void writeFile(const std::string& path, const Bytes& data)
{
    const std::filesystem::path target(path);
    // A bare file name has an empty parent path, which create_directories must not be given.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeTextFile(const std::string& path, const std::string& text)
{
    writeFile(path, Bytes(text.begin(), text.end()));
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // An empty file gives an empty result, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes zlibCompress(const uint8_t* data, size_t size, int level)
{
    // compressBound gives the worst-case size, so a single call is enough. The variable goes in as
    // the room available and comes back as the bytes used, to which the buffer is then cut.
    uLongf capacity = compressBound(static_cast<uLong>(size));
    Bytes out(capacity);
    if (compress2(out.data(), &capacity, data, static_cast<uLong>(size), level) != Z_OK) {
        throw std::runtime_error("zlib compression failed");
    }
    out.resize(capacity);
    return out;
}

void appendBigEndian16(Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void appendBigEndian32(Bytes& out, uint32_t value)
{
    // Highest byte first: 0x01020304 is appended as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendLittleEndian32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

} // namespace assetgen
