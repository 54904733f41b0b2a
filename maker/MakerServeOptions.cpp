/*
 * Reads the serve arguments as option-value pairs into MakerServeOptions and stops at the first
 * problem, setting error. Defaults come from the struct, and a repeated option keeps its last
 * value.
 */
#include "maker/MakerServeOptions.h"

#include "platform/Text.h"

namespace vantor::maker {

std::optional<MakerServeOptions> parseMakerServeOptions(const std::vector<std::string>& arguments,
                                                        std::string& error)
{
    MakerServeOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Every option takes exactly one value. The name is checked before the value, so an
        // unknown last word is reported as unknown, while a known one at the end, as "--data"
        // alone, gives "--data needs a value".
        if (name != "--data" && name != "--listen" && name != "--port" && name != "--tls-cert" &&
            name != "--tls-key" && name != "--threads") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--data") {
            options.data = value;
        } else if (name == "--listen") {
            options.listen = value;
        } else if (name == "--tls-cert") {
            options.tlsCertificate = value;
        } else if (name == "--tls-key") {
            options.tlsKey = value;
        } else if (name == "--port") {
            const auto port = plainNumber(value, 0, 65535);
            if (!port) {
                error = "--port takes a port from 0 to 65535, not " + value;
                return std::nullopt;
            }
            options.port = *port;
        } else {
            const auto threads = plainNumber(value, 1, 64);
            if (!threads) {
                error = "--threads takes a number from 1 to 64, not " + value;
                return std::nullopt;
            }
            options.threads = *threads;
        }
    }
    // Checks that depend on all the options run after the loop. --data has no default, and a
    // certificate without a key, or the reverse, is refused because tls() looks only at the
    // certificate.
    if (options.data.empty()) {
        error = "--data DIR is required";
        return std::nullopt;
    }
    if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    return options;
}

} // namespace vantor::maker
