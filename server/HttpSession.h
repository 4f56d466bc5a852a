#pragma once

#include "server/Router.h"
#include "server/ServerLimits.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <memory>
#include <optional>

namespace server {

// One client connection: reads requests one after another within the read timeout and the
// size limits, answers each through the router, and closes on a timeout, an oversized or
// malformed request, or when either side asks to.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // `openConnections` counts this session while it lives.
    HttpSession(boost::asio::ip::tcp::socket socket, Router& router, boost::asio::thread_pool& workers,
                const ServerLimits& limits, std::atomic<std::size_t>& openConnections);
    ~HttpSession();

    void start();

private:
    void readRequest();
    void onRead(boost::beast::error_code error, std::size_t bytes);
    void respond(const boost::beast::http::request<boost::beast::http::string_body>& request,
                 HttpResponse answer);
    void send(boost::beast::http::response<boost::beast::http::string_body> response, bool close);
    void onWrite(bool close, boost::beast::error_code error, std::size_t bytes);
    void refuse(int status, const char* message);
    void shutDown();

    boost::beast::tcp_stream mStream;
    boost::beast::flat_buffer mBuffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> mParser;
    std::optional<boost::beast::http::response<boost::beast::http::string_body>> mResponse;
    Router& mRouter;
    boost::asio::thread_pool& mWorkers;
    const ServerLimits& mLimits;
    std::atomic<std::size_t>& mOpenConnections;
    std::string mRemoteAddress;
};

} // namespace server
