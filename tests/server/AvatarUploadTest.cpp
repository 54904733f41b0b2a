/*
 * Runs a room server with avatar uploads over FTP turned on and checks, over real FTP and HTTP
 * connections, who may upload a face picture, where it ends up and how the FTP login is configured
 * and handed out. Each test starts a RoomServer, registers players and has them pull their record
 * before any upload, because uploads are tied to a player that has pulled. Uploads go through
 * CurlConnection::ftpSend, or through test::ftpUpload and LoopbackClient when a test must pick the
 * loopback source address or read exact reply codes. The login is read back from the settings
 * file, the AvatarLogin page and the server log.
 */
#include "LoopbackClient.h"
#include "support/RoomServer.h"

#include "platform/CurlConnection.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vantor {
namespace {

using test::RoomServer;

// Builds the same bytes on every call (fixed leading bytes, 300 filler bytes and fixed closing
// bytes), so a stored upload can be compared byte for byte with what the faces address serves
// back.
std::string fakeJpeg()
{
    std::string bytes = "\xFF\xD8\xFF\xE0";
    bytes += std::string(300, 'j');
    bytes += "\xFF\xD9";
    return bytes;
}

TEST(AvatarUpload, UploadedPictureBecomesTheSeatsFace)
{
    // Port 0 lets the server choose a free FTP port, and ftpPort() reports the one it took; 0
    // there means the FTP side did not start.
    RoomServer server(true, {"--ftp-port", "0"});
    ASSERT_GT(server.ftpPort(), 0);
    const auto player = server.registerPlayer("00113", "Faye");
    // Upload names are the first six characters of the player id plus .jpg, and every remote name
    // below is built from this prefix.
    const std::string prefix = player.id.substr(0, 6);
    test::TempFolder local;
    local.write(prefix + ".jpg", fakeJpeg());
    // The name ends in .jpg but the content is text, so the refusal below must come from the
    // bytes, not the name.
    local.write("text.jpg", "not a picture");

    CurlConnection connection(std::chrono::seconds(20));
    // The player program pulls while it runs: that live session lets it upload.
    ASSERT_FALSE(server.pullRecord(player).empty());
    // This is the default login, the same one the other tests find in the settings file and the
    // login page.
    FtpTarget target{"127.0.0.1", server.ftpPort(), "FTPuser", "Tavin924870", prefix + ".jpg"};
    // Refused: a wrong password, a file that is no JPEG, a name that is no player.
    FtpTarget wrongPassword = target;
    wrongPassword.password = "guess";
    EXPECT_FALSE(connection.ftpSend(wrongPassword, local / (prefix + ".jpg")));
    EXPECT_FALSE(connection.ftpSend(target, local / "text.jpg"));
    FtpTarget stranger = target;
    stranger.remoteName = "000001.jpg";
    EXPECT_FALSE(connection.ftpSend(stranger, local / (prefix + ".jpg")));
    FtpTarget escape = target;
    escape.remoteName = "..%2F..%2F" + prefix + ".txt";
    EXPECT_FALSE(connection.ftpSend(escape, local / (prefix + ".jpg")));
    // None of the four refused uploads may leave a file behind: the faces address still answers
    // with an empty body.
    EXPECT_EQ(connection.getText(server.url("00113", "/faces/" + prefix + ".jpg")), "");

    // Only the right login, real picture bytes and the player's own name together get the upload
    // through.
    ASSERT_TRUE(connection.ftpSend(target, local / (prefix + ".jpg")));
    const auto bytes = connection.getBytes(server.url("00113", "/faces/" + prefix + ".jpg"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), fakeJpeg());

    // Seated at the practice table of 00114 (seat 1), the face address is in field 112.
    const std::string query = RoomServer::credentials(player);
    // The reply to this request is not checked; only its effect on the record read next is.
    connection.getText(server.url("00114", "/gameplay/UupdateCh3.asp?" + query + "&URT1=0"));
    const auto record =
        reply::splitFields(connection.getText(server.url("00114", "/gameplay/UplayerDN.asp?" + query)));
    // Checked against the face field of the highest seat, so reading the face field of any seat
    // from 1 to SeatCount below stays inside the record.
    ASSERT_GT(record.size(), static_cast<std::size_t>(field::seatField(field::SeatFaces, field::SeatCount)));
    const int seat = std::stoi(record[field::OwnSeat]);
    ASSERT_GE(seat, 1);
    // The expected address names room 00114, not 00113 where the picture was uploaded, so the
    // record points at the picture through the room the player sits in.
    EXPECT_EQ(record[field::seatField(field::SeatFaces, seat)],
              server.url("00114", "/faces/" + prefix + ".jpg"));
}

TEST(AvatarUpload, TheLoginComesFromTheSettingsFileNotTheCommandLine)
{
    RoomServer server(true, {"--ftp-port", "0"});
    std::ifstream first(server.settingsFile());
    std::stringstream defaults;
    defaults << first.rdbuf();
    EXPECT_NE(defaults.str().find("FtpUser=FTPuser\n"), std::string::npos) << defaults.str();
    EXPECT_NE(defaults.str().find("FtpPassword=Tavin924870\n"), std::string::npos) << defaults.str();

    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before restart() makes the server read it again.
    std::ofstream(server.settingsFile()) << "FtpUser=host\nFtpPassword=N3w-pass\n";
    server.restart();
    ASSERT_GT(server.ftpPort(), 0);
    const auto player = server.registerPlayer("00113", "Faye");
    const std::string prefix = player.id.substr(0, 6);
    test::TempFolder local;
    local.write(prefix + ".jpg", fakeJpeg());
    CurlConnection connection(std::chrono::seconds(20));
    ASSERT_FALSE(server.pullRecord(player).empty());
    const FtpTarget old{"127.0.0.1", server.ftpPort(), "FTPuser", "Tavin924870", prefix + ".jpg"};
    // After the restart the default login fails and only the one from the settings file works; no
    // command-line option set it.
    EXPECT_FALSE(connection.ftpSend(old, local / (prefix + ".jpg")));
    const FtpTarget configured{"127.0.0.1", server.ftpPort(), "host", "N3w-pass", prefix + ".jpg"};
    EXPECT_TRUE(connection.ftpSend(configured, local / (prefix + ".jpg")));
}

TEST(AvatarUpload, TheRoomHandsItsLoginToARegisteredPlayerAndAChangedPasswordBreaksNoUpload)
{
    RoomServer server(true, {"--ftp-port", "0"});
    ASSERT_GT(server.ftpPort(), 0);
    // The room runs with the public login: it says so at start.
    EXPECT_NE(server.log().find("warning: avatar uploads run with the default FTP login"), std::string::npos)
        << server.log();
    const auto player = server.registerPlayer("00113", "Faye");
    const std::string prefix = player.id.substr(0, 6);
    CurlConnection connection(std::chrono::seconds(20));
    // Fetches the AvatarLogin page of room 00113 with the given query string and returns the body,
    // which is empty whenever the room refuses.
    const auto loginPage = [&](const std::string& credentials) {
        return connection.getText(server.url("00113", "/secure/AvatarLogin.asp?" + credentials));
    };
    // A registered player gets three CRLF-terminated lines: the FTP user, the password and the FTP
    // port the server took.
    EXPECT_EQ(loginPage(RoomServer::credentials(player)),
              "FTPuser\r\nTavin924870\r\n" + std::to_string(server.ftpPort()) + "\r\n");
    // Nobody else gets it: a wrong credential, an unknown id, no id.
    test::RegisteredPlayer wrong = player;
    wrong.pp = "guess";
    EXPECT_EQ(loginPage(RoomServer::credentials(wrong)), "");
    wrong = player;
    // Replaces only the six-character prefix and keeps the rest, so the id is unknown even though
    // its tail still matches.
    wrong.id = "ZZZZZZ" + player.id.substr(6);
    EXPECT_EQ(loginPage(RoomServer::credentials(wrong)), "");
    EXPECT_EQ(loginPage(""), "");

    // The host changes the login; the room hands out the new one, and an upload with it works.
    std::ofstream(server.settingsFile()) << "FtpUser=host\nFtpPassword=N3w-pass\n";
    server.restart();
    // The log keeps both runs: only the first one warned.
    const std::string log = server.log();
    const std::string warning = "warning: avatar uploads run with the default FTP login";
    // Searching again from one past the first warning finds nothing, so across both runs the
    // warning appears exactly once.
    EXPECT_EQ(log.find(warning, log.find(warning) + 1), std::string::npos) << log;
    // A start line must appear after the first warning, which shows the log also holds output
    // written after that warning.
    EXPECT_NE(log.find("VantorRoom: avatar uploads by FTP", log.find(warning)), std::string::npos) << log;
    const std::string answer = loginPage(RoomServer::credentials(player));
    // The page now serves the user and password from the settings file, together with the current
    // FTP port.
    EXPECT_EQ(answer, "host\r\nN3w-pass\r\n" + std::to_string(server.ftpPort()) + "\r\n");
    test::TempFolder local;
    local.write(prefix + ".jpg", fakeJpeg());
    const FtpTarget given{"127.0.0.1", server.ftpPort(), "host", "N3w-pass", prefix + ".jpg"};
    EXPECT_TRUE(connection.ftpSend(given, local / (prefix + ".jpg")));
}

TEST(AvatarUpload, ARoomWithoutUploadsHandsOutNoLogin)
{
    // Without the --ftp-port option uploads are off, and the login page answers 404 with a fixed
    // text instead of a login.
    RoomServer server(true);
    const auto player = server.registerPlayer("00113", "Faye");
    CurlConnection connection(std::chrono::seconds(20));
    const HttpResult answer =
        connection.get(server.url("00113", "/secure/AvatarLogin.asp?" + RoomServer::credentials(player)));
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body, "This room takes no avatar pictures.\n");
}

// Sends a raw HTTP GET to the room's web port from the given loopback source address and returns
// the body. In the test below, each player pulls from its own address and later uploads from that
// same address.
std::string pullFrom(const RoomServer& server, const test::RegisteredPlayer& player,
                     const std::string& source)
{
    return test::responseBody(
        test::httpGet(static_cast<unsigned short>(server.port()),
                      "/QFX003-00113/gameplay/UplayerDN.asp?" + RoomServer::credentials(player), source));
}

TEST(AvatarUpload, AnUploadUnderAnotherPlayersNameIsRefusedLikeEveryOtherRefusal)
{
    RoomServer server(true, {"--ftp-port", "0"});
    const auto port = static_cast<unsigned short>(server.ftpPort());
    ASSERT_GT(port, 0);
    const auto victim = server.registerPlayer("00113", "Vera");
    const auto attacker = server.registerPlayer("00113", "Mallory");
    const auto absent = server.registerPlayer("00113", "Quiet"); // registered, never pulled
    const std::string victimName = victim.id.substr(0, 6) + ".jpg";
    // A full record here is at least 1000 bytes; a shorter body means the pull failed, and the
    // upload checks after it would prove nothing.
    ASSERT_GE(pullFrom(server, victim, "127.0.0.1").size(), 1000u);
    ASSERT_GE(pullFrom(server, attacker, "127.0.0.2").size(), 1000u);
    const std::string victimFace = fakeJpeg();
    std::string attackerFace = fakeJpeg();
    // One changed byte makes this picture differ from the first player's, so the check on the
    // stored face can tell which upload was kept.
    attackerFace[10] = 'X';
    // The first player uploads under its own name from the address it pulled from, and 226 means
    // the transfer was stored.
    ASSERT_EQ(
        test::ftpUpload(port, "FTPuser", "Tavin924870", victimName, victimFace, "127.0.0.1").substr(0, 3),
        "226");

    // The attacker, who holds the FTP login like every player, tries the victim's name.
    const std::string refusal =
        test::ftpUpload(port, "FTPuser", "Tavin924870", victimName, attackerFace, "127.0.0.2");
    // 553 refuses the upload under the first player's name even though the FTP login itself is
    // correct.
    EXPECT_EQ(refusal.substr(0, 3), "553") << refusal;
    // Every refusal reads the same, so none tells which names belong to players.
    const std::string refusals[] = {
        test::ftpUpload(port, "FTPuser", "Tavin924870", "ZZZZZZ.jpg", attackerFace, "127.0.0.2"),
        test::ftpUpload(port, "FTPuser", "Tavin924870", absent.id.substr(0, 6) + ".jpg", attackerFace,
                        "127.0.0.2"),
        test::ftpUpload(port, "FTPuser", "Tavin924870", attacker.id.substr(0, 6) + ".jpg", "not a picture",
                        "127.0.0.2"),
        test::ftpUpload(port, "FTPuser", "Tavin924870", "../" + victimName, attackerFace, "127.0.0.2"),
    };
    // Each refusal must match the first in full, reply text included, not only in its code: an
    // unknown name, a player that never pulled, non-picture bytes under the sender's own name, and
    // a name with a parent-directory step.
    for (const auto& other : refusals)
        EXPECT_EQ(other, refusal);
    CurlConnection connection(std::chrono::seconds(20));
    // After all the refused uploads, the stored face is still the first player's unchanged
    // picture.
    const auto kept = connection.getBytes(server.url("00113", "/faces/" + victimName));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), victimFace);

    // Its own picture goes through.
    EXPECT_EQ(test::ftpUpload(port, "FTPuser", "Tavin924870", attacker.id.substr(0, 6) + ".jpg", attackerFace,
                              "127.0.0.2")
                  .substr(0, 3),
              "226");
}

TEST(AvatarUpload, FailedLoginsAreThrottledPerAddressAndNeverLoggedOneByOne)
{
    // The limit of 20 failed logins per minute sets the counts checked below.
    RoomServer server(true, {"--ftp-port", "0", "--login-failures-per-minute", "20"});
    const auto port = static_cast<unsigned short>(server.ftpPort());
    // Ten failures at once are allowed (half the minute's 20), then the address is refused.
    int failed = 0;
    int throttled = 0;
    for (int session = 0; session < 10; ++session) {
        test::LoopbackClient control(port, "127.0.0.2");
        ASSERT_EQ(control.line().substr(0, 3), "220");
        for (int attempt = 0; attempt < 3; ++attempt) {
            // USER and PASS are sent together; the first line read back is the USER reply and the
            // second the PASS reply.
            control.send("USER FTPuser\r\nPASS secret-guess-" + std::to_string(attempt) + "\r\n");
            control.line();
            const std::string answer = control.line();
            if (answer.rfind("530", 0) == 0) ++failed;
            if (answer.rfind("421", 0) == 0) ++throttled;
            // A session ends at its first reply that is not 530, so once throttling starts each
            // later session adds a single 421.
            if (answer.rfind("530", 0) != 0) break;
        }
    }
    // Tracing the loop: sessions one to three give nine 530 replies, the fourth gives the tenth
    // and then a 421 that ends it, and sessions five to ten each end on their first 421, so
    // throttled reaches seven, above the five required.
    EXPECT_EQ(failed, 10);
    EXPECT_GE(throttled, 5);
    // The right password from that address is refused for now; from another it works.
    test::LoopbackClient guesser(port, "127.0.0.2");
    guesser.line();
    guesser.send("USER FTPuser\r\nPASS Tavin924870\r\n");
    guesser.line();
    // The right password is refused here too, because that address is still throttled.
    EXPECT_EQ(guesser.line().substr(0, 3), "421");
    test::LoopbackClient player(port, "127.0.0.3");
    player.line();
    player.send("USER FTPuser\r\nPASS Tavin924870\r\n");
    player.line();
    EXPECT_EQ(player.line().substr(0, 3), "230");
    // No line for each attempt, and no password in the log.
    const std::string log = server.log();
    EXPECT_EQ(log.find("refused from"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-guess"), std::string::npos) << log;
}

} // namespace
} // namespace vantor
