/*
 * Reads the command line into options that already hold their defaults. Each argument but the help
 * flag takes the one after it as its value, which is checked against a range before it is
 * converted and stored. Parsing stops at the first problem, leaving the earlier arguments applied;
 * when an option is repeated, the last one wins.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace server {

namespace {

bool toNumber(const std::string& text, double low, double high, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so `80x` fails while `1e3` passes as 1000. Not-a-number
    // fails both comparisons and infinity exceeds `high`.
    return end == text.c_str() + text.size() && value >= low && value <= high;
}

} // namespace

// The defaults here are written by hand and must be kept equal to those of ServerOptions and
// ServerLimits.
const char* ServerOptions::usage()
{
    return "usage: hoplark-server [options]\n"
           "  --port N             port to listen on; 0 picks a free one (default 8080)\n"
           "  --address A          address to listen on (default 127.0.0.1)\n"
           "  --db URL             sqlite:PATH or postgresql://... (default sqlite:hoplark-scores.sqlite)\n"
           "  --db-replica URL     a PostgreSQL replica the leaderboards read from\n"
           "  --threads N          network threads (default: one per processor)\n"
           "  --workers N          threads running requests, one database connection each (default 16)\n"
           "  --max-connections N  open connections at most (default 1024)\n"
           "  --read-timeout-ms N  time a request may take to arrive (default 10000)\n"
           "  --write-rate N       writes a second per client address; 0: no limit (default 5)\n"
           "  --write-burst N      writes at once per client address (default 20)\n"
           "  --help               this text\n";
}

bool ServerOptions::parse(const std::vector<std::string>& arguments, ServerOptions& options,
                          std::string& problem)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after the help flag, so a later bad argument still makes the call
            // fail.
            options.help = true;
            continue;
        }
        // A name listed here needs a branch below: without one, the option and its value would be
        // accepted and silently ignored.
        static const char* const kKnown[] = {"--port",
                                             "--address",
                                             "--db",
                                             "--db-replica",
                                             "--threads",
                                             "--workers",
                                             "--max-connections",
                                             "--read-timeout-ms",
                                             "--write-rate",
                                             "--write-burst"};
        // `name` is a std::string, so this compares characters, not pointers. It comes before the
        // check for a value, so an unknown last argument is reported as unknown.
        if (std::find(std::begin(kKnown), std::end(kKnown), name) == std::end(kKnown)) {
            problem = "unknown argument " + name;
            return false;
        }
        if (i + 1 >= arguments.size()) {
            problem = name + " needs a value";
            return false;
        }
        // Steps past the value, so it is not read as an option. Whatever follows is taken, even
        // another option: `--db --port` names a database `--port`.
        const std::string& value = arguments[++i];
        double number = 0;
        auto numberIn = [&](double low, double high) {
            if (toNumber(value, low, high, number)) return true;
            problem = name + " must be a number from " + std::to_string(static_cast<long long>(low)) +
                      " to " + std::to_string(static_cast<long long>(high));
            return false;
        };
        if (name == "--port") {
            if (!numberIn(0, 65535)) return false;
            // The range check comes first because converting a double that does not fit the
            // integer type is undefined. Fractions are cut off: 80.9 becomes 80.
            options.port = static_cast<unsigned short>(number);
        } else if (name == "--address") {
            options.address = value;
        } else if (name == "--db") {
            options.database = value;
        } else if (name == "--db-replica") {
            options.replica = value;
        } else if (name == "--threads") {
            if (!numberIn(0, 1024)) return false;
            options.threads = static_cast<int>(number);
        } else if (name == "--workers") {
            if (!numberIn(1, 1024)) return false;
            options.workers = static_cast<int>(number);
        } else if (name == "--max-connections") {
            if (!numberIn(1, 1000000)) return false;
            options.limits.maxConnections = static_cast<std::size_t>(number);
        } else if (name == "--read-timeout-ms") {
            if (!numberIn(1, 3600000)) return false;
            options.limits.readTimeout = std::chrono::milliseconds(static_cast<long long>(number));
        } else if (name == "--write-rate") {
            if (!numberIn(0, 1000000)) return false;
            // Kept as a double, so 0.5 means one write every two seconds.
            options.limits.writesPerSecond = number;
        } else if (name == "--write-burst") {
            // At least 1, because an allowed write takes a whole token and a smaller bucket could
            // never hold one.
            if (!numberIn(1, 1000000)) return false;
            options.limits.writeBurst = number;
        }
    }
    return true;
}

} // namespace server
