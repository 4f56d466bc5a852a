/*
 * Runs the server binary as a child process and learns its port from what it prints. The
 * constructor forks, connects the child's standard output to a pipe and reads until the first line
 * is complete, the pipe ends or the time is up. kill() ends the child and collects its exit
 * status, and the destructor relies on it.
 */
#include "tests/server/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

ServerProcess::ServerProcess(const std::string& databaseUrl, const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments = {HOPLARK_SERVER_BINARY, "--port", "0", "--db", databaseUrl};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of arguments, which must not change from here on. execv
    // needs the null at the end.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0) return;
    mPid = fork();
    if (mPid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // As long as the parent held the write end open, read() would not report the end of the pipe
    // when the child dies early.
    close(output[1]);
    if (mPid < 0) {
        close(output[0]);
        return;
    }
    // "hoplark-server listening on 127.0.0.1:PORT\n"
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        // The short wait of 100 ms lets the loop look at its deadline even when the child prints
        // nothing.
        if (poll(&ready, 1, 100) <= 0) continue;
        char block[256];
        ssize_t count = read(output[0], block, sizeof block);
        if (count <= 0) break;
        line.append(block, static_cast<std::size_t>(count));
    }
    close(output[0]);
    std::size_t colon = line.rfind(':');
    if (line.find("listening on") != std::string::npos && colon != std::string::npos)
        mPort = static_cast<unsigned short>(std::atoi(line.c_str() + colon + 1));
}

ServerProcess::~ServerProcess()
{
    kill();
}

void ServerProcess::kill()
{
    if (mPid <= 0) return;
    ::kill(mPid, SIGKILL);
    int status = 0;
    waitpid(mPid, &status, 0);
    // Makes a second call do nothing, so the destructor can follow an explicit kill() without
    // signalling a process id that may be in use again.
    mPid = -1;
}
