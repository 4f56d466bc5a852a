#pragma once

#include "server/ServerLimits.h"

#include <string>
#include <vector>

namespace server {

// The command line of hoplark-server.
struct ServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8080;
    std::string database = "sqlite:hoplark-scores.sqlite";
    std::string replica;
    int threads = 0; // network threads; 0: one per processor
    // Threads that run requests (and database connections, one each).
    int workers = 16;
    ServerLimits limits;
    bool help = false;

    // False with `problem` set when an argument is unknown or its value is not acceptable.
    static bool parse(const std::vector<std::string>& arguments, ServerOptions& options,
                      std::string& problem);
    static const char* usage();
};

} // namespace server
