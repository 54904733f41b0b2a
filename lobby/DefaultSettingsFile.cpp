/*
 * Produces the lines of the starter settings file. A header explains the Key=Value form and the #
 * marker. Then each setting key from ProgramSettings follows with its default, every one passed
 * through commented so that no line sets anything until its # is removed. The maker address and
 * league mail come from a default MakerLink, the update server from ProgramSettings, and keys that
 * the host supplies are listed with empty values.
 */
#include "lobby/DefaultSettingsFile.h"

#include "lobby/ProgramSettings.h"
#include "services/ServiceSettings.h"

namespace vantor {

namespace {

// Builds the disabled form of a setting: key "A" with value "1" gives "# A=1", and an empty value
// gives "# A=".
std::string commented(std::string_view key, std::string_view value)
{
    return "# " + std::string(key) + "=" + std::string(value);
}

} // namespace

std::vector<std::string> defaultSettingsFile()
{
    // A default-constructed MakerLink supplies the address and league mail shown as defaults
    // below.
    const MakerLink maker;
    return {
        "# VantorPoker settings: one Key=Value a line. A line that starts with # sets nothing.",
        "# Each setting below shows the program's own default; take the # away to set another value.",
        "",
        "# The maker's web services (mail, league page, support site) and where updates come from.",
        commented(ProgramSettings::MakerAddressKey, maker.address),
        commented(ProgramSettings::UpdateServerKey, ProgramSettings::DefaultUpdateServer),
        commented(ProgramSettings::LeagueEmailKey, maker.leagueEmail),
        "# The support web site of the table's Contact Support (empty: the maker's support site).",
        commented(ProgramSettings::SupportAddressKey, ""),
        "# 1 shows the own cards face up at the table (the personal settings window sets it).",
        commented(ProgramSettings::ShowMyCardsFaceUpKey, "0"),
        "",
        "# Values the maker's host gives (the access id of the mail pages); set them only as told.",
        commented(ProgramSettings::MakerAccessIdKey, ""),
        commented(ProgramSettings::BrowserPNKey, ""),
        commented(ProgramSettings::BrowserPPKey, ""),
        commented(ProgramSettings::RegistrationLinkKey, ""),
    };
}

} // namespace vantor
