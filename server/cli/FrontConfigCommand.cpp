/*
 * Parses the front-config options, loads the shard map and prints the nginx front configuration it
 * yields. An unreadable map gives exit code 1; a bad command line or listen value gives 2.
 */
#include "server/cli/FrontConfigCommand.h"

#include "server/cli/ShardAdminCommand.h"
#include "server/shard/NginxFront.h"

#include <iostream>

namespace vantor::server {

int runFrontConfigCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const char* usage = "usage: VantorRoom front-config --shard-map FILE [--listen [ADDRESS:]PORT]\n";
    std::string mapFile;
    std::string listen = "80";
    // Options come as name-value pairs from index 1. A trailing name with no value, or any other
    // name, is a usage error. A repeated option keeps its last value.
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size() || (arguments[i] != "--shard-map" && arguments[i] != "--listen")) {
            err << usage;
            return 2;
        }
        (arguments[i] == "--shard-map" ? mapFile : listen) = arguments[i + 1];
    }
    if (mapFile.empty()) {
        err << usage;
        return 2;
    }
    std::string error;
    const auto map = loadShardMap(mapFile, error);
    if (!map) {
        err << "error: " << error << "\n";
        return 1;
    }
    const auto config = nginxFrontConfig(*map, listen);
    if (!config) {
        err << "error: --listen takes a port or an address and a port, not " << listen << "\n";
        return 2;
    }
    out << *config;
    return 0;
}

} // namespace vantor::server
