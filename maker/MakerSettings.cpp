/*
 * Reads and writes VantorMaker.conf. parse takes the Key=value lines from settingslines::parse and
 * hands each value to the setter that its key names in a fixed table. A setter checks the value
 * and stores it, or returns why it was refused; the first refusal or unknown key ends parsing with
 * the line number in the error. format writes every setting back with explanatory comments. load
 * reads the file, with format of fresh defaults as its initial content, parses it and, when the
 * access id is empty or the retired one, writes a new id into the file while keeping its other
 * lines.
 */
#include "maker/MakerSettings.h"

#include "platform/SettingsLines.h"
#include "platform/Text.h"
#include "protocol/MailAddress.h"
#include "protocol/MakerPages.h"
#include "protocol/signing/SigningFiles.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace vantor::maker::makersettings {

using settingslines::trimmed;

namespace {

// A value that goes into a mail header or the SMTP envelope: no control characters at all.
bool isPlainLine(std::string_view text)
{
    // Rejects bytes below 0x20 and 0x7f (DEL); bytes of 0x80 and above pass, so UTF-8 text is
    // allowed.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string_view startTlsName(StartTls value)
{
    // Any value not named in the switch falls through to "try", the same name StartTls::Try gets.
    switch (value) {
    case StartTls::Always:
        return "always";
    case StartTls::Never:
        return "never";
    case StartTls::Try:
        break;
    }
    return "try";
}

// Sets one key; returns an error text, empty when the value was taken.
using Setter = std::function<std::string(MakerSettings&, std::string_view)>;

// The setter factories bind a pointer to member, so one table row sets one field: text rejects
// control characters, address requires one mail address, and count requires a whole number in
// [low, high]. A refused value leaves the member unchanged.
Setter text(std::string MakerSettings::*member)
{
    return [member](MakerSettings& settings, std::string_view value) {
        if (!isPlainLine(value)) return std::string("holds a control character");
        settings.*member = std::string(value);
        return std::string();
    };
}

Setter address(std::string MakerSettings::*member)
{
    return [member](MakerSettings& settings, std::string_view value) {
        if (!isMailAddress(value)) return std::string("is not one e-mail address");
        settings.*member = std::string(value);
        return std::string();
    };
}

Setter count(int MakerSettings::*member, int low, int high)
{
    return [member, low, high](MakerSettings& settings, std::string_view value) {
        const auto parsed = plainNumber(value, low, high);
        // count(..., 0, 1000) given "2000" returns "takes a number from 0 to 1000", which parse
        // prefixes with the line number and key.
        if (!parsed) return "takes a number from " + std::to_string(low) + " to " + std::to_string(high);
        settings.*member = *parsed;
        return std::string();
    };
}

std::string setLeague(MakerSettings& settings, std::string_view value)
{
    // The list is cleared first, so a second LeagueAddresses line replaces the first rather than
    // adding to it.
    settings.leagueAddresses.clear();
    while (!value.empty()) {
        const auto comma = value.find(',');
        // Items are split at commas and trimmed: "a@b, c@d" gives two addresses. After a trailing
        // comma the rest is empty, and the loop ends without another item.
        const auto item = trimmed(value.substr(0, comma));
        if (!isMailAddress(item)) return "lists something that is not an e-mail address";
        settings.leagueAddresses.emplace_back(item);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    // An empty value reaches here with no item and is refused.
    if (settings.leagueAddresses.empty()) return "needs at least one address";
    return {};
}

std::string setStartTls(MakerSettings& settings, std::string_view value)
{
    // Matches exactly, case included, against the names startTlsName writes, so format's output
    // reads back.
    for (StartTls option : {StartTls::Try, StartTls::Always, StartTls::Never}) {
        if (value == startTlsName(option)) {
            settings.smtpStartTls = option;
            return {};
        }
    }
    return "takes try, always or never";
}

std::string setSmtpUrl(MakerSettings& settings, std::string_view value)
{
    // An empty URL is allowed: with no relay, orders stay in the outbox. The scheme check is
    // case-sensitive, and the control-character check is left to text.
    if (!value.empty() && value.substr(0, 7) != "smtp://" && value.substr(0, 8) != "smtps://")
        return "must start with smtp:// or smtps://";
    return text(&MakerSettings::smtpUrl)(settings, value);
}

std::string setAccessId(MakerSettings& settings, std::string_view value)
{
    // Since an empty value is refused here, the text can hand load an empty access id only when it
    // has no AccessId line at all.
    if (value.empty()) return "cannot be empty";
    if (value.find(' ') != std::string_view::npos) return "cannot hold a blank";
    return text(&MakerSettings::accessId)(settings, value);
}

// The settings text with its access id lines replaced by one line of the new id (added after the
// comment that explains it, or at the end).
std::string withAccessId(std::string_view text, const std::string& accessId)
{
    std::string out;
    bool written = false;
    // Walks the text line by line, each line keeping its own \n, so every line that is not an
    // AccessId line is copied byte for byte.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        const auto equals = line.find('=');
        // A line counts as an AccessId line when it does not start with '#' and its trimmed key
        // before the first '=' is AccessId, so comment lines such as "# AccessId=..." are kept.
        const bool isAccessId = line.substr(0, 1) != "#" && equals != std::string_view::npos &&
                                trimmed(line.substr(0, equals)) == "AccessId";
        if (!isAccessId) {
            out += line;
            continue;
        }
        // The first AccessId line is replaced where it stands and any later ones are dropped:
        // "A=1\nAccessId=x\nAccessId=y" becomes "A=1\nAccessId=NEW\n".
        if (!written) out += "AccessId=" + accessId + "\n";
        written = true;
    }
    // With no AccessId line, the new one is appended after a newline if the last line had none.
    if (!written) {
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += "AccessId=" + accessId + "\n";
    }
    return out;
}

const std::vector<std::pair<std::string_view, Setter>>& setters()
{
    // Keys are looked up by a linear search of this table. MailsPerHour and InvitationsPerHour set
    // the same member, so whichever comes later in the file wins. AccessFailures and
    // AccessFailureSeconds start at 1, while the mail limits accept 0.
    static const std::vector<std::pair<std::string_view, Setter>> table = {
        {"AccessId", setAccessId},
        {"SmtpUrl", setSmtpUrl},
        {"SmtpUser", text(&MakerSettings::smtpUser)},
        {"SmtpPassword", text(&MakerSettings::smtpPassword)},
        {"SmtpStartTls", setStartTls},
        {"SmtpCaFile", text(&MakerSettings::smtpCaFile)},
        {"MailFrom", address(&MakerSettings::mailFrom)},
        {"MailFromName", text(&MakerSettings::mailFromName)},
        {"LeagueAddresses", setLeague},
        {"SupportAddress", address(&MakerSettings::supportAddress)},
        {"InvitationsPerAddressPerDay", count(&MakerSettings::invitationsPerAddressPerDay, 0, 1000)},
        {"InvitationsPerHour", count(&MakerSettings::invitationsPerHour, 0, 1000000)},
        {"MailsPerHour", count(&MakerSettings::invitationsPerHour, 0, 1000000)},
        {"RegistrationsPerHour", count(&MakerSettings::registrationsPerHour, 0, 1000000)},
        {"WithdrawalsPerHour", count(&MakerSettings::withdrawalsPerHour, 0, 1000000)},
        {"WithdrawalsPerDrawerPerDay", count(&MakerSettings::withdrawalsPerDrawerPerDay, 0, 1000)},
        {"AccessFailures", count(&MakerSettings::accessFailures, 1, 1000)},
        {"AccessFailureSeconds", count(&MakerSettings::accessFailureSeconds, 1, 86400)},
        {"RetryFirstSeconds", count(&MakerSettings::retryFirstSeconds, 1, 86400)},
        {"RetryMaxSeconds", count(&MakerSettings::retryMaxSeconds, 1, 86400)},
        {"GiveUpHours", count(&MakerSettings::giveUpHours, 1, 24 * 365)},
    };
    return table;
}

} // namespace

std::optional<MakerSettings> parse(std::string_view text, std::string& error)
{
    // Keys missing from the text keep the values of a default-built MakerSettings. A key given
    // twice is set twice, and the later value wins.
    MakerSettings settings;
    const auto lines = settingslines::parse(text, error);
    if (!lines) return std::nullopt;
    const auto& table = setters();
    for (const settingslines::Setting& line : *lines) {
        const auto setter = std::find_if(table.begin(), table.end(),
                                         [&line](const auto& entry) { return entry.first == line.key; });
        if (setter == table.end()) {
            error = "line " + std::to_string(line.line) + ": unknown setting " + std::string(line.key);
            return std::nullopt;
        }
        const std::string problem = setter->second(settings, line.value);
        if (!problem.empty()) {
            error = "line " + std::to_string(line.line) + ": " + std::string(line.key) + " " + problem;
            return std::nullopt;
        }
    }
    // Raises RetryMaxSeconds to RetryFirstSeconds so the cap is never below the first wait: a
    // first wait of 600 with a maximum of 60 gives a maximum of 600.
    if (settings.retryMaxSeconds < settings.retryFirstSeconds)
        settings.retryMaxSeconds = settings.retryFirstSeconds;
    if (!settings.smtpUser.empty() && settings.smtpStartTls == StartTls::Never &&
        settings.smtpUrl.substr(0, 8) != "smtps://") {
        error =
            "SmtpStartTls=never would send the relay's login (SmtpUser) in the clear: use try or always, or "
            "an smtps:// relay";
        return std::nullopt;
    }
    return settings;
}

std::string format(const MakerSettings& settings)
{
    std::string league;
    // Joined with ", "; setLeague trims each item, so the line reads back as the same list.
    for (const auto& address : settings.leagueAddresses)
        league += (league.empty() ? "" : ", ") + address;
    std::ostringstream out;
    // Every key is written except MailsPerHour, whose member InvitationsPerHour already carries.
    out << "# VantorMaker settings: Key=value, one a line. Keep this file readable by its owner only.\n"
           "# The access id every mail request carries: made at random for this installation. Programs get\n"
           "# it from the MakerAccessId= line of their VantorSettings.txt.\n"
        << "AccessId=" << settings.accessId << "\n"
        << "# The mail relay, smtp://HOST:PORT or smtps://HOST:PORT; empty keeps every order in the outbox\n"
           "# (VantorMaker admin --data DIR outbox lists them). SmtpStartTls: try, always or never; with a\n"
           "# SmtpUser the login goes only over TLS (STARTTLS is then required, never is refused).\n"
        << "SmtpUrl=" << settings.smtpUrl << "\n"
        << "SmtpUser=" << settings.smtpUser << "\n"
        << "SmtpPassword=" << settings.smtpPassword << "\n"
        << "SmtpStartTls=" << startTlsName(settings.smtpStartTls) << "\n"
        << "SmtpCaFile=" << settings.smtpCaFile << "\n"
        << "# The sender of every mail.\n"
        << "MailFrom=" << settings.mailFrom << "\n"
        << "MailFromName=" << settings.mailFromName << "\n"
        << "# The league's addresses (comma-separated): the lock box pages mail to these only.\n"
        << "LeagueAddresses=" << league << "\n"
        << "# Shown on the support page.\n"
        << "SupportAddress=" << settings.supportAddress << "\n"
        << "# Limits against misuse, each kind of mail with budgets of its own: invitations to one address\n"
           "# a day and all invitations an hour, lock box registrations an hour, withdrawals an hour and\n"
           "# withdrawals of one drawer a day (0: no limit).\n"
        << "InvitationsPerAddressPerDay=" << settings.invitationsPerAddressPerDay << "\n"
        << "InvitationsPerHour=" << settings.invitationsPerHour << "\n"
        << "RegistrationsPerHour=" << settings.registrationsPerHour << "\n"
        << "WithdrawalsPerHour=" << settings.withdrawalsPerHour << "\n"
        << "WithdrawalsPerDrawerPerDay=" << settings.withdrawalsPerDrawerPerDay << "\n"
        << "# Wrong access ids from one client address: this many at once, then one every\n"
           "# AccessFailureSeconds; past that the address is refused for a while.\n"
        << "AccessFailures=" << settings.accessFailures << "\n"
        << "AccessFailureSeconds=" << settings.accessFailureSeconds << "\n"
        << "# Delivery: the first wait after a failure (doubled up to RetryMaxSeconds), and how long an\n"
           "# order is tried before it is given up.\n"
        << "RetryFirstSeconds=" << settings.retryFirstSeconds << "\n"
        << "RetryMaxSeconds=" << settings.retryMaxSeconds << "\n"
        << "GiveUpHours=" << settings.giveUpHours << "\n";
    return out.str();
}

std::optional<MakerSettings> load(const std::filesystem::path& dataFolder,
                                  const std::function<std::string()>& newAccessId, std::string& error,
                                  std::string& warning, std::string& notice)
{
    // newAccessId is called on every load, even when the file exists, because format(fresh) is
    // built before the file is read and passed to readHostFile as the default contents.
    MakerSettings fresh;
    fresh.accessId = newAccessId();
    const auto text = settingslines::readHostFile(dataFolder, std::string(FileName), format(fresh),
                                                  "the access id and the relay's password", error, warning);
    if (!text) return std::nullopt;
    auto settings = parse(*text, error);
    const auto file = dataFolder / FileName;
    if (!settings) {
        // Parse errors already name the line; the file path is put in front of them.
        error = file.string() + ": " + error;
        return std::nullopt;
    }
    // An id that is empty or equals mailquery::RetiredAccessId is replaced here, so the returned
    // settings never carry either.
    if (settings->accessId.empty() || settings->accessId == mailquery::RetiredAccessId) {
        const bool hadNone = settings->accessId.empty();
        const std::string accessId = newAccessId();
        // The rewrite applies withAccessId to the text as read, so the other lines, the comments
        // and their order stay as the owner left them, and the file is replaced with mode 0600. If
        // writing fails, load returns nothing rather than settings whose id differs from the file.
        if (!signing::replaceFile(file, withAccessId(*text, accessId), 0600)) {
            error = "cannot write the new access id into " + file.string();
            return std::nullopt;
        }
        settings->accessId = accessId;
        // The notice tells the operator to hand the new id to the player programs, whose
        // MakerAccessId line must now match it.
        notice =
            file.string() + " had " +
            (hadNone ? std::string("no access id") : std::string("the public access id")) +
            "; it has a new one now: give it to the player programs (MakerAccessId= in VantorSettings.txt)";
    }
    return settings;
}

} // namespace vantor::maker::makersettings
