#pragma once

#include "server/shard/RoomBlocks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::server {

// One room server of a room shared over several: where it listens and which blocks of rooms it owns.
struct Shard
{
    std::string address; // HOST:PORT, as the front reaches it
    RoomBlocks blocks;
    std::string dataFolder; // its data folder on its own machine; empty when the map does not say
};

// The shard map: which room server owns which blocks of rooms. A plain text file, one shard a line:
//
//   # ROOM BLOCKS   HOST:PORT        DATA FOLDER (optional)
//   00113-00128     10.0.0.2:8080    /srv/vantor/shard-a
//   00129,00137     10.0.0.3:8080    /srv/vantor/shard-b
//
// The room blocks are a list as "VantorRoom serve --room-blocks" takes it (RoomBlocks.h); HOST is an IPv4
// address, a host name or a bracketed IPv6 address, PORT 1 to 65535; the data folder is the rest of the
// line. "#" starts a comment line; blank lines are skipped. A server may take several lines (their blocks
// add up; a data folder, when given twice, must be the same). No room may be in two blocks. The first
// shard also answers the pages outside the rooms (the server's own lobby page and manual). Pure; parse()
// names the line of the first fault.
class ShardMap
{
public:
    static std::optional<ShardMap> parse(std::string_view text, std::string& error);

    // In the order of their first line.
    const std::vector<Shard>& shards() const { return m_shards; }
    // The shard owning the room; none when no shard does.
    const Shard* shardOf(std::string_view code) const;

private:
    std::vector<Shard> m_shards;
};

// True for HOST:PORT as the map takes it (nothing that could change the meaning of an nginx
// configuration: no spaces, quotes, semicolons or braces).
bool isShardAddress(std::string_view address);

} // namespace vantor::server
