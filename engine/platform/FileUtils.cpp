/*
 * Finds and reads resources through the search paths, and writes saved data under a writable
 * folder. Reads go through fullPathForFilename; relative names for writing, removing and
 * modification times go through resolveWritable instead. The mutex guards only the search paths
 * and the writable path, which are copied out under the lock so that file operations run without
 * it.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Decides in the path methods whether a name is used as it stands or joined to a folder.
bool isAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives a folder that can be opened even when the path has none: "a.txt" gives ".", "/a.txt" gives
// "/", and "/x/a.txt" gives "/x".
std::string parentFolder(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const unsigned char* data, std::size_t length)
{
    while (length > 0) {
        // write may accept only part of the data: if it takes 4 of 10 bytes, the loop goes on with
        // the remaining 6. An interrupted call is simply repeated, and a length of zero succeeds
        // at once.
        ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power cut.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures are not reported, because the rename has already taken effect by the time this
    // runs.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> cleaned;
    for (const std::string& path : paths) {
        if (!path.empty()) cleaned.push_back(withTrailingSlash(path));
    }
    // The list is cleaned before the lock is taken, so other threads wait only for the swap. Order
    // and duplicates are kept, and empty entries are dropped.
    std::lock_guard<std::mutex> lock(mMutex);
    mSearchPaths = std::move(cleaned);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    if (path.empty()) return;
    std::lock_guard<std::mutex> lock(mMutex);
    std::string cleaned = withTrailingSlash(path);
    if (front) {
        // A folder put in front hides files of the same name in the later ones, since the first
        // match wins.
        mSearchPaths.insert(mSearchPaths.begin(), cleaned);
    } else {
        mSearchPaths.push_back(cleaned);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSearchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return std::string();
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : std::string();
    // Works on a copy, so the stat calls below do not hold the mutex and another thread may change
    // the list meanwhile.
    std::vector<std::string> paths = getSearchPaths();
    // The current directory is searched only while the list is empty; after that it has to be
    // listed like any other folder.
    if (paths.empty()) return isRegularFile(filename) ? filename : std::string();
    for (const std::string& folder : paths) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

// Takes the path as given, without the search paths; a relative one is resolved against the
// current directory.
bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readFile(const std::string& filename, std::vector<unsigned char>& out,
                         std::size_t maxBytes) const
{
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logWarning("FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logWarning("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st;
    // Checks the opened descriptor rather than the name, so the type and size belong to the very
    // file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logWarning("FileUtils: not a regular file: %s", path.c_str());
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        logWarning("FileUtils: %s is %lld bytes, over the limit of %zu", path.c_str(),
                   static_cast<long long>(st.st_size), maxBytes);
        ::close(fd);
        return false;
    }
    // The size is only a hint: the file may change while it is read, so the limit is
    // enforced on what actually arrives.
    out.resize(static_cast<std::size_t>(st.st_size) + 1);
    // The buffer has one byte more than the reported size, so an unchanged file reaches its end
    // without growing it: 100 bytes go into a buffer of 101, and the next read returns 0.
    std::size_t total = 0;
    bool ok = true;
    while (true) {
        if (total == out.size()) {
            // The buffer never exceeds maxBytes + 1. With a limit of 150, a buffer of 101 that
            // fills up grows to 151; if that fills too, the file is over the limit and the check
            // after the loop rejects it.
            if (out.size() > maxBytes) break;
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd, out.data() + total, out.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            logWarning("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ok = false;
            break;
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (ok && total > maxBytes) {
        logWarning("FileUtils: %s grew over the limit of %zu bytes", path.c_str(), maxBytes);
        ok = false;
    }
    if (!ok) {
        out.clear();
        return false;
    }
    // Cuts the buffer to the bytes that arrived, which also removes the spare byte and covers a
    // file that shrank.
    out.resize(total);
    return true;
}

// An empty file and a failed read both give an empty vector; call readFile where the difference
// matters.
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename, std::size_t maxBytes) const
{
    std::vector<unsigned char> data;
    readFile(filename, data, maxBytes);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename, std::size_t maxBytes) const
{
    std::vector<unsigned char> data;
    if (!readFile(filename, data, maxBytes)) return std::string();
    return std::string(data.begin(), data.end());
}

// Tries XDG_DATA_HOME, then HOME, then the user database, and accepts only absolute paths. It runs
// while getWritablePath holds mMutex, so it must not lock that mutex itself.
std::string FileUtils::defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && isAbsolute(xdg)) return withTrailingSlash(xdg) + "hoplark/";
    const char* home = std::getenv("HOME");
    std::string homePath = home && isAbsolute(home) ? home : "";
    if (homePath.empty()) {
        struct passwd entry;
        struct passwd* found = nullptr;
        char buffer[4096];
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
            isAbsolute(found->pw_dir)) {
            // pw_dir points into the local buffer, so it is copied before the buffer goes out of
            // scope.
            homePath = found->pw_dir;
        }
    }
    // The user id in the name keeps the folders of different users apart.
    if (homePath.empty()) return "/tmp/hoplark-" + std::to_string(::getuid()) + "/";
    return withTrailingSlash(homePath) + ".local/share/hoplark/";
}

std::string FileUtils::getWritablePath() const
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The default is kept after the first use, so later changes to the environment have no
        // effect until setWritablePath is called with an empty path.
        if (mWritablePath.empty()) mWritablePath = defaultWritablePath();
        path = mWritablePath;
    }
    // Runs on each call, so a folder deleted meanwhile is made again. The path is returned even if
    // this fails.
    if (!createDirectory(path)) logError("FileUtils: cannot create the writable folder %s", path.c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Only stores the path; the folder is created by the next getWritablePath. An empty value
    // makes that call work out the default again.
    mWritablePath = path.empty() ? std::string() : withTrailingSlash(path);
}

// For a relative path this also creates the writable folder, through getWritablePath, even when
// the caller only wants to remove or inspect a file.
std::string FileUtils::resolveWritable(const std::string& path) const
{
    return isAbsolute(path) ? path : getWritablePath() + path;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const
{
    return writeDataToFile(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(const void* data, std::size_t length, const std::string& path) const
{
    if (path.empty() || path.back() == '/') {
        logError("FileUtils: cannot write to \"%s\": not a file name", path.c_str());
        return false;
    }
    std::string target = resolveWritable(path);
    std::string folder = parentFolder(target);
    if (!createDirectory(folder)) {
        logError("FileUtils: cannot create %s", folder.c_str());
        return false;
    }
    // A short temporary name, so a target name near the file system's limit still works.
    std::string temp = withTrailingSlash(folder) + ".tmp-XXXXXX";
    // mkstemp replaces the X characters in place, so temp afterwards holds the real name for the
    // rename or the clean-up. The file sits in the target's folder because rename cannot cross
    // file systems.
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) {
        logError("FileUtils: cannot create a temporary file in %s: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st;
    // mkstemp creates the file readable by its owner only, so the mode is set by hand: that of the
    // file being replaced, or 0644 for a new one.
    mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    // The data must reach the disk before the rename; otherwise a crash could leave the target
    // name on an incomplete file.
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), length) && ::fsync(fd) == 0;
    // Saved at once because the later close can overwrite errno; the message then shows the first
    // failure.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        logError("FileUtils: cannot write %s: %s", target.c_str(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (path.empty()) return false;
    std::string target = resolveWritable(path);
    if (::unlink(target.c_str()) == 0) return true;
    // A file that is already missing is not worth a warning, but the result is still false.
    if (errno != ENOENT) logWarning("FileUtils: cannot remove %s: %s", target.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Makes one level per round: "/a/b" tries "/a", then "/a/b". Searching from pos + 1 skips
        // the leading slash, and the round that finds no further slash handles the full path and
        // ends the loop.
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty() || ::mkdir(part.c_str(), 0755) == 0 || errno == EEXIST) continue;
        logError("FileUtils: cannot create %s: %s", part.c_str(), std::strerror(errno));
        return false;
    }
    // EEXIST is also reported when a plain file has that name, so the final check makes sure the
    // result is a folder.
    return isDirectoryExist(path);
}

// Leaves out untouched on failure. A relative path is looked up in the writable folder, not in the
// search paths.
bool FileUtils::getFileModificationTime(const std::string& path, std::time_t& out) const
{
    if (path.empty()) return false;
    struct stat st;
    if (::stat(resolveWritable(path).c_str(), &st) != 0) return false;
    out = st.st_mtime;
    return true;
}

} // namespace engine
