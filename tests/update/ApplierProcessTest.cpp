// The real VantorUP program, copied into a program folder as it is installed, swapping a download
// signed with the build's key, and killed in the middle of the swap.
#include "FolderSnapshot.h"
#include "UpdateFakes.h"
#include "protocol/signing/SigningKeys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

// Passed to posix_spawn so the applier inherits this process's environment, including
// QT_QPA_PLATFORM set in SetUp.
extern char** environ;

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A player program that says which build it is when asked and otherwise notes that it was started.
std::string build(const std::string& name)
{
    // A shell script standing in for the player program: with --which it prints its build name,
    // and otherwise it appends the name to started.txt beside itself. So running() tells which
    // build is installed, and startedBuilds() tells which build was launched.
    return "#!/bin/sh\nif [ \"$1\" = --which ]; then echo " + name + "; exit 0; fi\necho " + name +
           " >> \"$(dirname \"$0\")/started.txt\"\n";
}

class ApplierProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The download is signed with the build's own secret key, so the copied VantorUP, which
        // carries that key's public half, accepts it.
        const auto secret = signing::readSecretKeyFile(VANTOR_UPDATE_KEY_FILE);
        ASSERT_TRUE(secret.has_value()) << "the build's update key " << VANTOR_UPDATE_KEY_FILE;
        fs::copy_file(VANTOR_UP_EXE, temp / "VantorUP");
        temp.write("VantorPoker", build("old"));
        // The old build must be executable, or running() could not ask it which build it is.
        fs::permissions(temp / "VantorPoker", static_cast<fs::perms>(0755));
        temp.write("VantorPoker.new", build("new"));
        temp.write("VantorPoker.new.sig", test::update::signatureFile(*secret, "1.3", build("new")));
        // The version file starts at "1.2" with a CRLF ending; after a full swap it must read
        // "1.3" with the version taken from the signature.
        temp.write("version.txt", "1.2\r\n");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    pid_t start(const std::vector<std::string>& arguments)
    {
        // posix_spawn does not search PATH, so argv[0] is the full path of the copied applier and
        // also the program to run.
        std::vector<std::string> args{(temp / "VantorUP").string()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    // The process's state change within the time limit: stopped (signal) or exited (code).
    std::optional<int> waitFor(pid_t pid, bool stopped, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG polls without blocking, and WUNTRACED makes a stop by signal visible. The
            // result is the stop signal, the exit code, or the negated terminating signal (a
            // SIGKILL gives -9), so a crash never looks like an exit code.
            const pid_t done = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
            if (done == pid && stopped && WIFSTOPPED(status)) return WSTOPSIG(status);
            if (done == pid && !stopped && WIFEXITED(status)) return WEXITSTATUS(status);
            if (done == pid && WIFSIGNALED(status)) return -WTERMSIG(status);
            std::this_thread::sleep_for(50ms);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::nullopt;
    }

    void kill(pid_t pid)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    std::string running() { return test::runProgram(temp / "VantorPoker", "--which"); }

    std::string startedBuilds()
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!fs::exists(temp / "started.txt") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        // started.txt may exist before the script has finished writing its line, so the read waits
        // a little longer.
        std::this_thread::sleep_for(100ms);
        return temp.read("started.txt");
    }

    test::TempFolder temp;
};

TEST_F(ApplierProcessTest, KilledBeforeTheReplaceLeavesTheOldProgramAndTheNextRunSwaps)
{
    // --stop-after makes the applier stop itself with SIGSTOP once the named step is done, so the
    // kill lands exactly between two steps.
    const pid_t drill = start({"--stop-after", "write-new"});
    ASSERT_EQ(waitFor(drill, true, 60s), SIGSTOP);
    EXPECT_TRUE(fs::exists(temp / "VantorPoker.part")) << "the new file was being written beside the old one";
    kill(drill);
    EXPECT_EQ(running(), "old");
    EXPECT_FALSE(fs::exists(temp / "started.txt"));

    // Running again without arguments must finish the swap that the killed run left half done.
    const pid_t applier = start({});
    ASSERT_EQ(waitFor(applier, false, 60s), 0);
    EXPECT_EQ(running(), "new");
    EXPECT_EQ(startedBuilds(), "new\n");
    EXPECT_EQ(temp.read("version.txt"), "1.3\r\n");
    for (const char* gone : {"VantorPoker.new", "VantorPoker.new.sig", "VantorPoker.part", "VantorPoker.old"})
        EXPECT_FALSE(fs::exists(temp / gone)) << gone;
}

TEST_F(ApplierProcessTest, KilledAfterTheReplaceLeavesTheNewProgram)
{
    const pid_t drill = start({"--stop-after", "replace"});
    ASSERT_EQ(waitFor(drill, true, 60s), SIGSTOP);
    kill(drill);
    EXPECT_EQ(running(), "new");
    // The replaced program must keep its owner execute bit.
    EXPECT_EQ(fs::status(temp / "VantorPoker").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.part"));
}

TEST_F(ApplierProcessTest, AnUnknownStepIsRefused)
{
    const pid_t applier = start({"--stop-after", "nowhere"});
    // An unknown step name ends the applier with exit code 2 before anything is touched.
    EXPECT_EQ(waitFor(applier, false, 30s), 2);
    EXPECT_EQ(running(), "old");
}

} // namespace
} // namespace vantor
