/*
 * Reads files under a size limit and makes text printable for messages. readRegularFile opens the
 * path first and then asks fstat about the descriptor, so checks and reads concern the same file
 * even if the path is replaced meanwhile. Once the file is open, success and failure both leave
 * through the single close.
 */
#include "desktop/TextFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

std::string shown(const std::string& text, std::size_t maxShown)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < maxShown; ++i) {
        // The unsigned type keeps bytes from 0x80 up positive, so the shift yields an index from 0
        // to 15. Byte 0x1b gives 1 and 11, shown as \x1b. maxShown counts input bytes, so escaped
        // ones make the result longer.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > maxShown) out += "...";
    return out;
}

// without a writer is refused instead of waiting forever.
bool readRegularFile(const std::string& path, std::size_t maxBytes, const std::string& kind,
                     std::string& text, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        error = "is a directory, not a " + kind;
        ok = false;
    } else if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
        ok = false;
    }
    char buffer[4096];
    while (ok) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt read before any data arrives; that is no error, so the read is
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
            ok = false;
        } else if (got == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            // The file may grow after fstat, so the limit is checked again on what is read. Text
            // already in the string at the call counts too, and after a failure the part read so
            // far stays in it.
            error = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
            ok = false;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return ok;
}

} // namespace desktop
