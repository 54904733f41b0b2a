#include "platform/DetachedStart.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantor {

namespace {

// Only async-signal-safe calls from here on in the forked processes: the parent may have threads.
[[noreturn]] void runGrandchild(char* const* argv, int report)
{
    // The report pipe moves to descriptor 3 (closed by exec), everything above it goes.
    if (report != 3) {
        if (::dup2(report, 3) < 0) ::_exit(127);
        report = 3;
    }
    ::fcntl(report, F_SETFD, FD_CLOEXEC);
    if (::close_range(4, UINT_MAX, 0) != 0) {
        const long limit = ::sysconf(_SC_OPEN_MAX);
        for (long fd = 4; fd < (limit > 0 ? limit : 1024); ++fd)
            ::close(static_cast<int>(fd));
    }
    ::execvp(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    if (program.empty()) return false;
    // Everything the children need is made before the fork.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const auto written = ::write(pipeFds[1], &error, sizeof error);
            ::_exit(127);
        }
        if (grandchild == 0) runGrandchild(argv.data(), pipeFds[1]);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeded; an errno comes through when it failed.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(pipeFds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    return got == 0;
}

} // namespace vantor
