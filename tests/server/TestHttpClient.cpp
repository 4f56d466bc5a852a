/*
 * Talks HTTP to a server on the loopback address with blocking calls, so that a test reads top to
 * bottom. request() builds a message, sends it over the connection kept from the call before, or
 * over a new one, and turns the answer into a plain Reply; failures come back as status 0 and not
 * as an exception from the socket calls. exchangeRaw() shares nothing with that connection: it
 * sends bytes as they are, for input that a proper HTTP client would not produce.
 */
#include "tests/server/TestHttpClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cctype>
#include <sys/socket.h>
#include <sys/time.h>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

void setTimeouts(tcp::socket& socket, std::chrono::milliseconds timeout)
{
    // The option takes seconds and microseconds apart, with the microseconds below a million: 1500
    // ms becomes 1 s and 500000 us.
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
}

bool connectTo(tcp::socket& socket, unsigned short port, std::chrono::milliseconds timeout)
{
    boost::system::error_code error;
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), error);
    if (error) return false;
    // The options need an open socket, and it is connect that opens it.
    setTimeouts(socket, timeout);
    return true;
}

} // namespace

// The socket refers to the context, so the context is declared first and destroyed last. The
// buffer belongs to the connection because a read may take in bytes beyond the current answer; it
// has to go together with the socket.
struct TestHttpClient::Connection {
    net::io_context context;
    tcp::socket socket{context};
    beast::flat_buffer buffer;
};

TestHttpClient::TestHttpClient(unsigned short port, std::chrono::milliseconds timeout)
    : mPort(port), mTimeout(timeout)
{}

// Defined here because the unique_ptr needs the complete Connection type to delete it.
TestHttpClient::~TestHttpClient() = default;

TestHttpClient::Reply TestHttpClient::request(const std::string& method, const std::string& target,
                                              const std::string& body, const std::string& token)
{
    // Two rounds are enough: a failure on a kept connection drops it, so the second round starts
    // on a fresh one, and a failure there is final. The message is built and sent again as it was,
    // a POST too.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool fresh = !mConnection;
        if (fresh) {
            mConnection = std::make_unique<Connection>();
            if (!connectTo(mConnection->socket, mPort, mTimeout)) {
                mConnection.reset();
                return {};
            }
        }
        http::request<http::string_body> message{http::string_to_verb(method), target, 11};
        message.set(http::field::host, "127.0.0.1");
        message.method_string(method);
        if (!token.empty()) message.set(http::field::authorization, "Bearer " + token);
        if (!body.empty() || method == "POST") {
            message.set(http::field::content_type, "application/json");
            message.body() = body;
        }
        message.prepare_payload();
        boost::system::error_code error;
        http::write(mConnection->socket, message, error);
        http::response_parser<http::string_body> parser;
        // An answer with a body above 1048576 bytes counts as a read error and ends as status 0.
        parser.body_limit(1 << 20);
        if (!error) http::read(mConnection->socket, mConnection->buffer, parser, error);
        if (error) {
            mConnection.reset();
            // A kept-alive connection the server has closed meanwhile: once more on a new one.
            if (!fresh) continue;
            return {};
        }
        http::response<http::string_body> response = parser.release();
        Reply reply;
        reply.status = static_cast<int>(response.result_int());
        reply.body = response.body();
        for (const auto& field : response) {
            std::string name(field.name_string());
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Names are lowered first, so a test can look up a header however the server spells
            // it. When a header is repeated, the last value stays.
            reply.headers[name] = std::string(field.value());
        }
        // The server announced that it will close, so the next request starts on a new connection
        // at once.
        if (!response.keep_alive()) mConnection.reset();
        return reply;
    }
    return {};
}

TestHttpClient::RawExchange TestHttpClient::exchangeRaw(unsigned short port, const std::string& bytes,
                                                        std::chrono::milliseconds timeout)
{
    net::io_context context;
    tcp::socket socket(context);
    RawExchange exchange;
    if (!connectTo(socket, port, timeout)) return exchange;
    boost::system::error_code error;
    // A failed write is not the end: the server may have answered and closed before it took all
    // the bytes, and the loop below still collects that answer.
    net::write(socket, net::buffer(bytes), error);
    char block[4096];
    for (;;) {
        std::size_t count = socket.read_some(net::buffer(block), error);
        exchange.received.append(block, count);
        // A reset counts as closing just as an orderly end does. If the connection could not be
        // made in the first place, closedByServer stays false.
        if (error == net::error::eof || error == net::error::connection_reset) {
            exchange.closedByServer = true;
            break;
        }
        if (error) break; // timed out: the server kept the connection open
    }
    return exchange;
}
