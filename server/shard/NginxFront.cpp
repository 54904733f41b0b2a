#include "server/shard/NginxFront.h"

#include <algorithm>

namespace vantor::server {

namespace {

bool isListen(std::string_view listen)
{
    const bool digitsOnly = !listen.empty() && std::all_of(listen.begin(), listen.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
    return digitsOnly ? isShardAddress("localhost:" + std::string(listen)) : isShardAddress(listen);
}

// The connections each nginx worker keeps open to each room server between requests.
// - Pulls arrive in bursts (a hand ends at many tables at once, programs come back after a
//   network outage). A burst beyond the kept connections opens new ones, each waiting for the
//   room server to accept it, and closes them again afterwards: with 64 kept connections, bursts
//   of a few hundred pulls sent one pull in twelve over a fresh connection.
// - nginx closes a kept connection after 1,000 requests by default; the room server needs no
//   such renewal.
// - An idle connection is let go after 10 s, before the room server's own idle limit (15 s by
//   default) closes it, so nginx never sends a request on a connection the server is closing.
constexpr std::string_view UpstreamKeepAlive = "    keepalive 1024;\n"
                                               "    keepalive_requests 1000000;\n"
                                               "    keepalive_timeout 10s;\n";

std::string upstreamName(std::size_t index)
{
    return "vantor_shard_" + std::to_string(index + 1);
}

} // namespace

std::optional<std::string> nginxFrontConfig(const ShardMap& map, std::string_view listen)
{
    if (!isListen(listen)) return std::nullopt;
    std::string config =
        "# The front of a VantorRoom room shared over several room servers, made by \"VantorRoom "
        "front-config\"\n"
        "# from a shard map. Include it in the http block of nginx.conf (Debian: /etc/nginx/conf.d/).\n\n";
    std::size_t roomCount = 0;
    for (std::size_t i = 0; i < map.shards().size(); ++i) {
        config += "upstream " + upstreamName(i) + " {\n    server " + map.shards()[i].address + ";\n" +
                  std::string(UpstreamKeepAlive) + "}\n\n";
        roomCount += map.shards()[i].blocks.roomCodes().size();
    }
    std::size_t hashSize = 2048;
    while (hashSize < 2 * (roomCount + 1))
        hashSize *= 2;
    config += "map_hash_max_size " + std::to_string(hashSize) +
              ";\n\n"
              "# The room code of the request path, as the room servers read it.\n"
              "map $uri $vantor_room_code {\n"
              "    default \"\";\n"
              "    \"~*^/QFX003-(?<vantor_code>[0-9]{5,6})(/|$)\" $vantor_code;\n"
              "}\n\n"
              "# The shard owning each room; pages outside the rooms go to the first shard.\n"
              "map $vantor_room_code $vantor_shard {\n"
              "    default \"\";\n"
              "    \"\" " +
              upstreamName(0) + ";\n";
    for (std::size_t i = 0; i < map.shards().size(); ++i) {
        for (const std::string& code : map.shards()[i].blocks.roomCodes())
            config += "    " + code + " " + upstreamName(i) + ";\n";
    }
    config += "}\n\n"
              "server {\n"
              "    listen " +
              std::string(listen) +
              ";\n"
              "    # The front's own replies are plain text, whatever the page's extension.\n"
              "    types { }\n"
              "    default_type \"text/plain; charset=utf-8\";\n\n"
              "    location / {\n"
              "        if ($vantor_shard = \"\") {\n"
              "            return 404 \"" +
              std::string(NoRoomServerText) +
              "\\n\";\n"
              "        }\n"
              "        proxy_pass http://$vantor_shard;\n"
              "        proxy_http_version 1.1;\n"
              "        proxy_set_header Connection \"\";\n"
              "        proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;\n"
              "        proxy_connect_timeout 5s;\n"
              "        proxy_next_upstream off;\n"
              "        error_page 502 504 = @vantor_room_down;\n"
              "    }\n\n"
              "    location @vantor_room_down {\n"
              "        return 502 \"" +
              std::string(RoomServerDownText) +
              "\\n\";\n"
              "    }\n"
              "}\n";
    return config;
}

} // namespace vantor::server
