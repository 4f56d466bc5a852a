#pragma once

#include <cstddef>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// File access for the whole engine: resources found through an ordered list of search
// paths, and a writable directory for saved data and caches.
// Safe to call from several threads; the file operations themselves hold no lock.
class FileUtils {
public:
    // Reads larger than this fail unless the caller passes its own limit.
    static constexpr std::size_t kDefaultReadLimit = 64u * 1024u * 1024u;

    static FileUtils& getInstance();

    // Resource folders, searched in order for relative names. An empty list searches the
    // current directory. A trailing '/' is added where missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // The full path of an existing file: absolute names are returned as they are when the
    // file exists, relative names are tried in each search path in turn.
    // Empty when the file is found nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;

    // Reads a whole file (found through fullPathForFilename). Fails, with a log line, when
    // the file is missing, unreadable, not a regular file or larger than maxBytes.
    bool readFile(const std::string& filename, std::vector<unsigned char>& out,
                  std::size_t maxBytes = kDefaultReadLimit) const;
    // Convenience forms; empty on failure.
    std::vector<unsigned char> getDataFromFile(const std::string& filename,
                                               std::size_t maxBytes = kDefaultReadLimit) const;
    std::string getStringFromFile(const std::string& filename,
                                  std::size_t maxBytes = kDefaultReadLimit) const;

    // The per-user directory for saved data, ending in '/'. Defaults to
    // $XDG_DATA_HOME/hoplark/ or ~/.local/share/hoplark/; created when first asked for.
    std::string getWritablePath() const;
    // Overrides the writable directory (created if missing); empty restores the default.
    void setWritablePath(const std::string& path);

    // Replace the file's content atomically: the data goes to a temporary file in the same
    // folder, is flushed to disk and renamed over the old file, so a reader sees the old
    // content or the new, never a mix. A relative path is taken inside the writable path.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    bool writeDataToFile(const void* data, std::size_t length, const std::string& path) const;

    // A relative path is taken inside the writable path, as for writing.
    bool removeFile(const std::string& path) const;
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool getFileModificationTime(const std::string& path, std::time_t& out) const;

private:
    FileUtils() = default;
    std::string resolveWritable(const std::string& path) const;
    static std::string defaultWritablePath();

    mutable std::mutex mMutex;
    std::vector<std::string> mSearchPaths;
    mutable std::string mWritablePath; // filled with the default on first use
};

} // namespace engine
