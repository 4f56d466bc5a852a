#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

// A fixed number of database connections shared by the server's threads: a caller borrows
// one, blocking while all are lent, and it comes back when the lease ends. Connections are
// made lazily by `connect`, and a lease marked broken is dropped so that the next borrower
// gets a fresh one.
template <typename Connection> class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : mPool(pool), mConnection(std::move(connection))
        {}
        ~Lease() { mPool.giveBack(std::move(mConnection), mBroken); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Connection& operator*() { return *mConnection; }
        Connection* operator->() { return mConnection.get(); }
        void markBroken() { mBroken = true; }

    private:
        ConnectionPool& mPool;
        std::unique_ptr<Connection> mConnection;
        bool mBroken = false;
    };

    ConnectionPool(int size, std::function<std::unique_ptr<Connection>()> connect)
        : mFree(static_cast<std::size_t>(size)), mConnect(std::move(connect))
    {}

    // Throws what `connect` throws when a new connection cannot be made.
    Lease borrow()
    {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mAvailable.wait(lock, [this] { return !mFree.empty(); });
            connection = std::move(mFree.back());
            mFree.pop_back();
        }
        if (!connection) {
            try {
                connection = mConnect();
            } catch (...) {
                giveBack(nullptr, true);
                throw;
            }
        }
        return Lease(*this, std::move(connection));
    }

private:
    void giveBack(std::unique_ptr<Connection> connection, bool broken)
    {
        if (broken) connection.reset();
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mFree.push_back(std::move(connection));
        }
        mAvailable.notify_one();
    }

    std::mutex mMutex;
    std::condition_variable mAvailable;
    std::vector<std::unique_ptr<Connection>> mFree;
    std::function<std::unique_ptr<Connection>()> mConnect;
};

} // namespace server
