#include "lobby/DefaultSettingsFile.h"
#include "lobby/ProgramSettings.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The file a new install starts with names every setting and changes none of them.
TEST(DefaultSettingsFile, NamesEverySettingAndSetsNone)
{
    const std::vector<std::string> lines = defaultSettingsFile();
    for (const std::string_view key :
         {ProgramSettings::MakerAddressKey, ProgramSettings::UpdateServerKey, ProgramSettings::LeagueEmailKey,
          ProgramSettings::SupportAddressKey, ProgramSettings::ShowMyCardsFaceUpKey,
          ProgramSettings::MakerAccessIdKey, ProgramSettings::BrowserPNKey,
          ProgramSettings::BrowserPPKey, ProgramSettings::RegistrationLinkKey}) {
        const std::string named = "# " + std::string(key) + "=";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&named](const std::string& line) { return line.rfind(named, 0) == 0; }),
                  1)
            << key;
    }
    for (const std::string& line : lines)
        EXPECT_FALSE(parseSettingLine(line).has_value()) << line;
    // The values shown are the program's own.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "# UpdateServer=" + std::string(ProgramSettings::DefaultUpdateServer)),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "# MakerAddress=" + ProgramSettings().makerLink().address),
        lines.end());
    // Values given by a host are named, never filled in; the program keeps no upload login.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "# MakerAccessId="), lines.end());
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Ftp"), std::string::npos) << line;
}

} // namespace
} // namespace vantor
