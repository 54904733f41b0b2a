/*
 * Parses, tests and prints sets of four-room blocks, kept as the sorted first room numbers of the
 * blocks. parse() expands each comma item into block starts, then sorts them and rejects starts
 * closer than four, so the binary searches in owns(), isFirstOfBlock() and overlaps() can rely on
 * that order. roomNumber() and roomCodeText() convert between codes and numbers, and text() writes
 * a list that parse() reads back.
 */
#include "server/shard/RoomBlocks.h"

#include <algorithm>
#include <cstdio>

namespace vantor::server {

namespace {

constexpr long LastRoom = 999999;

} // namespace

std::optional<long> roomNumber(std::string_view code)
{
    // Only five or six digits pass here; the round trip below then rejects extra leading zeros, so
    // "000113" fails while "00113" and "100000" pass.
    if (code.size() < 5 || code.size() > 6) return std::nullopt;
    long number = 0;
    for (const char c : code) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (roomCodeText(number) != code) return std::nullopt; // "000113" is not how room 00113 is named
    return number;
}

std::string roomCodeText(long number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05ld", number);
    return digits;
}

std::optional<RoomBlocks> RoomBlocks::parse(std::string_view list, std::string& error)
{
    RoomBlocks blocks;
    if (list.empty()) {
        error = "no room blocks given";
        return std::nullopt;
    }
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string_view item = list.substr(at, comma - at);
        at = comma + 1;
        const std::size_t dash = item.find('-');
        const std::string_view firstText = item.substr(0, dash);
        const std::string_view lastText = dash == std::string_view::npos ? "" : item.substr(dash + 1);
        const auto first = roomNumber(firstText);
        // A lone code stands for one block: "00113" gives last 00116. When first is missing, the 0
        // is never used, because the check below fails first.
        const auto last = dash == std::string_view::npos
                              ? std::optional<long>(first ? *first + RoomsPerBlock - 1 : 0)
                              : roomNumber(lastText);
        if (!first || !last) {
            const std::string_view bad = !first ? firstText : lastText;
            error = "\"" + std::string(bad) + "\" is not a room code (five digits as rooms are named, 00113)";
            return std::nullopt;
        }
        if (*last > LastRoom) {
            error = "the block of " + std::string(firstText) + " goes past room " + roomCodeText(LastRoom);
            return std::nullopt;
        }
        // The span must be whole blocks: "00113-00128" spans 16 rooms and 16 % 4 == 0, giving
        // starts 113, 117, 121 and 125; "00113-00118" spans 6 and fails.
        if (*last < *first || (*last - *first + 1) % RoomsPerBlock != 0) {
            error = std::string(item) + " is not a whole number of blocks of four rooms";
            return std::nullopt;
        }
        for (long start = *first; start <= *last; start += RoomsPerBlock)
            blocks.m_firsts.push_back(start);
    }
    // Once the starts are sorted, comparing neighbours is enough to find a shared room:
    // "00113,00115" gives starts two apart, and a repeated item gives a gap of 0.
    std::sort(blocks.m_firsts.begin(), blocks.m_firsts.end());
    for (std::size_t i = 1; i < blocks.m_firsts.size(); ++i) {
        if (blocks.m_firsts[i] - blocks.m_firsts[i - 1] < RoomsPerBlock) {
            error = "room " + roomCodeText(blocks.m_firsts[i]) + " is in two blocks";
            return std::nullopt;
        }
    }
    return blocks;
}

bool RoomBlocks::owns(std::string_view code) const
{
    const auto number = roomNumber(code);
    if (!number) return false;
    // The last block starting at or before the room.
    const auto after = std::upper_bound(m_firsts.begin(), m_firsts.end(), *number);
    // The start just before upper_bound's result is the only block that can hold the room. With
    // starts 113 and 121, room 118 falls after 113, but 118 - 113 = 5, so it is not owned.
    return after != m_firsts.begin() && *number - *(after - 1) < RoomsPerBlock;
}

bool RoomBlocks::isFirstOfBlock(std::string_view code) const
{
    const auto number = roomNumber(code);
    return number && std::binary_search(m_firsts.begin(), m_firsts.end(), *number);
}

bool RoomBlocks::overlaps(const RoomBlocks& other) const
{
    for (const long first : other.m_firsts) {
        const auto after = std::upper_bound(m_firsts.begin(), m_firsts.end(), first + RoomsPerBlock - 1);
        // For another block starting at f, s is the last own start at or before f + 3; the two
        // spans meet exactly when s > f - 4. With own start 113 and f = 110, 110 - 113 = -3 < 4,
        // so they overlap.
        if (after != m_firsts.begin() && first - *(after - 1) < RoomsPerBlock) return true;
    }
    return false;
}

void RoomBlocks::add(const RoomBlocks& other)
{
    m_firsts.insert(m_firsts.end(), other.m_firsts.begin(), other.m_firsts.end());
    std::sort(m_firsts.begin(), m_firsts.end());
}

std::vector<std::string> RoomBlocks::firstCodes() const
{
    std::vector<std::string> codes;
    for (const long first : m_firsts)
        codes.push_back(roomCodeText(first));
    return codes;
}

std::vector<std::string> RoomBlocks::roomCodes() const
{
    std::vector<std::string> codes;
    for (const long first : m_firsts) {
        for (int offset = 0; offset < RoomsPerBlock; ++offset)
            codes.push_back(roomCodeText(first + offset));
    }
    return codes;
}

std::string RoomBlocks::text() const
{
    std::string text;
    std::size_t i = 0;
    while (i < m_firsts.size()) {
        std::size_t j = i;
        // Extends the run while the next start is exactly four on, so starts 113, 117 and 201
        // print as "00113-00120,00201-00204".
        while (j + 1 < m_firsts.size() && m_firsts[j + 1] == m_firsts[j] + RoomsPerBlock)
            ++j;
        if (!text.empty()) text += ',';
        text += roomCodeText(m_firsts[i]) + '-' + roomCodeText(m_firsts[j] + RoomsPerBlock - 1);
        i = j + 1;
    }
    return text;
}

} // namespace vantor::server
