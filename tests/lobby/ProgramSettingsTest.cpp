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

} // namespace
} // namespace vantor
