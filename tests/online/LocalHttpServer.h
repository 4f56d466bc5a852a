#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A throw-away HTTP server on the loopback for the network client's tests, well-behaved or
// hostile by path. Each connection gets a thread; stop() (or the destructor) closes every
// socket and joins them, whatever the handler was doing.
class LocalHttpServer {
public:
    // What a handler may do with its connection.
    class Connection {
    public:
        // False once the client has gone or the server stops.
        bool send(const std::string& bytes);
        // Waits up to `seconds`; false when the server stops meanwhile.
        bool wait(double seconds);
        void respond(int status, const std::string& contentType, const std::string& body);

    private:
        friend class LocalHttpServer;
        Connection(int socket, LocalHttpServer& server) : mSocket(socket), mServer(server) {}
        int mSocket;
        LocalHttpServer& mServer;
    };
    using Handler = std::function<void(Connection&)>;

    // The paths it answers; any other gets a 404.
    explicit LocalHttpServer(std::map<std::string, Handler> handlers);
    ~LocalHttpServer();

    // "http://127.0.0.1:<port>"
    std::string root() const;
    std::string url(const std::string& path) const { return root() + path; }
    // Requests received, by path.
    int requestsFor(const std::string& path);
    void stop();

private:
    void acceptLoop();
    void serve(int socket);

    std::map<std::string, Handler> mHandlers;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::thread mAcceptor;
    std::mutex mMutex;
    std::vector<std::thread> mConnections;
    std::vector<int> mSockets;
    std::map<std::string, int> mRequests;
};
