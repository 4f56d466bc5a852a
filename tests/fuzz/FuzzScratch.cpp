/*
 * Gives path-based loaders their input through one scratch folder shared by the whole process,
 * with each write replacing the file's earlier content.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

namespace {

std::string& folder()
{
    static std::string path;
    if (path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoplark-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        // Registered after path is constructed, so at exit it runs before that static is destroyed
        // and can still read the name.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
    }
    return path;
}

} // namespace

std::string scratchPath(const std::string& name)
{
    return folder() + "/" + name;
}

void writeScratch(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

} // namespace fuzz
