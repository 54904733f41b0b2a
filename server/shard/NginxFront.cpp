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
        config += "upstream " + upstreamName(i) + " {\n    server " + map.shards()[i].address +
                  ";\n    keepalive 64;\n}\n\n";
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
