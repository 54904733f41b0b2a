#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantor::maker {

// The options of "VantorMaker serve". HTTPS when both a certificate and a key are given (then
// the default port is 18443, else 18090, the player program's default maker address); port 0
// takes any free port. It listens on 127.0.0.1 unless told otherwise.
struct MakerServeOptions
{
    std::string data;
    std::string listen = "127.0.0.1";
    int port = -1; // -1: the default of the scheme
    std::string tlsCertificate;
    std::string tlsKey;
    int threads = 2;

    bool tls() const { return !tlsCertificate.empty(); }
    int portOrDefault() const { return port >= 0 ? port : (tls() ? 18443 : 18090); }
};

// Parses the arguments after "serve"; on failure error says what is wrong.
std::optional<MakerServeOptions> parseMakerServeOptions(const std::vector<std::string>& arguments,
                                                        std::string& error);

} // namespace vantor::maker
