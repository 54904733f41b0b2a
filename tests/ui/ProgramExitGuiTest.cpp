// The player program ends when the player chooses Exit: the program runs as a process of its own
// with all its real parts (PlayerInputProbe), a real click on the rendered Exit button, and the
// process must end by itself.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vantor {
namespace {

using namespace std::chrono_literals;

struct ExitCase
{
    const char* window;
    bool registered; // a registered player starts in the lobby, a new one in the start-up window
};

class ProgramExitGuiTest : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(ProgramExitGuiTest, ExitEndsTheProgramProcess)
{
    const ExitCase& row = GetParam();
    test::TempFolder folder;
    test::TempFolder logs;
    // Nothing answers at these addresses: neither the room nor the update check holds anything up.
    const std::string room = test::unusedAddress().substr(7) + "/QFX003-00113";
    folder.write("TRVXuniverse.txt", room + "\r\n");
    folder.write("VantorSettings.txt", "UpdateServer=" + test::unusedAddress() + "\r\n");
    if (row.registered) {
        folder.write("TRVXcurUni.txt", room + "\r\n");
        folder.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n" + room + "\r\n");
    }
    const std::string target = std::string(row.window) + "/ExitButton";
    test::ChildProcess program(
        {VANTOR_INPUT_PROBE_EXE, "--folder", folder.path().string(), "--click", target},
        logs / "program.log");
    ASSERT_EQ(program.firstLine(120s), "clicked " + target) << logs.read("program.log");
    const auto status = program.waitForEnd(60s);
    ASSERT_TRUE(status.has_value()) << "the program still runs a minute after Exit\n"
                                    << logs.read("program.log");
    EXPECT_EQ(*status, 0) << logs.read("program.log");
}

INSTANTIATE_TEST_SUITE_P(Windows, ProgramExitGuiTest,
                         ::testing::Values(ExitCase{"Dialog", false}, ExitCase{"Form2", true}));

} // namespace
} // namespace vantor
