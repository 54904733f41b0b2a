#include "maker/MakerSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor::maker {
namespace {

TEST(MakerSettings, EmptyTextGivesTheDefaults)
{
    std::string error;
    const auto settings = makersettings::parse("", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->accessId, "TKdma8261RPsv");
    EXPECT_TRUE(settings->smtpUrl.empty());
    EXPECT_EQ(settings->smtpStartTls, StartTls::Try);
    ASSERT_EQ(settings->leagueAddresses.size(), 1u);
    EXPECT_EQ(settings->invitationsPerAddressPerDay, 3);
}

TEST(MakerSettings, ReadsEveryKey)
{
    std::string error;
    const auto settings = makersettings::parse("# comment\n"
                                               "AccessId = Secret123\r\n"
                                               "SmtpUrl=smtp://127.0.0.1:2525\n"
                                               "SmtpUser=mailer\nSmtpPassword=pa ss=word\n"
                                               "SmtpStartTls=always\nSmtpCaFile=/etc/ca.pem\n"
                                               "MailFrom=robot@maker.example\nMailFromName=Maker Robot\n"
                                               "LeagueAddresses=one@league.example, two@league.example\n"
                                               "SupportAddress=help@maker.example\n"
                                               "InvitationsPerAddressPerDay=0\nMailsPerHour=10\n"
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
    EXPECT_EQ(settings->mailsPerHour, 10);
    EXPECT_EQ(settings->retryFirstSeconds, 2);
    EXPECT_EQ(settings->retryMaxSeconds, 60);
    EXPECT_EQ(settings->giveUpHours, 1);
}

TEST(MakerSettings, RefusesBadLinesNamingThem)
{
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
    settings.mailsPerHour = 7;
    std::string error;
    const auto back = makersettings::parse(makersettings::format(settings), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->accessId, "Other");
    EXPECT_EQ(back->smtpUrl, "smtps://relay.example:465");
    EXPECT_EQ(back->smtpStartTls, StartTls::Never);
    EXPECT_EQ(back->leagueAddresses, settings.leagueAddresses);
    EXPECT_EQ(back->mailsPerHour, 7);
}

TEST(MakerSettings, LoadCreatesAnOwnerOnlyFileWithTheDefaults)
{
    test::TempFolder folder;
    const auto data = folder.path() / "data";
    std::string error;
    std::string warning;
    const auto settings = makersettings::load(data, error, warning);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->accessId, "TKdma8261RPsv");
    EXPECT_TRUE(warning.empty()) << warning;
    struct stat status
    {
    };
    ASSERT_EQ(::stat((data / "VantorMaker.conf").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    folder.write("data/VantorMaker.conf", "AccessId=Changed\n");
    ::chmod((data / "VantorMaker.conf").c_str(), 0644);
    const auto changed = makersettings::load(data, error, warning);
    ASSERT_TRUE(changed) << error;
    EXPECT_EQ(changed->accessId, "Changed");
    EXPECT_NE(warning.find("chmod 600"), std::string::npos);
}

} // namespace
} // namespace vantor::maker
