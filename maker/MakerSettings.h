#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::maker {

// How the mail sender secures its link to the relay: "try" takes STARTTLS when the relay offers
// it, "always" refuses a relay that does not, "never" stays plain. An "smtps://" relay is TLS
// from the start whatever this says. The relay's login is only ever sent over TLS: with a user
// set, "try" acts as "always" (a relay without STARTTLS, or one whose offer was stripped on the
// way, gets no mail and no password), and "never" is refused as a setting.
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
    // The access id every mail request must carry (the player program's MakerAccessId): made at
    // random when the settings file is created, so every installation has its own.
    std::string accessId;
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
    // Each kind of mail has budgets of its own, so that invitations can never spend what the lock
    // box needs: invitations to one address within a day and all invitations within an hour;
    // registrations within an hour; withdrawals within an hour and of one drawer within a day.
    int invitationsPerAddressPerDay = 3;
    int invitationsPerHour = 100;
    int registrationsPerHour = 50;
    int withdrawalsPerHour = 200;
    int withdrawalsPerDrawerPerDay = 10;
    // Wrong access ids one client address may send: this many at once, then one every
    // accessFailureSeconds; past that the address is refused for a while (503 with Retry-After).
    int accessFailures = 10;
    int accessFailureSeconds = 6;
    // The sender's first wait after a failed delivery (doubled each time up to retryMaxSeconds),
    // and how long an order is tried before it is given up as failed.
    int retryFirstSeconds = 30;
    int retryMaxSeconds = 3600;
    int giveUpHours = 72;
};

namespace makersettings {

inline constexpr std::string_view FileName = "VantorMaker.conf";

// Reads the text of a settings file; a missing key keeps its default ("MailsPerHour" of older
// files is read as InvitationsPerHour). On an unknown key, a line without "=", a bad number, a
// bad address, an empty access id or a relay login with SmtpStartTls=never, error names the
// problem and nothing is returned. An access id that is missing stays empty (load() makes one).
std::optional<MakerSettings> parse(std::string_view text, std::string& error);
// The text of a settings file with every key and a short explanation.
std::string format(const MakerSettings& settings);

// Loads "VantorMaker.conf" from the data folder, creating the folder and the file (owner-only,
// with the defaults and a new access id from newAccessId) when missing. A file without an access
// id, or with the id older installations shared in public, gets a new one written into it (the
// other lines stay), and notice says so. A file that others may read is still used, with a
// warning in warning. Nothing (and error set) when the file cannot be read, created, parsed or
// given its new id.
std::optional<MakerSettings> load(const std::filesystem::path& dataFolder,
                                  const std::function<std::string()>& newAccessId, std::string& error,
                                  std::string& warning, std::string& notice);

} // namespace makersettings

} // namespace vantor::maker
