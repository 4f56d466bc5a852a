#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Blocking HTTP GETs for the leaderboard and the profile pictures, safe against any server:
// http and https only (a redirect elsewhere, to file:// say, is refused), at most three
// redirects, a connect timeout and a bound on the whole transfer, and a cap on the bytes taken
// in. No signals are used, so it may run on any thread. Never on the main thread.
class HttpFetch {
public:
    static constexpr std::size_t kMaxJsonBytes = 1024 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 512 * 1024;
    static constexpr long kMaxRedirects = 3;

    struct Timeouts {
        long connectMs = 5000;
        long totalMs = 15000;
    };
    // The timeouts every fetch uses from now on (tests shorten them).
    static void setTimeouts(const Timeouts& timeouts);
    static Timeouts getTimeouts();

    // Receives the body in blocks; false stops the transfer.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    // GETs `url` with the user agent "libcurl-agent/1.0", handing the body to `sink` while it
    // stays within `maxBytes`. 0 when the transfer completed; otherwise libcurl's error code
    // (a body over the cap, a refused scheme, a timeout, ...). `error` says why.
    static int get(const std::string& url, std::size_t maxBytes, const Sink& sink, std::string& error);
    // The body as one string (at most `maxBytes`).
    static int getText(const std::string& url, std::size_t maxBytes, std::string& body, std::string& error);
};
