/*
 * Accepts connections and owns the threads that serve them. Each finished accept arms the next
 * one, and an accepted socket becomes an HttpSession that lives on through its own pending
 * operations. Sessions borrow the router, the worker pool, the limits and the connection count
 * held here, so the threads must be joined before these members go.
 */
#include "server/HttpServer.h"

#include "server/HttpSession.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>

namespace server {

namespace net = boost::asio;
using tcp = boost::asio::ip::tcp;

// The retry timer runs on the acceptor's strand, so its handler and the accept handler never run
// at once.
HttpServer::HttpServer(ScoreStore& store, const ServerLimits& limits)
    : mLimits(limits), mWriteLimiter(limits.writesPerSecond, limits.writeBurst),
      mRouter(store, mWriteLimiter, mHasher), mAcceptor(net::make_strand(mContext)),
      mAcceptRetry(mAcceptor.get_executor())
{}

HttpServer::~HttpServer()
{
    stop();
}

void HttpServer::start(const std::string& address, unsigned short port, int threads, int workers)
{
    mWorkers = std::make_unique<net::thread_pool>(static_cast<std::size_t>(std::max(1, workers)));
    tcp::endpoint endpoint(net::ip::make_address(address), port);
    mAcceptor.open(endpoint.protocol());
    mAcceptor.set_option(net::socket_base::reuse_address(true));
    mAcceptor.bind(endpoint);
    mAcceptor.listen(net::socket_base::max_listen_connections);
    // Read back from the socket, since port 0 lets the system choose.
    mPort = mAcceptor.local_endpoint().port();
    // Must come before the threads: run() returns at once when the context has no work pending.
    accept();
    for (int i = 0; i < std::max(1, threads); ++i)
        mThreads.emplace_back([this] { mContext.run(); });
}

void HttpServer::accept()
{
    mAcceptor.async_accept(net::make_strand(mContext), [this](boost::system::error_code error,
                                                              tcp::socket socket) {
        if (error == net::error::operation_aborted || !mAcceptor.is_open()) return;
        if (error) {
            // Out of descriptors, say: try again shortly instead of spinning.
            mAcceptRetry.expires_after(std::chrono::milliseconds(50));
            mAcceptRetry.async_wait([this](boost::system::error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        // Sessions are counted in their constructor, on this same strand, so the count cannot
        // change upwards between this check and the new session.
        if (mOpenConnections.load() >= mLimits.maxConnections) {
            boost::system::error_code ignored;
            socket.close(ignored);
        } else {
            std::make_shared<HttpSession>(std::move(socket), mRouter, *mWorkers, mLimits, mOpenConnections)
                ->start();
        }
        accept();
    });
}

void HttpServer::stop()
{
    // Network threads end first, so no handler posts further jobs while the workers are being
    // joined. A second call, as from the destructor, finds the thread list empty.
    mContext.stop();
    for (std::thread& thread : mThreads) {
        if (thread.joinable()) thread.join();
    }
    mThreads.clear();
    if (mWorkers) {
        mWorkers->stop();
        mWorkers->join();
    }
    boost::system::error_code ignored;
    mAcceptor.close(ignored);
}

} // namespace server
