#pragma once

#include <chrono>
#include <cstddef>

namespace server {

// What one client may take of the server.
struct ServerLimits {
    std::size_t headerBytes = 8 * 1024;
    std::size_t bodyBytes = 4 * 1024;
    // A request must arrive whole within this time of the server starting to wait for it, and a
    // response must be taken within it; a connection idle that long is closed too.
    std::chrono::milliseconds readTimeout{10000};
    std::size_t maxConnections = 1024;
    // Writes (registrations, submissions) a second per client address, and how many at once;
    // a rate of 0 does not limit.
    double writesPerSecond = 5;
    double writeBurst = 20;
};

} // namespace server
