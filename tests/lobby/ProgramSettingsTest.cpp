#include "lobby/ProgramSettings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct LineCase
{
    std::string line;
    bool isSetting;
    std::string key;
    std::string value;
};

TEST(ProgramSettingsTest, ParsesOneLineRowByRow)
{
    const LineCase cases[] = {
        {"BrowserPN=abc", true, "BrowserPN", "abc"},
        {"  BrowserPN =  a b c  ", true, "BrowserPN", "a b c"},
        {"\tKey\t=\tvalue\t", true, "Key", "value"},
        {"Key=value\r", true, "Key", "value"},
        {"Key=a=b", true, "Key", "a=b"}, // only the first "=" separates
        {"Key=", true, "Key", ""},
        {"", false, "", ""},
        {"   ", false, "", ""},
        {"# BrowserPN=abc", false, "", ""},
        {"; BrowserPN=abc", false, "", ""},
        {"no equals sign", false, "", ""},
        {"=value without key", false, "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE("line: [" + c.line + "]");
        const auto setting = parseSettingLine(c.line);
        ASSERT_EQ(setting.has_value(), c.isSetting);
        if (!setting) continue;
        EXPECT_EQ(setting->first, c.key);
        EXPECT_EQ(setting->second, c.value);
    }
}

TEST(ProgramSettingsTest, DefaultsAreTheBuiltInCredentials)
{
    const ProgramSettings settings;
    EXPECT_EQ(settings.browserPN(), "Rt59mQe");
    EXPECT_EQ(settings.browserPP(), "KKpw81K");
    EXPECT_EQ(settings.registrationLink(), "VWTQHLPNBZ3RMMXYD55KAF");
}

TEST(ProgramSettingsTest, KeysIgnoreCaseLaterLinesWinAndEmptyValuesKeepTheDefault)
{
    const ProgramSettings settings = ProgramSettings::parse({
        "browserpn=First",
        "BROWSERPN=Second",
        "BrowserPP=",
        "RegistrationLink = LINK123",
        "Unrelated=1",
    });
    EXPECT_EQ(settings.browserPN(), "Second");
    EXPECT_EQ(settings.browserPP(), "KKpw81K");
    EXPECT_EQ(settings.registrationLink(), "LINK123");
    EXPECT_EQ(settings.value("unrelated", "x"), "1");
    EXPECT_EQ(settings.value("Missing", "fallback"), "fallback");
}

TEST(ProgramSettingsTest, LoadsTheSettingsFileOfTheProgramFolderInAnyLetterCase)
{
    test::TempFolder folder;
    EXPECT_EQ(ProgramSettings::load(ProgramFolder(folder.path())).browserPN(), "Rt59mQe"); // no file

    folder.write("vantorsettings.TXT", "# room host settings\r\nBrowserPN=Own1234\r\nBrowserPP=Own5678\r\n");
    const ProgramSettings settings = ProgramSettings::load(ProgramFolder(folder.path()));
    EXPECT_EQ(settings.browserPN(), "Own1234");
    EXPECT_EQ(settings.browserPP(), "Own5678");
    EXPECT_EQ(settings.registrationLink(), "VWTQHLPNBZ3RMMXYD55KAF");
}

TEST(ProgramSettingsTest, TheMakersLinkAndTheUploadLoginComeFromTheSettings)
{
    const ProgramSettings defaults;
    EXPECT_EQ(defaults.makerLink().address, "http://127.0.0.1:18090");
    EXPECT_EQ(defaults.makerLink().accessId, "TKdma8261RPsv");
    EXPECT_EQ(defaults.ftpLogin().user, "FTPuser");
    EXPECT_EQ(defaults.ftpLogin().port, 21);

    const ProgramSettings set = ProgramSettings::parse({
        "MakerAddress=https://maker.example//",
        "MakerAccessId=abc",
        "LeagueEmail=league@example.org",
        "FtpUser=host",
        "FtpPassword=secret",
        "FtpPort=2121",
    });
    EXPECT_EQ(set.makerLink().address, "https://maker.example");
    EXPECT_EQ(set.makerLink().accessId, "abc");
    EXPECT_EQ(set.makerLink().leagueEmail, "league@example.org");
    EXPECT_EQ(set.ftpLogin().user, "host");
    EXPECT_EQ(set.ftpLogin().password, "secret");
    EXPECT_EQ(set.ftpLogin().port, 2121);

    // A port that is no port keeps the default.
    for (const char* port : {"0", "65536", "21x", "-5", "999999"})
        EXPECT_EQ(ProgramSettings::parse({std::string("FtpPort=") + port}).ftpLogin().port, 21) << port;
    EXPECT_EQ(ProgramSettings::parse({"FtpPort=65535"}).ftpLogin().port, 65535);
}

} // namespace
} // namespace vantor
