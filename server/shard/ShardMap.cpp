/*
 * Reads the shard map text line by line into shards, each holding an address, its room blocks and
 * an optional data folder. Each line is split into a block list, an address and the rest as
 * folder, and each part is checked. A running union of all blocks rejects any room given twice,
 * even across different addresses. Lines with the same address text merge into one shard, and
 * shardOf() returns the first shard whose blocks own a code.
 */
#include "server/shard/ShardMap.h"

#include <cctype>

namespace vantor::server {

namespace {

bool isHostNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

bool isPort(std::string_view text)
{
    // Rejects a leading zero, more than five characters, non-digits and anything outside 1..65535,
    // so "0", "080" and "65536" all fail.
    if (text.empty() || text.size() > 5 || text[0] == '0') return false;
    long port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port >= 1 && port <= 65535;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The next word of a line (up to a space or tab), taken off its front.
std::string_view takeWord(std::string_view& line)
{
    line = trimmed(line);
    std::size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

bool hasControlChar(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

} // namespace

bool isShardAddress(std::string_view address)
{
    // The last colon splits off the port, so the colons inside a bracketed IPv6 host such as
    // "[::1]:8080" stay in the host.
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || !isPort(address.substr(colon + 1))) return false;
    const std::string_view host = address.substr(0, colon);
    // A bracketed host may hold only hex digits, colons and dots; "[]" is too short for this
    // branch and fails the host-name check below.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        for (const char c : host.substr(1, host.size() - 2))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        return true;
    }
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
    for (const char c : host)
        if (!isHostNameChar(c)) return false;
    return true;
}

std::optional<ShardMap> ShardMap::parse(std::string_view text, std::string& error)
{
    ShardMap map;
    RoomBlocks all;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Strips a carriage return so that files with CRLF line endings parse the same way.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;

        // lineNumber counts every line, blank and comment lines included, so the error points at
        // the real line of the file.
        const auto fail = [&](const std::string& what) {
            error = "shard map line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        std::string_view rest = content;
        const std::string_view blockList = takeWord(rest);
        const std::string_view address = takeWord(rest);
        // The folder is the rest of the line after trimming, so it may contain spaces; an inner
        // tab still counts as a control character below.
        const std::string_view folder = trimmed(rest);
        std::string blockError;
        const auto blocks = RoomBlocks::parse(blockList, blockError);
        if (!blocks) return fail(blockError);
        if (address.empty()) return fail("no HOST:PORT after the room blocks");
        if (!isShardAddress(address))
            return fail("\"" + std::string(address) +
                        "\" is not HOST:PORT (an address or host name, a port 1 to 65535)");
        if (hasControlChar(folder)) return fail("the data folder holds a control character");
        // The overlap is checked against the blocks of every earlier line, so one room can never
        // reach two shards or be given twice to the same shard.
        if (all.overlaps(*blocks))
            return fail("a room of " + std::string(blockList) + " is already given to a shard");
        all.add(*blocks);

        Shard* shard = nullptr;
        // Shards are matched on the exact address text, so "host:80" and "HOST:80" become two
        // shards.
        for (Shard& known : map.m_shards)
            if (known.address == address) shard = &known;
        if (!shard) {
            map.m_shards.push_back({std::string(address), *blocks, std::string(folder)});
            continue;
        }
        // A folder may be given on only one of a shard's lines, or repeated identically; the first
        // nonempty folder is the one kept.
        if (!folder.empty() && !shard->dataFolder.empty() && shard->dataFolder != folder)
            return fail("a second data folder for " + std::string(address));
        shard->blocks.add(*blocks);
        if (shard->dataFolder.empty()) shard->dataFolder = std::string(folder);
    }
    if (map.m_shards.empty()) {
        error = "the shard map names no shard";
        return std::nullopt;
    }
    return map;
}

const Shard* ShardMap::shardOf(std::string_view code) const
{
    for (const Shard& shard : m_shards)
        if (shard.blocks.owns(code)) return &shard;
    return nullptr;
}

} // namespace vantor::server
