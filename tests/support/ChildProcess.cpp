/*
 * Helpers that start programs as child processes for tests. startProgram forks, ties the child's
 * life to the test process, points the child's stdout (and its stderr, unless a log file is given)
 * at a pipe, and execs. ChildProcess keeps the pid and the pipe's read end. waitForEnd, kill and
 * stop each set the pid to -1 once they reap the child, after which all three return at once. The
 * destructor stops the child and closes the pipe. runProgram reads all output to end of file, then
 * reaps.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantor::test {

// Retries while launch throws a std::exception, sleeping 250 ms between tries. The failure at
// attempt 20, the 21st, is rethrown, after about 5 s of sleeping in all.
void relaunch(const std::function<void()>& launch)
{
    for (int attempt = 0;; ++attempt) {
        try {
            launch();
            return;
        } catch (const std::exception&) {
            if (attempt >= 20) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
}

void endWithParent(pid_t parent, int signal)
{
    // Asks the kernel to send the given signal to this child when its parent dies.
    prctl(PR_SET_PDEATHSIG, signal);
    if (getppid() != parent) _exit(127); // the test ended between fork and prctl
}

pid_t startProgram(const std::vector<std::string>& arguments, int& outFd, const std::string& errorFile)
{
    int pipeFds[2];
    // O_CLOEXEC keeps the pipe from leaking into exec'd programs. Descriptors copied by dup2 do
    // not carry the flag, so the child's stdout stays open across exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // SIGKILL cannot be caught, so the child cannot outlive the test.
        endWithParent(parent, SIGKILL);
        dup2(pipeFds[1], STDOUT_FILENO);
        if (errorFile.empty()) {
            dup2(pipeFds[1], STDERR_FILENO);
        } else {
            const int errorFd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (errorFd >= 0) dup2(errorFd, STDERR_FILENO);
        }
        // After these closes the only write ends the child holds are its stdout and stderr, so
        // once it exits the parent's reads see end of file.
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // argv[0] serves as both the path execv runs and the program's first argument.
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips atexit handlers and stdio flushes copied from
        // the parent.
        _exit(127);
    }
    // The parent must drop its own write end, or reads would never see end of file.
    close(pipeFds[1]);
    outFd = pipeFds[0];
    return pid;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorLog)
{
    m_pid = startProgram(arguments, m_out, errorLog.string());
}

ChildProcess::~ChildProcess()
{
    stop();
    if (m_out >= 0) close(m_out);
}

std::string ChildProcess::firstLine(std::chrono::milliseconds limit)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The loop stops at the first newline, at the deadline, when poll times out or fails, or at
    // end of file. A partial line is returned as far as it got.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd poller{m_out, POLLIN, 0};
        if (poll(&poller, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        // One byte at a time: what follows the first line stays in the pipe.
        if (read(m_out, &c, 1) != 1) break;
        line += c;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

std::optional<int> ChildProcess::waitForEnd(std::chrono::milliseconds limit)
{
    if (m_pid <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // Checks with WNOHANG every 20 ms. On timeout or error it returns none and leaves m_pid
        // set, so stop or kill can still end the child.
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) break;
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::kill()
{
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // A blocking wait after SIGKILL reaps the child, so no zombie is left.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int ChildProcess::stop()
{
    if (m_pid <= 0) return -1;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid || done < 0) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult runProgram(const std::vector<std::string>& arguments)
{
    int outFd = -1;
    const pid_t pid = startProgram(arguments, outFd, "");
    RunResult result;
    char buffer[4096];
    ssize_t count;
    // Reads until end of file, which comes once every holder of the write end has closed it, then
    // waits with no time limit.
    while ((count = read(outFd, buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(count));
    close(outFd);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace vantor::test
