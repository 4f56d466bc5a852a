#pragma once

#include "server/RateLimiter.h"
#include "server/Router.h"
#include "server/ServerLimits.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace server {

// The HTTP front: listens on an address and port, serves keep-alive HTTP/1.1 connections with
// a pool of network threads, and hands each whole request to the router on a pool of worker
// threads of its own, so that requests waiting for the database never hold up the network
// (and submissions waiting together share one commit).
class HttpServer {
public:
    static constexpr int kDefaultWorkers = 16;

    HttpServer(ScoreStore& store, const ServerLimits& limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds (port 0: a free one) and starts `threads` network threads and `workers` worker
    // threads; throws boost::system::system_error when the address cannot be bound.
    void start(const std::string& address, unsigned short port, int threads, int workers = kDefaultWorkers);
    // Stops accepting, closes every connection and joins the threads.
    void stop();

    unsigned short port() const { return mPort; }
    std::size_t openConnections() const { return mOpenConnections.load(); }

private:
    void accept();

    ServerLimits mLimits;
    TokenHasher mHasher;
    RateLimiter mWriteLimiter;
    Router mRouter;
    std::atomic<std::size_t> mOpenConnections{0};
    boost::asio::io_context mContext;
    boost::asio::ip::tcp::acceptor mAcceptor;
    boost::asio::steady_timer mAcceptRetry;
    std::vector<std::thread> mThreads;
    std::unique_ptr<boost::asio::thread_pool> mWorkers;
    unsigned short mPort = 0;
};

} // namespace server
