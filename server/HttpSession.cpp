/*
 * Serves one connection as a loop: readRequest, onRead, the router on a worker thread, respond,
 * send, onWrite, and back to readRequest while the connection is kept alive. The next read begins
 * only after the answer is written, so the single parser and response slot suffice. Completion
 * handlers run on the socket's strand, and the worker posts its answer back there instead of
 * touching the stream. Each pending step holds a shared pointer to the session, which is destroyed
 * once none is left.
 */
#include "server/HttpSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace server {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

constexpr const char* kServerName = "hoplark-server";

// Takes the error instead of throwing, because the client may have gone already; the address is
// then empty.
std::string addressOf(const boost::asio::ip::tcp::socket& socket)
{
    boost::system::error_code error;
    auto endpoint = socket.remote_endpoint(error);
    return error ? std::string() : endpoint.address().to_string();
}

} // namespace

// The buffer may grow to both limits together, and a read that needs more ends in buffer_overflow.
// The router, workers, limits and counter are held by reference and must outlive the session.
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, Router& router,
                         boost::asio::thread_pool& workers, const ServerLimits& limits,
                         std::atomic<std::size_t>& openConnections)
    : mStream(std::move(socket)), mBuffer(limits.headerBytes + limits.bodyBytes), mRouter(router),
      mWorkers(workers), mLimits(limits), mOpenConnections(openConnections)
{
    ++mOpenConnections;
    mRemoteAddress = addressOf(mStream.socket());
}

HttpSession::~HttpSession()
{
    --mOpenConnections;
}

void HttpSession::start()
{
    readRequest();
}

void HttpSession::readRequest()
{
    // A Beast parser takes one message, so each request gets a new one. The buffer is kept, as it
    // may already hold the start of the next request.
    mParser.emplace();
    mParser->header_limit(static_cast<std::uint32_t>(mLimits.headerBytes));
    mParser->body_limit(mLimits.bodyBytes);
    // The deadline covers the whole read, including the idle wait between two requests.
    mStream.expires_after(mLimits.readTimeout);
    http::async_read(mStream, mBuffer, *mParser,
                     beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
}

void HttpSession::onRead(beast::error_code error, std::size_t)
{
    if (error == http::error::end_of_stream || error == beast::error::timeout) return shutDown();
    if (error == http::error::header_limit || error == beast::http::error::buffer_overflow)
        return refuse(431, "the request's header is too large");
    if (error == http::error::body_limit) return refuse(413, "the request's body is too large");
    if (error) {
        // A malformed request earns a plain refusal; a vanished client, nothing.
        if (error.category() == http::make_error_code(http::error::bad_method).category())
            return refuse(400, "malformed request");
        return shutDown();
    }

    // Shared because respond still needs the version, method and keep-alive wish after the worker
    // is done.
    auto request = std::make_shared<http::request<http::string_body>>(mParser->release());
    HttpRequest routed;
    routed.method = std::string(request->method_string());
    routed.target = std::string(request->target());
    routed.authorization = std::string((*request)[http::field::authorization]);
    routed.body = request->body();
    routed.remoteAddress = mRemoteAddress;
    // The database may keep the worker waiting; the answer comes back on this session's strand.
    boost::asio::post(mWorkers, [self = shared_from_this(), request, routed = std::move(routed)] {
        HttpResponse answer = self->mRouter.handle(routed);
        boost::asio::post(self->mStream.get_executor(),
                          [self, request, answer = std::move(answer)]() mutable {
                              self->respond(*request, std::move(answer));
                          });
    });
}

void HttpSession::respond(const http::request<http::string_body>& request, HttpResponse answer)
{
    http::response<http::string_body> response{static_cast<http::status>(answer.status), request.version()};
    response.set(http::field::server, kServerName);
    response.set(http::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers)
        response.set(name, value);
    response.keep_alive(request.keep_alive());
    const bool head = request.method() == http::verb::head;
    // Taken before the body is moved away.
    const std::size_t length = answer.body.size();
    if (!head) response.body() = std::move(answer.body);
    response.prepare_payload();
    // A HEAD answer carries the length of the body it leaves out: for 120 bytes it says 120 and
    // sends none. This must follow prepare_payload, which would set the length from the empty
    // body.
    if (head) response.content_length(length);
    send(std::move(response), !request.keep_alive());
}

// Answers when no whole request was parsed, hence the fixed HTTP/1.1. The connection closes
// afterwards, since the start of a next request cannot be found. The message enters the JSON
// unescaped, so it must hold no quotes or backslashes.
void HttpSession::refuse(int status, const char* message)
{
    http::response<http::string_body> response{static_cast<http::status>(status), 11};
    response.set(http::field::server, kServerName);
    response.set(http::field::content_type, "application/json");
    response.set(http::field::connection, "close");
    response.body() = std::string("{\"error\":\"") + message + "\"}";
    response.prepare_payload();
    send(std::move(response), true);
}

void HttpSession::send(http::response<http::string_body> response, bool close)
{
    // The write goes on after this method returns, so the response has to live in the session.
    mResponse.emplace(std::move(response));
    mStream.expires_after(mLimits.readTimeout);
    http::async_write(mStream, *mResponse,
                      beast::bind_front_handler(&HttpSession::onWrite, shared_from_this(), close));
}

void HttpSession::onWrite(bool close, beast::error_code error, std::size_t)
{
    mResponse.reset();
    if (error || close) return shutDown();
    readRequest();
}

void HttpSession::shutDown()
{
    beast::error_code ignored;
    mStream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    mStream.close();
}

} // namespace server
