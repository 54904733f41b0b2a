#pragma once

#include "platform/ProgramFolder.h"
#include "services/ServiceSettings.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor {

// The program's settings: "VantorSettings.txt" in the program folder, one "key=value" per line.
// Keys are matched ignoring case; blanks around keys and values are dropped; empty lines, lines
// without "=" and lines starting with "#" or ";" are ignored; a later line replaces an earlier one.
// A missing file, a missing key or an empty value gives the built-in default, so a program folder
// without the file behaves exactly like one that lists every default. The fixed credentials that
// every player program sends to a room live here so that a room host can change them; the maker's
// access id has no default (each maker makes its own), and the avatar upload login is asked of
// the room, never kept here.
class ProgramSettings
{
public:
    static constexpr std::string_view FileName = "VantorSettings.txt";

    static constexpr std::string_view BrowserPNKey = "BrowserPN";
    static constexpr std::string_view BrowserPPKey = "BrowserPP";
    static constexpr std::string_view RegistrationLinkKey = "RegistrationLink";
    static constexpr std::string_view UpdateServerKey = "UpdateServer";
    static constexpr std::string_view MakerAddressKey = "MakerAddress";
    static constexpr std::string_view MakerAccessIdKey = "MakerAccessId";
    static constexpr std::string_view LeagueEmailKey = "LeagueEmail";
    static constexpr std::string_view SupportAddressKey = "SupportAddress";
    // The player's own choice in the personal settings window: "1" shows the own hole cards face
    // up during the hand; missing or anything else keeps them face down until peeked at.
    static constexpr std::string_view ShowMyCardsFaceUpKey = "ShowMyCardsFaceUp";

    static constexpr std::string_view DefaultBrowserPN = "Rt59mQe";
    static constexpr std::string_view DefaultBrowserPP = "KKpw81K";
    static constexpr std::string_view DefaultRegistrationLink = "VWTQHLPNBZ3RMMXYD55KAF";
    // The maker's web server that publishes updates: the local demo maker service by default.
    static constexpr std::string_view DefaultUpdateServer = "http://127.0.0.1:18090";

    // Every setting at its default.
    ProgramSettings() = default;

    // The settings of the given lines (a file's content).
    static ProgramSettings parse(const std::vector<std::string>& lines);
    // The settings of the program folder's settings file; defaults when it is missing.
    static ProgramSettings load(const ProgramFolder& folder);

    // The value set for key, or fallback when the key is missing or its value is empty.
    std::string value(std::string_view key, std::string_view fallback) const;

    // First and second browser credential written into every room key file.
    std::string browserPN() const { return value(BrowserPNKey, DefaultBrowserPN); }
    std::string browserPP() const { return value(BrowserPPKey, DefaultBrowserPP); }
    // The link parameter sent to the registration number page.
    std::string registrationLink() const { return value(RegistrationLinkKey, DefaultRegistrationLink); }
    // The address of the maker's web server that the update check asks for a new version.
    std::string updateServer() const { return value(UpdateServerKey, DefaultUpdateServer); }
    // The maker's mail service, league page and support site ("MakerAddress", without a trailing
    // "/"), the access id of its mail pages ("MakerAccessId", none when missing) and the league's
    // lock box address; MakerLink's defaults (the local demo VantorMaker) where a setting is
    // missing.
    MakerLink makerLink() const;
    // The support web site that the table window's "&Contact Support" opens; empty (the default)
    // means the support page of the maker's web services.
    std::string supportAddress() const { return value(SupportAddressKey, ""); }
    bool showMyCardsFaceUp() const { return value(ShowMyCardsFaceUpKey, "0") == "1"; }

    // Writes one setting into the program folder's settings file (made when missing), keeping
    // every other line as it was; false when the file cannot be written.
    static bool store(const ProgramFolder& folder, std::string_view key, std::string_view value);

private:
    std::map<std::string, std::string, std::less<>> m_values; // keys in lower case
};

// One settings line as (key, value), or nothing for a comment, an empty line or a line without "=".
std::optional<std::pair<std::string, std::string>> parseSettingLine(std::string_view line);

// The lines of a settings file with key set to value: the last line of that key (the one that
// counts) is rewritten as "key=value", or the line is added at the end; the other lines, comments
// included, stay as they were.
std::vector<std::string> withSetting(std::vector<std::string> lines, std::string_view key,
                                     std::string_view value);

} // namespace vantor
