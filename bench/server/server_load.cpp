// Load on hoplark-server over loopback: requests per second and latency percentiles of the
// top scores and of submissions with 1, 64 and 256 concurrent keep-alive clients, then a
// normal client's latency while 200 slowloris connections drip their headers a byte a second.
//
//   bench_server [--seconds N] [--db URL] [--threads N] [--workers N]
//
// The server runs in this process on a free port (SQLite in a temporary folder unless --db
// names another database), with the per-address write limit off: every client is 127.0.0.1.
#include "server/HttpServer.h"
#include "server/ScoreStoreFactory.h"
#include "server/TokenHasher.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Player {
    long long id;
    std::string token;
};

// One keep-alive connection; a request answers its status (0 when the connection failed).
class Client {
public:
    explicit Client(unsigned short port) : mSocket(mContext)
    {
        mSocket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        mSocket.set_option(tcp::no_delay(true));
    }

    int send(http::verb method, const std::string& target, const std::string& body, const std::string& token)
    {
        http::request<http::string_body> request{method, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
        if (!body.empty()) request.body() = body;
        request.prepare_payload();
        boost::system::error_code error;
        http::write(mSocket, request, error);
        if (error) return 0;
        http::response<http::string_body> response;
        http::read(mSocket, mBuffer, response, error);
        return error ? 0 : static_cast<int>(response.result_int());
    }

private:
    net::io_context mContext;
    tcp::socket mSocket;
    boost::beast::flat_buffer mBuffer;
};

struct Figures {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

double percentile(std::vector<double>& sorted, double fraction)
{
    if (sorted.empty()) return 0;
    std::size_t at =
        std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())));
    return sorted[at];
}

// `clients` threads each run `request(client index, request index)` on its own connection for
// `seconds`; latencies in milliseconds.
Figures load(unsigned short port, int clients, double seconds,
             const std::function<int(Client&, int, long)>& request)
{
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<long> failures{0};
    std::atomic<bool> go{false};
    const auto duration = std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Client client(port);
            while (!go.load())
                std::this_thread::yield();
            const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
            for (long i = 0; Clock::now() < end; ++i) {
                auto started = Clock::now();
                int status = request(client, c, i);
                if (status != 200) {
                    ++failures;
                    if (status == 0) return;
                }
                latencies[static_cast<std::size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            }
        });
    }
    auto started = Clock::now();
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& list : latencies)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    return Figures{static_cast<double>(all.size()) / elapsed, percentile(all, 0.5), percentile(all, 0.99),
                   failures.load()};
}

void report(const char* what, int clients, const Figures& figures)
{
    std::printf("%-12s %4d clients  %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms%s\n", what, clients,
                figures.perSecond, figures.p50, figures.p99, figures.failures ? "  (some failed)" : "");
    std::fflush(stdout);
}

// 200 connections that each send one byte of a request header a second, reconnecting when
// the server closes them, until `stop`.
void slowloris(unsigned short port, int connections, const std::atomic<bool>& stop,
               std::atomic<int>& reconnects)
{
    const std::string header = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";
    struct Drip {
        int fd = -1;
        std::size_t sent = 0;
    };
    auto open = [&]() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return -1;
        }
        fcntl(fd, F_SETFL, O_NONBLOCK);
        return fd;
    };
    std::vector<Drip> drips(static_cast<std::size_t>(connections));
    for (Drip& drip : drips)
        drip.fd = open();
    while (!stop.load()) {
        for (Drip& drip : drips) {
            char probe;
            bool closed = drip.fd < 0 || recv(drip.fd, &probe, 1, MSG_PEEK) == 0;
            if (closed) {
                if (drip.fd >= 0) close(drip.fd);
                drip.fd = open();
                drip.sent = 0;
                ++reconnects;
            }
            if (drip.fd < 0) continue;
            char byte = drip.sent < header.size() ? header[drip.sent] : 'a';
            if (::send(drip.fd, &byte, 1, MSG_NOSIGNAL) == 1) ++drip.sent;
        }
        for (int i = 0; i < 10 && !stop.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (Drip& drip : drips)
        if (drip.fd >= 0) close(drip.fd);
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 3;
    std::string database;
    int threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    int workers = 64;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--db")) database = argv[i + 1];
        if (!std::strcmp(argv[i], "--threads")) threads = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--workers")) workers = std::atoi(argv[i + 1]);
    }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hoplark-bench-" + std::to_string(getpid()));
    if (database.empty()) {
        std::filesystem::create_directories(folder);
        database = "sqlite:" + (folder / "scores.sqlite").string();
    }

    constexpr int kMostClients = 256;
    std::unique_ptr<server::ScoreStore> store = server::ScoreStoreFactory::open(database, "", workers);
    server::TokenHasher hasher;
    std::vector<Player> players;
    for (int i = 0; i < kMostClients; ++i) {
        std::string token = hasher.newToken();
        long long id = store->addPlayer("Bench" + std::to_string(i), "Runner", hasher.protect(token));
        players.push_back({id, token});
    }
    {
        // Scores for everyone, in parallel so that the commits group.
        std::vector<std::thread> seeders;
        for (int t = 0; t < 32; ++t)
            seeders.emplace_back([&, t] {
                for (int i = t; i < kMostClients; i += 32)
                    store->submitScore(players[i].id, 1000 + i);
            });
        for (std::thread& seeder : seeders)
            seeder.join();
    }

    server::ServerLimits limits;
    limits.writesPerSecond = 0;
    server::HttpServer http(*store, limits);
    http.start("127.0.0.1", 0, threads, workers);
    const unsigned short port = http.port();
    std::printf("hoplark-server in process on port %u, %d network threads, %d workers, %s, %.0f s a run\n",
                port, threads, workers, database.rfind("sqlite:", 0) == 0 ? "SQLite" : "PostgreSQL", seconds);

    auto topScores = [](Client& client, int, long) {
        return client.send(http::verb::get, "/hoplark/game_top_scores.php", "", "");
    };
    std::atomic<long long> nextScore{100000};
    auto submission = [&](Client& client, int c, long) {
        // Rising scores: every submission is a new best and a real write.
        const Player& player = players[static_cast<std::size_t>(c)];
        std::string body =
            "{\"id\": " + std::to_string(player.id) + ", \"score\": " + std::to_string(nextScore++) + "}";
        return client.send(http::verb::post, "/hoplark/scores", body, player.token);
    };
    for (int clients : {1, 64, 256})
        report("top scores", clients, load(port, clients, seconds, topScores));
    for (int clients : {1, 64, 256})
        report("submissions", clients, load(port, clients, seconds, submission));

    std::atomic<bool> stop{false};
    std::atomic<int> reconnects{0};
    std::thread attacker(slowloris, port, 200, std::cref(stop), std::ref(reconnects));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double underAttack = std::max(seconds, 12.0); // longer than the server's read timeout
    Figures figures = load(port, 1, underAttack, topScores);
    std::size_t open = http.openConnections();
    stop = true;
    attacker.join();
    report("slowloris", 1, figures);
    std::printf("  (200 slowloris connections dripping a byte a second; %zu connections open at the end; "
                "%d reconnects after the server closed them)\n",
                open, reconnects.load());
    std::printf("slowloris p99 %s 100 ms\n", figures.p99 <= 100 ? "<=" : ">");

    http.stop();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
