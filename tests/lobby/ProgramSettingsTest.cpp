/*
 * Tests ProgramSettings: parsing one "key=value" line, the built-in defaults, how several lines
 * combine, loading the settings file from a ProgramFolder, and rewriting one setting among stored
 * lines. parse takes lines already split, load reads the folder's settings file, and store writes
 * a value back through the same rewrite that withSetting performs. Getters fall back to their
 * defaults when a key is missing or its value is empty, while value() returns whatever was stored.
 */
#include "lobby/ProgramSettings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// One row of the line table; when isSetting is false the key and value fields are not checked.
struct LineCase
{
    std::string line;
    bool isSetting;
    std::string key;
    std::string value;
};

TEST(ProgramSettingsTest, ParsesOneLineRowByRow)
{
    // Spaces and tabs around the key and value are trimmed and a trailing CR is dropped. Lines
    // starting with "#" or ";", lines with no "=" and lines with an empty key give no setting. An
    // empty value is still a setting at this level.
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
        // The line is put in brackets so that leading and trailing whitespace shows in a failure.
        SCOPED_TRACE("line: [" + c.line + "]");
        const auto setting = parseSettingLine(c.line);
        // ASSERT ends the test at the first row of the wrong kind, before an empty optional could
        // be read.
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
    // Keys match in any case and the later line wins, so "browserpn=First" then "BROWSERPN=Second"
    // gives "Second". The empty BrowserPP keeps its default, and the spaces around
    // "RegistrationLink = LINK123" are trimmed.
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
    // value() looks keys up in any case too, and returns the given fallback when the key never
    // appeared.
    EXPECT_EQ(settings.value("unrelated", "x"), "1");
    EXPECT_EQ(settings.value("Missing", "fallback"), "fallback");
}

TEST(ProgramSettingsTest, LoadsTheSettingsFileOfTheProgramFolderInAnyLetterCase)
{
    test::TempFolder folder;
    // With no settings file, load gives the same defaults as a default-constructed object.
    EXPECT_EQ(ProgramSettings::load(ProgramFolder(folder.path())).browserPN(), "Rt59mQe"); // no file

    // The file name is found whatever its letter case; the comment line is skipped and the absent
    // RegistrationLink keeps its default.
    folder.write("vantorsettings.TXT", "# room host settings\r\nBrowserPN=Own1234\r\nBrowserPP=Own5678\r\n");
    const ProgramSettings settings = ProgramSettings::load(ProgramFolder(folder.path()));
    EXPECT_EQ(settings.browserPN(), "Own1234");
    EXPECT_EQ(settings.browserPP(), "Own5678");
    EXPECT_EQ(settings.registrationLink(), "VWTQHLPNBZ3RMMXYD55KAF");
}

TEST(ProgramSettingsTest, WithSettingRewritesTheLineThatCountsOrAddsOne)
{
    using Lines = std::vector<std::string>;
    // Each case gives the lines before and after setting ShowMyCardsFaceUp to "1". The rewritten
    // line takes the key's own spelling with no spaces, a new line is appended at the end when no
    // line counts, and only the last matching line is replaced because later lines win.
    struct Case
    {
        const char* name;
        Lines before;
        Lines after;
    } const cases[] = {
        {"empty file", {}, {"ShowMyCardsFaceUp=1"}},
        {"other settings and comments stay",
         {"# host", "BrowserPN=abc", ""},
         {"# host", "BrowserPN=abc", "", "ShowMyCardsFaceUp=1"}},
        {"the line in any case is rewritten",
         {"A=1", "showmycardsfaceup = 0", "B=2"},
         {"A=1", "ShowMyCardsFaceUp=1", "B=2"}},
        {"only the last of two lines counts",
         {"ShowMyCardsFaceUp=0", "ShowMyCardsFaceUp=0"},
         {"ShowMyCardsFaceUp=0", "ShowMyCardsFaceUp=1"}},
        {"a commented line is not the setting",
         {"# ShowMyCardsFaceUp=0"},
         {"# ShowMyCardsFaceUp=0", "ShowMyCardsFaceUp=1"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(withSetting(k.before, "ShowMyCardsFaceUp", "1"), k.after);
    }
}

// The face-up choice is off in files written before it existed, and storing it keeps the rest.
TEST(ProgramSettingsTest, TheFaceUpChoiceIsStoredBesideTheOtherSettings)
{
    test::TempFolder folder;
    const ProgramFolder programFolder(folder.path());
    // With no file, the face-up choice reads as off.
    EXPECT_FALSE(ProgramSettings::load(programFolder).showMyCardsFaceUp()); // no file
    // store creates the settings file when it is missing.
    ASSERT_TRUE(ProgramSettings::store(programFolder, ProgramSettings::ShowMyCardsFaceUpKey, "1"));
    EXPECT_TRUE(ProgramSettings::load(programFolder).showMyCardsFaceUp());

    // Overwriting the file with one that lacks the key stands for a file written before the
    // setting existed.
    folder.write("VantorSettings.txt", "# room host settings\r\nBrowserPN=Own1234\r\n");
    EXPECT_FALSE(ProgramSettings::load(programFolder).showMyCardsFaceUp()); // an older file
    ASSERT_TRUE(ProgramSettings::store(programFolder, ProgramSettings::ShowMyCardsFaceUpKey, "1"));
    const ProgramSettings settings = ProgramSettings::load(programFolder);
    EXPECT_TRUE(settings.showMyCardsFaceUp());
    EXPECT_EQ(settings.browserPN(), "Own1234");
    // store keeps the comment and the other settings in order and appends the new line with a CRLF
    // ending like the rest.
    EXPECT_EQ(folder.read("VantorSettings.txt"),
              "# room host settings\r\nBrowserPN=Own1234\r\nShowMyCardsFaceUp=1\r\n");
    // Storing "0" over the appended line turns the choice off again.
    ASSERT_TRUE(ProgramSettings::store(programFolder, ProgramSettings::ShowMyCardsFaceUpKey, "0"));
    EXPECT_FALSE(ProgramSettings::load(programFolder).showMyCardsFaceUp());
}

TEST(ProgramSettingsTest, TheMakersLinkComesFromTheSettingsAndNoLoginIsBuiltIn)
{
    const ProgramSettings defaults;
    // The default maker address is the local one that the update window's version URL is built on.
    EXPECT_EQ(defaults.makerLink().address, "http://127.0.0.1:18090");
    // Every maker makes its own access id: the program has none until its host gives it one.
    EXPECT_EQ(defaults.makerLink().accessId, "");

    const ProgramSettings set = ProgramSettings::parse({
        "MakerAddress=https://maker.example//",
        "MakerAccessId=abc",
        "LeagueEmail=league@example.org",
    });
    EXPECT_EQ(set.makerLink().address, "https://maker.example");
    EXPECT_EQ(set.makerLink().accessId, "abc");
    EXPECT_EQ(set.makerLink().leagueEmail, "league@example.org");
}

} // namespace
} // namespace vantor
