// hoplark-server: the game's leaderboard over HTTP. See ServerOptions::usage().
#include "server/HttpServer.h"
#include "server/ScoreStoreFactory.h"
#include "server/ServerOptions.h"

#include <csignal>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    server::ServerOptions options;
    std::string problem;
    // A bad command line ends with status 2 and the usage on stderr; help that was asked for goes
    // to stdout with status 0.
    if (!server::ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, problem)) {
        std::fprintf(stderr, "hoplark-server: %s\n%s", problem.c_str(), server::ServerOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(server::ServerOptions::usage(), stdout);
        return 0;
    }
    int threads =
        options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when it cannot tell.
    if (threads < 1) threads = 1;

    // The threads started below inherit the blocked signals, so only sigwait sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; ignored, the
    // write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        std::unique_ptr<server::ScoreStore> store =
            server::ScoreStoreFactory::open(options.database, options.replica, options.workers);
        // The server uses the store by reference, so the store is declared first and destroyed
        // last.
        server::HttpServer http(*store, options.limits);
        http.start(options.address, options.port, threads, options.workers);
        std::printf("hoplark-server listening on %s:%u\n", options.address.c_str(), http.port());
        std::fflush(stdout);
        int received = 0;
        // The main thread waits here until SIGINT or SIGTERM arrives; either one leads to an
        // orderly stop and status 0.
        sigwait(&signals, &received);
        http.stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hoplark-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
