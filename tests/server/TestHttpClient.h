#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

// A blocking HTTP/1.1 client on one keep-alive connection to 127.0.0.1, reconnecting when the
// server closed it. Every read and write gives up after the timeout, so a test never hangs.
class TestHttpClient {
public:
    struct Reply {
        int status = 0; // 0: no answer (refused, reset, timed out)
        std::string body;
        std::map<std::string, std::string> headers; // names in lower case
    };

    explicit TestHttpClient(unsigned short port,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~TestHttpClient();

    Reply get(const std::string& target) { return request("GET", target, "", ""); }
    Reply post(const std::string& target, const std::string& body, const std::string& token = "")
    {
        return request("POST", target, body, token);
    }
    Reply request(const std::string& method, const std::string& target, const std::string& body,
                  const std::string& token);

    // Sends `bytes` on a new connection and reads until the server closes it or the timeout
    // passes: what arrived, and whether the server closed the connection.
    struct RawExchange {
        std::string received;
        bool closedByServer = false;
    };
    static RawExchange exchangeRaw(unsigned short port, const std::string& bytes,
                                   std::chrono::milliseconds timeout);

private:
    struct Connection;
    unsigned short mPort;
    std::chrono::milliseconds mTimeout;
    std::unique_ptr<Connection> mConnection;
};
