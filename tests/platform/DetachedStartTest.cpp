#include "platform/DetachedStart.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Waits (up to a minute) until the file exists and ends with a line "end".
std::string waitForReport(const fs::path& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        if (content.size() >= 4 && content.compare(content.size() - 4, 4, "end\n") == 0) return content;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

TEST(DetachedStart, TheStartedProgramHoldsOnlyTheStandardDescriptors)
{
    test::TempFolder temp;
    // A descriptor this process holds open without close-on-exec, as the web engine's sockets are.
    const int held = ::open(temp.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 3);
    const fs::path report = temp / "report";
    // The shell lists its own descriptors and its session, written through a standard output
    // redirected for good (a redirection of one command would make the shell keep a copy).
    const std::string part = "'" + report.string() + ".part'";
    ASSERT_TRUE(startDetached("/bin/sh",
                              {"-c", "exec 1>" + part + "; ls /proc/$$/fd; ps -o sid= -p $$; echo end; mv " +
                                         part + " '" + report.string() + "'"}));
    const std::string content = waitForReport(report);
    ::close(held);
    ASSERT_FALSE(content.empty()) << "the program did not run";
    std::istringstream lines(content);
    std::vector<std::string> descriptors;
    std::string line;
    while (std::getline(lines, line) && line != "end")
        descriptors.push_back(line);
    ASSERT_GE(descriptors.size(), 2u);
    const std::string session = descriptors.back();
    descriptors.pop_back();
    EXPECT_EQ(descriptors, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_NE(session, std::to_string(::getsid(0))) << "a session of its own";
}

TEST(DetachedStart, NamesAreLookedUpOnThePathAndAMissingProgramIsReported)
{
    test::TempFolder temp;
    const fs::path marker = temp / "ran";
    EXPECT_TRUE(startDetached("sh", {"-c", "echo end > '" + marker.string() + "'"}));
    EXPECT_EQ(waitForReport(marker), "end\n");

    EXPECT_FALSE(startDetached(temp / "no-such-program", {}));
    temp.write("not-executable", "#!/bin/sh\n");
    EXPECT_FALSE(startDetached(temp / "not-executable", {}));
    EXPECT_FALSE(startDetached("", {}));
}

} // namespace
} // namespace vantor
