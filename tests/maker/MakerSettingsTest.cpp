/*
 * Checks the settings reader. makersettings::parse turns Key=value text into MakerSettings, or
 * returns nothing and fills error with a message that names the bad line or key. format writes
 * settings back as text that parse reads to the same values. load reads VantorMaker.conf from a
 * data folder and writes it with owner-only permissions and a new access id from the given
 * generator when one is needed. It reports problems through error, loose permissions through a
 * warning, and a replaced id through a notice.
 */
#include "maker/MakerSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace vantor::maker {
namespace {

TEST(MakerSettings, EmptyTextGivesTheDefaults)
{
    std::string error;
    // Empty text is valid: every key takes its default, StartTls is try and there is one league
    // address.
    const auto settings = makersettings::parse("", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(settings->accessId.empty()); // load() makes one
    EXPECT_TRUE(settings->smtpUrl.empty());
    EXPECT_EQ(settings->smtpStartTls, StartTls::Try);
    ASSERT_EQ(settings->leagueAddresses.size(), 1u);
    EXPECT_EQ(settings->invitationsPerAddressPerDay, 3);
}

TEST(MakerSettings, ReadsEveryKey)
{
    std::string error;
    // Blanks around the key and the value are dropped, and CRLF endings are accepted. The value
    // runs to the line end, so a blank and a second '=' stay in the password. League addresses are
    // split at commas and trimmed, and 0 is a valid per-address limit.
    const auto settings = makersettings::parse("# comment\n"
                                               "AccessId = Secret123\r\n"
                                               "SmtpUrl=smtp://127.0.0.1:2525\n"
                                               "SmtpUser=mailer\nSmtpPassword=pa ss=word\n"
                                               "SmtpStartTls=always\nSmtpCaFile=/etc/ca.pem\n"
                                               "MailFrom=robot@maker.example\nMailFromName=Maker Robot\n"
                                               "LeagueAddresses=one@league.example, two@league.example\n"
                                               "SupportAddress=help@maker.example\n"
                                               "InvitationsPerAddressPerDay=0\nInvitationsPerHour=10\n"
                                               "RegistrationsPerHour=11\nWithdrawalsPerHour=12\n"
                                               "WithdrawalsPerDrawerPerDay=13\n"
                                               "RetryFirstSeconds=2\nRetryMaxSeconds=60\nGiveUpHours=1\n",
                                               error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->accessId, "Secret123");
    EXPECT_EQ(settings->smtpUrl, "smtp://127.0.0.1:2525");
    EXPECT_EQ(settings->smtpUser, "mailer");
    EXPECT_EQ(settings->smtpPassword, "pa ss=word");
    EXPECT_EQ(settings->smtpStartTls, StartTls::Always);
    EXPECT_EQ(settings->smtpCaFile, "/etc/ca.pem");
    EXPECT_EQ(settings->mailFrom, "robot@maker.example");
    EXPECT_EQ(settings->mailFromName, "Maker Robot");
    EXPECT_EQ(settings->leagueAddresses,
              (std::vector<std::string>{"one@league.example", "two@league.example"}));
    EXPECT_EQ(settings->supportAddress, "help@maker.example");
    EXPECT_EQ(settings->invitationsPerAddressPerDay, 0);
    EXPECT_EQ(settings->invitationsPerHour, 10);
    EXPECT_EQ(settings->registrationsPerHour, 11);
    EXPECT_EQ(settings->withdrawalsPerHour, 12);
    EXPECT_EQ(settings->withdrawalsPerDrawerPerDay, 13);
    EXPECT_EQ(settings->retryFirstSeconds, 2);
    EXPECT_EQ(settings->retryMaxSeconds, 60);
    EXPECT_EQ(settings->giveUpHours, 1);
}

TEST(MakerSettings, RefusesBadLinesNamingThem)
{
    // Each case pairs bad text with a piece of the expected message. Syntax errors and unknown
    // keys name their line, and bad values name their key. SmtpUser with SmtpStartTls=never is
    // refused as a pair because the login would travel in the clear. RetryFirstSeconds needs at
    // least 1, where MailsPerHour allows 0.
    const std::pair<std::string, std::string> cases[] = {
        {"Nonsense", "line 1 is not Key=value"},
        {"\nColour=blue", "line 2: unknown setting Colour"},
        {"AccessId=", "AccessId cannot be empty"},
        {"SmtpUrl=http://relay", "SmtpUrl must start with smtp:// or smtps://"},
        {"SmtpStartTls=maybe", "SmtpStartTls takes try, always or never"},
        {"MailFrom=a@b.example, c@d.example", "MailFrom is not one e-mail address"},
        {"LeagueAddresses=", "LeagueAddresses needs at least one address"},
        {"LeagueAddresses=league@x.example, nobody", "LeagueAddresses lists something"},
        {"MailsPerHour=-1", "MailsPerHour takes a number from 0"},
        {"AccessId=two words", "AccessId cannot hold a blank"},
        {"SmtpUser=mailer\nSmtpStartTls=never", "would send the relay's login (SmtpUser) in the clear"},
        {"RetryFirstSeconds=0", "RetryFirstSeconds takes a number from 1"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(makersettings::parse(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

TEST(MakerSettings, FormatReadsBackTheSame)
{
    MakerSettings settings;
    settings.accessId = "Other";
    settings.smtpUrl = "smtps://relay.example:465";
    settings.smtpStartTls = StartTls::Never;
    settings.leagueAddresses = {"a@league.example", "b@league.example"};
    settings.invitationsPerHour = 7;
    settings.withdrawalsPerDrawerPerDay = 4;
    std::string error;
    // A round trip through format and parse keeps the changed values, including Never and a
    // two-address list.
    const auto back = makersettings::parse(makersettings::format(settings), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->accessId, "Other");
    EXPECT_EQ(back->smtpUrl, "smtps://relay.example:465");
    EXPECT_EQ(back->smtpStartTls, StartTls::Never);
    EXPECT_EQ(back->leagueAddresses, settings.leagueAddresses);
    EXPECT_EQ(back->invitationsPerHour, 7);
    EXPECT_EQ(back->withdrawalsPerDrawerPerDay, 4);
}

TEST(MakerSettings, AnOlderFileCountsMailsPerHourAsInvitations)
{
    std::string error;
    const auto settings = makersettings::parse("MailsPerHour=9\n", error);
    ASSERT_TRUE(settings) << error;
    // The older MailsPerHour key sets only the invitation limit; the withdrawal limit keeps its
    // default.
    EXPECT_EQ(settings->invitationsPerHour, 9);
    EXPECT_EQ(settings->withdrawalsPerHour, MakerSettings{}.withdrawalsPerHour);
}

// Access ids "id-1", "id-2", ... as load() asks for them.
struct CountingIds
{
    // Counts its calls, so a test can see how many ids load asked for.
    std::string operator()() { return "id-" + std::to_string(++made); }
    int made = 0;
};

TEST(MakerSettings, LoadCreatesAnOwnerOnlyFileWithANewAccessId)
{
    test::TempFolder folder;
    const auto data = folder.path() / "data";
    std::string error;
    std::string warning;
    std::string notice;
    CountingIds ids;
    // The generator is passed through std::ref so that each load call advances this same counter;
    // a copy would start at 0 every time. The data folder does not exist yet, and load creates it
    // along with the file.
    const auto settings = makersettings::load(data, std::ref(ids), error, warning, notice);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->accessId, "id-1");
    EXPECT_TRUE(warning.empty()) << warning;
    EXPECT_TRUE(notice.empty()) << notice;
    // The leading newline shows that the AccessId line is not the file's first line.
    EXPECT_NE(folder.read("data/VantorMaker.conf").find("\nAccessId=id-1\n"), std::string::npos);
    struct stat status
    {
    };
    ASSERT_EQ(::stat((data / "VantorMaker.conf").c_str(), &status), 0);
    // Only the owner may read or write the new file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The next start keeps it.
    const auto again = makersettings::load(data, std::ref(ids), error, warning, notice);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->accessId, "id-1");
    EXPECT_TRUE(notice.empty()) << notice;

    folder.write("data/VantorMaker.conf", "AccessId=Changed\n");
    ::chmod((data / "VantorMaker.conf").c_str(), 0644);
    // A file with mode 0644 still loads with its own id, but the warning tells the host to run
    // chmod 600.
    const auto changed = makersettings::load(data, std::ref(ids), error, warning, notice);
    ASSERT_TRUE(changed) << error;
    EXPECT_EQ(changed->accessId, "Changed");
    EXPECT_NE(warning.find("chmod 600"), std::string::npos);
}

TEST(MakerSettings, TheRetiredPublicAccessIdIsReplacedAtStart)
{
    // Each case pairs a file naming the public id with the text expected after load. The id line
    // is replaced in place, with comments and other lines kept. A file without an id gets one
    // appended, and two id lines both naming the public id collapse into one. A fresh generator
    // per case still yields id-2, so load asks it at least twice.
    const std::pair<std::string, std::string> cases[] = {
        {"# mine\nAccessId=TKdma8261RPsv\nMailsPerHour=9\n", "# mine\nAccessId=id-2\nMailsPerHour=9\n"},
        {"MailsPerHour=9", "MailsPerHour=9\nAccessId=id-2\n"},
        {"AccessId = TKdma8261RPsv\nAccessId=TKdma8261RPsv\n", "AccessId=id-2\n"},
    };
    for (const auto& [before, after] : cases) {
        test::TempFolder folder;
        folder.write("VantorMaker.conf", before);
        ::chmod((folder.path() / "VantorMaker.conf").c_str(), 0600);
        std::string error;
        std::string warning;
        std::string notice;
        CountingIds ids;
        const auto settings = makersettings::load(folder.path(), std::ref(ids), error, warning, notice);
        ASSERT_TRUE(settings) << error;
        EXPECT_EQ(settings->accessId, "id-2") << before;
        EXPECT_EQ(folder.read("VantorMaker.conf"), after) << before;
        EXPECT_NE(notice.find("has a new one now"), std::string::npos) << notice;
        struct stat status
        {
        };
        ASSERT_EQ(::stat((folder.path() / "VantorMaker.conf").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
}

} // namespace
} // namespace vantor::maker
