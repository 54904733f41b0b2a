#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantor::test {
namespace {

// Running: it exists and is not a zombie (an orphan's new parent may be slow to reap it).
bool alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

// A test process that dies (here: a forked stand-in ending with _exit, as a crash or a time-out
// kill would) takes the programs it started with it, so none keeps a port or the runner's pipe.
TEST(ChildProcessTest, AProgramStartedByATestEndsWhenTheTestProcessEnds)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t testProcess = fork();
    ASSERT_GE(testProcess, 0);
    if (testProcess == 0) {
        int outFd = -1;
        const pid_t program = startProgram({"/bin/sleep", "60"}, outFd, "/dev/null");
        (void)!write(report[1], &program, sizeof program);
        _exit(0);
    }
    close(report[1]);
    pid_t program = -1;
    ASSERT_EQ(read(report[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(testProcess, &status, 0), testProcess);

    // The orphan is re-parented (to init or a subreaper), which reaps it once it is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (alive(program) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool survived = alive(program);
    if (survived) ::kill(program, SIGKILL);
    EXPECT_FALSE(survived) << "the started program outlived the process that started it";
}

} // namespace
} // namespace vantor::test
