#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The hoplark-server program run as a child process on a free loopback port; killed with
// SIGKILL when the object goes (or when the test asks).
class ServerProcess {
public:
    // Starts the server with `--port 0 --db url` and `extra` arguments and waits (at most 10 s)
    // for the line that names its port; port() is 0 when it did not start.
    ServerProcess(const std::string& databaseUrl, const std::vector<std::string>& extra);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    unsigned short port() const { return mPort; }
    void kill();

private:
    pid_t mPid = -1;
    unsigned short mPort = 0;
};
