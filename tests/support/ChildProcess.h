#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor::test {

// Called in a forked child before exec: the child gets `signal` when the test process ends, even
// by a crash or a time-out kill, so no server started by a failed test lives on holding its port
// or the test runner's output pipe. Servers are started from the test's main thread, whose end is
// the process's end (the signal follows the forking thread).
void endWithParent(pid_t parent, int signal);

// Starts the program with the arguments; its standard output goes to a new pipe (returned in
// outFd), its standard error to errorFile (or to the same pipe when errorFile is empty).
pid_t startProgram(const std::vector<std::string>& arguments, int& outFd, const std::string& errorFile);

// Starts a server again on the port it had: the old one's port may take a moment to come free, so
// the start is tried up to 21 times, 250 ms apart; the last failure is thrown.
void relaunch(const std::function<void()>& launch);

// A program started by a test: its standard output comes through a pipe (firstLine reads what
// it prints once it is ready), its standard error goes to a log file. The destructor ends it
// with SIGTERM (SIGKILL after 10 seconds).
class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorLog);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line the program prints (without its end), or what came before the limit.
    std::string firstLine(std::chrono::milliseconds limit);
    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Waits up to limit for it to end by itself; its exit status (-1 when a signal ended it), or
    // nothing when it still runs.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit);
    // Ends it with SIGKILL (no clean shutdown) and waits.
    void kill();
    // Ends it with SIGTERM and waits; its exit status, -1 when it had to be killed.
    int stop();

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// Runs a program to its end; its exit code and everything it printed (output and error).
struct RunResult
{
    int exitCode = -1;
    std::string output;
};
RunResult runProgram(const std::vector<std::string>& arguments);

} // namespace vantor::test
