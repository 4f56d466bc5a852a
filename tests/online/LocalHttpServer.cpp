/*
 * Serves HTTP/1.1 on a loopback port chosen by the system. An acceptor thread polls the listener
 * and starts a thread for each accepted connection, which reads the request head, counts its path
 * and passes a Connection to the matching handler or answers 404. One mutex guards the counts and
 * the lists of sockets and threads. The waiting loops watch an atomic flag, so that stop() can
 * join their threads.
 */
#include "tests/online/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

bool LocalHttpServer::Connection::send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (mServer.mStopping) return false;
        // One call may take only part of the bytes, so the loop resumes at `sent`. MSG_NOSIGNAL
        // makes a write to a closed connection return an error instead of raising SIGPIPE, which
        // would end the test process.
        const ssize_t n = ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool LocalHttpServer::Connection::wait(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (mServer.mStopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !mServer.mStopping;
}

void LocalHttpServer::Connection::respond(int status, const std::string& contentType, const std::string& body)
{
    send("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

LocalHttpServer::LocalHttpServer(std::map<std::string, Handler> handlers) : mHandlers(std::move(handlers))
{
    mListener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks for any free port; getsockname() below reads back the one given.
    address.sin_port = 0;
    ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(mListener, 16);
    socklen_t length = sizeof(address);
    ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    mAcceptor = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

std::string LocalHttpServer::root() const
{
    return "http://127.0.0.1:" + std::to_string(mPort);
}

int LocalHttpServer::requestsFor(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests[path];
}

void LocalHttpServer::stop()
{
    // Only the first caller goes on, so the destructor may follow an explicit stop().
    if (mStopping.exchange(true)) return;
    // Once the acceptor has ended, nothing more is added to the two lists.
    mAcceptor.join();
    ::close(mListener);
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (int socket : mSockets)
            ::shutdown(socket, SHUT_RDWR);
        // Taken out so that the joins run without the mutex, which serve() may still need.
        connections.swap(mConnections);
    }
    for (std::thread& connection : connections)
        connection.join();
    // Closed after the joins, or the system could reuse a number that a connection thread still
    // holds.
    for (int socket : mSockets)
        ::close(socket);
}

void LocalHttpServer::acceptLoop()
{
    while (!mStopping) {
        pollfd waiting{mListener, POLLIN, 0};
        // The 20 ms limit lets the loop look at the stop flag again.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int socket = ::accept(mListener, nullptr, nullptr);
        if (socket < 0) continue;
        std::lock_guard<std::mutex> lock(mMutex);
        mSockets.push_back(socket);
        mConnections.emplace_back([this, socket] { serve(socket); });
    }
}

void LocalHttpServer::serve(int socket)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd waiting{socket, POLLIN, 0};
        if (mStopping) return;
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /a HTTP/1.1" the first space is at 3, so start is 4 and the next space, at 6, gives
    // the two characters "/a".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mRequests[path];
        const auto found = mHandlers.find(path);
        // Copied so that the handler runs after the mutex is released.
        if (found != mHandlers.end()) handler = found->second;
    }
    Connection connection(socket, *this);
    if (handler) {
        handler(connection);
    } else {
        connection.respond(404, "text/plain", "no such page");
    }
    // One request a connection: the client sees the end of the answer.
    ::shutdown(socket, SHUT_RDWR);
}
