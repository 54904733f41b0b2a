/*
 * Parses the arguments after serve into ServeOptions in one left-to-right pass. Flags stand alone,
 * every other option takes the next argument as its value, and limit options are handed to
 * LimitOptions. Settings that depend on others are held aside and applied after the loop, so
 * option order does not matter. The final checks need the whole line.
 */
#include "server/cli/ServeOptions.h"

#include "platform/Text.h"

#include "server/holdem/TablePace.h"

namespace vantor::server {

std::optional<ServeOptions> parseServeOptions(const std::vector<std::string>& arguments, std::string& error)
{
    ServeOptions options;
    // Kept aside until the loop ends, so --action-limit-ms overrides the clocks of --pace
    // whichever comes first.
    std::optional<int> actionLimit;
    std::optional<int> startingBalance;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--demo") {
            options.demo = true;
            continue;
        }
        // The FTP login options are refused with a pointer to the settings file rather than
        // reported as unknown.
        if (name == "--ftp-user" || name == "--ftp-password") {
            error =
                name + " is no longer an option: the FTP login is kept in VantorRoom.conf in the data folder";
            return std::nullopt;
        }
        if (isLimitOption(name)) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // ++i consumes the value, so the loop resumes at the next option name.
            if (!parseLimitOption(name, arguments[++i], options.limits, error)) return std::nullopt;
            continue;
        }
        // Any name not listed here is unknown. A name listed here but not handled below falls into
        // the final else and is read as a port.
        if (name != "--listen" && name != "--port" && name != "--data" && name != "--threads" &&
            name != "--ftp-port" && name != "--pace" && name != "--action-limit-ms" &&
            name != "--starting-balance" && name != "--room-blocks" && name != "--videos") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--listen") {
            options.listen = value;
        } else if (name == "--data") {
            options.data = value;
        } else if (name == "--videos") {
            options.videos = value;
        } else if (name == "--room-blocks") {
            std::string blockError;
            const auto blocks = RoomBlocks::parse(value, blockError);
            if (!blocks) {
                error = "--room-blocks: " + blockError;
                return std::nullopt;
            }
            options.roomBlocks = *blocks;
        } else if (name == "--pace") {
            const auto timing = paceTiming(value);
            if (!timing) {
                error = "--pace takes real or fast, not " + value;
                return std::nullopt;
            }
            options.timing = *timing;
        } else if (name == "--starting-balance") {
            startingBalance = plainNumber(value, 0, 999999);
            if (!startingBalance) {
                error = "--starting-balance takes a number from 0 to 999999, not " + value;
                return std::nullopt;
            }
        } else if (name == "--action-limit-ms") {
            actionLimit = plainNumber(value, 1000, 600000);
            if (!actionLimit) {
                error = "--action-limit-ms takes a number from 1000 to 600000, not " + value;
                return std::nullopt;
            }
        } else {
            const bool threads = name == "--threads";
            // The final else serves --threads, --port and --ftp-port; the ports allow 0, which
            // takes any free port.
            const auto parsed = threads ? plainNumber(value, 1, 64) : plainNumber(value, 0, 65535);
            if (!parsed) {
                error = name + (threads ? " takes a number from 1 to 64" : " takes a port from 0 to 65535") +
                        ", not " + value;
                return std::nullopt;
            }
            if (threads)
                options.threads = *parsed;
            else if (name == "--port")
                options.port = *parsed;
            else
                options.ftpPort = *parsed;
        }
    }
    // Applied after the loop, this overrides only the action limit of whichever pace was chosen.
    if (actionLimit) options.timing.actionLimit = std::chrono::milliseconds(*actionLimit);
    // Without --starting-balance, the balance is 1000 under --demo and 0 otherwise. An explicit
    // "--starting-balance 0" still gives 0 under --demo.
    options.startingBalance = startingBalance ? *startingBalance : (options.demo ? DemoStartingBalance : 0);
    // With --room-blocks given, --demo is allowed only when isFirstOfBlock accepts 00113, the
    // first demo room. An empty list skips the check.
    if (options.demo && !options.roomBlocks.empty() && !options.roomBlocks.isFirstOfBlock("00113")) {
        error = "--demo creates rooms 00113 to 00116, which --room-blocks does not give this server";
        return std::nullopt;
    }
    // --data is checked last, so an earlier bad option is reported first.
    if (options.data.empty()) {
        error = "--data DIR is required";
        return std::nullopt;
    }
    return options;
}

} // namespace vantor::server
