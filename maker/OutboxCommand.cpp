/*
 * Carries out the admin command against the outbox database of a data folder, as a separate
 * process beside any running server. runMakerAdmin checks the argument shape, the command name and
 * its argument count, then that the database file exists, and only then opens an Outbox and
 * dispatches. The two listings print fixed-width tables through listOutbox and listDrawers, while
 * release-drawer and resend each change one row. Times are shown in UTC through utcTime, and
 * resend's number is parsed by orderNumber. Bad arguments give exit code 2; a missing database, an
 * unknown order or drawer, or a database error give 1.
 */
#include "maker/OutboxCommand.h"

#include "maker/MailText.h"
#include "maker/MakerClock.h"
#include "maker/Outbox.h"

#include <iomanip>
#include <ostream>

namespace vantor::maker {

namespace {

std::string utcTime(std::int64_t ms)
{
    // Milliseconds are cut to whole seconds, so 61500 becomes 61 seconds and prints as minute 01,
    // second 01.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // The result is 19 characters plus the terminator, which fits the 32-byte buffer and leaves
    // two spaces in the 21-wide TAKEN column.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

void listOutbox(Outbox& outbox, std::ostream& out)
{
    const auto entries = outbox.list();
    if (entries.empty()) {
        out << "The outbox is empty.\n";
        return;
    }
    // setw pads but never truncates, so a recipient of 32 or more characters runs straight into
    // the subject; std::left stays in force while each setw applies only to the next field.
    out << std::left << std::setw(6) << "ID" << std::setw(12) << "STATE" << std::setw(6) << "TRIES"
        << std::setw(21) << "TAKEN (UTC)" << std::setw(13) << "KIND" << std::setw(32) << "RECIPIENT"
        << "SUBJECT\n";
    for (const auto& entry : entries) {
        out << std::left << std::setw(6) << entry.id << std::setw(12) << orderStateName(entry.state)
            << std::setw(6) << entry.attempts << std::setw(21) << utcTime(entry.createdMs) << std::setw(13)
            << mailKindName(entry.kind) << std::setw(32) << entry.recipient << entry.subject << "\n";
        // The error line is indented six spaces so that it starts under the STATE column.
        if (!entry.lastError.empty()) out << "      last error: " << entry.lastError << "\n";
    }
}

void listDrawers(Outbox& outbox, std::ostream& out)
{
    const auto drawers = outbox.drawers();
    if (drawers.empty()) {
        out << "No drawer is registered.\n";
        return;
    }
    out << std::left << std::setw(20) << "DRAWER"
        << "REGISTERED (UTC)\n";
    for (const auto& drawer : drawers)
        out << std::left << std::setw(20) << drawer.drawer << utcTime(drawer.registeredMs) << "\n";
}

constexpr const char* Usage =
    "usage: VantorMaker admin --data DIR outbox | resend N | drawers | release-drawer BOX/ID\n";

std::optional<std::int64_t> orderNumber(const std::string& text)
{
    // At most 18 digits are taken, so the largest value, eighteen nines, stays below the int64
    // maximum of about 9.22e18 and the loop cannot overflow; "042" gives 42, while "-1", "+1" and
    // " 1" give nothing.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

int runMakerAdmin(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // arguments: "admin" "--data" DIR COMMAND [ARGUMENT]
    if (arguments.size() < 4 || arguments[1] != "--data") {
        err << Usage;
        return 2;
    }
    const std::filesystem::path data = arguments[2];
    const std::string& command = arguments[3];
    // resend and release-drawer need a fifth argument and the others take none, so "outbox x" is
    // refused with the usage line.
    const bool takesOne = command == "resend" || command == "release-drawer";
    if (command != "outbox" && command != "resend" && command != "drawers" && command != "release-drawer") {
        err << "error: unknown admin command " << command << "\n(see VantorMaker --help)\n";
        return 2;
    }
    if (arguments.size() != (takesOne ? 5u : 4u)) {
        err << Usage;
        return 2;
    }
    // The database file is checked before any Outbox is opened, so a wrong folder gets its own
    // message and exit code 1.
    if (!std::filesystem::exists(data / Outbox::FileName)) {
        err << "error: no outbox in " << data.string() << " (has VantorMaker served it?)\n";
        return 1;
    }
    try {
        Outbox outbox(data);
        if (command == "outbox") {
            listOutbox(outbox, out);
            return 0;
        }
        if (command == "drawers") {
            listDrawers(outbox, out);
            return 0;
        }
        if (command == "release-drawer") {
            if (!outbox.releaseDrawer(arguments[4])) {
                err << "error: no registered drawer " << arguments[4] << " (see admin drawers)\n";
                return 1;
            }
            out << "Drawer " << arguments[4]
                << " is released; its next registration is taken with a new key.\n";
            return 0;
        }
        // Only resend reaches this point, because every other command has returned above.
        const auto id = orderNumber(arguments[4]);
        if (!id) {
            err << "error: resend takes an order number, not " << arguments[4] << "\n";
            return 2;
        }
        // The order is made due at the present system time; a sender in another process is not
        // woken and finds it on its next poll.
        if (!outbox.requeue(*id, SystemMakerClock().nowMs())) {
            err << "error: order " << *id << " is not unconfirmed or failed (see admin outbox)\n";
            return 1;
        }
        out << "Order " << *id << " is queued again; a running VantorMaker sends it within seconds.\n";
        return 0;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vantor::maker
