#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::maker {

// How the mail sender secures its link to the relay: "try" takes STARTTLS when the relay offers
// it, "always" refuses a relay that does not, "never" stays plain. An "smtps://" relay is TLS
// from the start whatever this says.
enum class StartTls
{
    Try,
    Always,
    Never
};

// VantorMaker's settings, kept in "VantorMaker.conf" in the data folder (secrets never go on the
// command line, where every user sees them in the process list). One "Key=value" a line; blanks
// around keys and values are ignored; lines starting with "#" and empty lines are comments. The
// file is created owner-only (0600) with the defaults below when it is missing.
struct MakerSettings
{
    // The access id every mail request must carry (the player program's setting of the same name).
    std::string accessId = "TKdma8261RPsv";
    // The mail relay, e.g. "smtp://mail.example.org:587"; empty: orders stay in the outbox.
    std::string smtpUrl;
    std::string smtpUser;
    std::string smtpPassword;
    StartTls smtpStartTls = StartTls::Try;
    // A file of trusted certificates for the relay's TLS, when the system's are not enough.
    std::string smtpCaFile;
    // The sender of every mail.
    std::string mailFrom = "noreply@vantor-maker.example";
    std::string mailFromName = "Vantor Poker Room";
    // The league's addresses: the only recipients the lock box pages mail to.
    std::vector<std::string> leagueAddresses = {"lockbox@pellion-league.example"};
    // Shown on the support page.
    std::string supportAddress = "support@vantor-maker.example";
    // Invitations to one address within a day, and mails of all kinds within an hour.
    int invitationsPerAddressPerDay = 3;
    int mailsPerHour = 200;
    // The sender's first wait after a failed delivery (doubled each time up to retryMaxSeconds),
    // and how long an order is tried before it is given up as failed.
    int retryFirstSeconds = 30;
    int retryMaxSeconds = 3600;
    int giveUpHours = 72;
};

namespace makersettings {

inline constexpr std::string_view FileName = "VantorMaker.conf";

// Reads the text of a settings file; a missing key keeps its default. On an unknown key, a line
// without "=", a bad number, a bad address or an empty access id, error names the line and
// nothing is returned.
std::optional<MakerSettings> parse(std::string_view text, std::string& error);
// The text of a settings file with every key and a short explanation.
std::string format(const MakerSettings& settings);

// Loads "VantorMaker.conf" from the data folder, creating the folder and the file (owner-only,
// with the defaults) when missing. A file that others may read is still used, with a warning in
// warning. Nothing (and error set) when the file cannot be read, created or parsed.
std::optional<MakerSettings> load(const std::filesystem::path& dataFolder, std::string& error,
                                  std::string& warning);

} // namespace makersettings

} // namespace vantor::maker
