/*
 * Integration tests run the registration window against a live test room server and check the room
 * key file it leaves. Each test writes the invited room host into TRVXuniverse.txt, loads a
 * RegistrationWindow with recording message and program-control objects, and reads the outcome.
 * The key file is then parsed with roomkeyfile::read. The test pulls the table record with the
 * key's credentials from each room, so a pass shows the server accepts those credentials.
 */
#include "lobby/RegistrationWindow.h"
#include "lobby/RoomKeyFile.h"
#include "platform/CurlConnection.h"
#include "platform/Text.h"
#include "protocol/ReplyText.h"

#include "support/RecordingEnvironment.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::RecordingMessages;
using test::RecordingProgramControl;

// Counts the pull failures reported to the hand-over. Showing the lobby does nothing here, so the
// test never leaves registration.
class CountingHandOver final : public RegistrationHandOver
{
public:
    void addPullFailure() override { ++pullFailures; }
    void showLobbyAsNewPlayer() override {}
    int pullFailures = 0;
};

// Pulls the table record of a room with a key's credentials, as the table window does.
std::vector<std::string> pull(const RoomKey& key, const std::string& host)
{
    CurlConnection connection(std::chrono::seconds(20));
    const std::string reply = connection.getText(
        "http://" + host + "/gameplay/UplayerDN.asp?UbrowserID=" + percentEncode(key.playerId) +
        "&UbrowserPN=" + percentEncode(key.browserPN) + "&UbrowserPP=" + percentEncode(key.browserPP));
    // Replies shorter than reply::MinimumPullLength count as a refusal and give an empty vector.
    // The forged-key check relies on this.
    if (reply.size() < reply::MinimumPullLength) return {};
    return reply::splitFields(reply);
}

class RegistrationServerTest : public ::testing::Test
{
protected:
    // Runs a registration from the start-up window for the invited room code.
    RegistrationWindow::Outcome registerFor(const std::string& code, const std::string& nickname)
    {
        // Rewritten on every call, so each registration in one test starts from the room host
        // given for that call.
        folder.write("TRVXuniverse.txt", server.host(code) + "\r\n");
        RegistrationWindow window(programFolder, connection, messages, program, settings, handOver);
        window.load({0, "", nickname});
        return window.outcome();
    }

    test::RoomServer server;
    test::TempFolder folder;
    ProgramFolder programFolder{folder.path()};
    CurlConnection connection{std::chrono::seconds(20)};
    RecordingMessages messages;
    RecordingProgramControl program;
    ProgramSettings settings;
    CountingHandOver handOver;
};

TEST_F(RegistrationServerTest, TheKeyFileWrittenLetsThePlayerPullInAllFourRooms)
{
    ASSERT_EQ(registerFor("00113", "Ann&URT4=x"), RegistrationWindow::Outcome::Registered) << server.log();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(program.quits, 0);

    const auto key = roomkeyfile::read(folder / "Rm-PtoP-QFX003-00113-0.keys");
    ASSERT_TRUE(key.has_value());
    EXPECT_FALSE(key->playerId.empty());
    EXPECT_EQ(key->roomHost, server.host("00113"));
    EXPECT_EQ(folder.read("TRVXcurUni.txt"), server.host("00113") + "\r\n");

    // The invited room and the next three codes must each serve a record whose field 1 is the
    // key's player id.
    for (const std::string code : {"00113", "00114", "00115", "00116"}) {
        SCOPED_TRACE(code);
        const std::vector<std::string> fields = pull(*key, server.host(code));
        ASSERT_GT(fields.size(), 19u);
        EXPECT_EQ(fields[1], key->playerId);
        EXPECT_EQ(fields[19], "Ann&URT4=x"); // the nickname arrived whole, not as a second parameter
    }

    // Copies the valid key and changes only browserPP. The server must refuse this pull, so pull
    // returns an empty vector.
    RoomKey forged = *key;
    forged.browserPP = "WRONG00";
    EXPECT_TRUE(pull(forged, server.host("00113")).empty());
}

TEST_F(RegistrationServerTest, ASecondRegistrationWritesTheSecondKeyWithItsOwnId)
{
    ASSERT_EQ(registerFor("00113", "First"), RegistrationWindow::Outcome::Registered);
    ASSERT_EQ(registerFor("00113", "Second"), RegistrationWindow::Outcome::Registered);
    // The second key file ends in -2, not -1, and the test pins that name.
    EXPECT_EQ(programFolder.list("*.keys"),
              (std::vector<std::string>{"Rm-PtoP-QFX003-00113-0.keys", "Rm-PtoP-QFX003-00113-2.keys"}));
    const auto first = roomkeyfile::read(folder / "Rm-PtoP-QFX003-00113-0.keys");
    const auto second = roomkeyfile::read(folder / "Rm-PtoP-QFX003-00113-2.keys");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->playerId, second->playerId);
    // Pulls from the room host stored in the second key, showing that its credentials fetch the
    // second nickname.
    const auto fields = pull(*second, second->roomHost);
    ASSERT_GT(fields.size(), 19u);
    EXPECT_EQ(fields[19], "Second");
}

TEST_F(RegistrationServerTest, ARoomMissingAmongTheFourEndsTheProgramWithoutAKey)
{
    // The demo rooms are 00113 to 00116, so a registration from 00115 cannot reach 00117.
    EXPECT_EQ(registerFor("00115", "Late"), RegistrationWindow::Outcome::RegisterFailed);
    // Exactly one message and one quit are expected, with no .keys file left behind after the
    // failed registration.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(program.quits, 1);
    EXPECT_TRUE(programFolder.list("*.keys").empty());
}

} // namespace
} // namespace vantor
