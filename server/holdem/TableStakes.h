#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantor::server {

// What the room needs to know of a table's game description to seat a player, read the way the
// player program reads it: the parts are "-"-separated, each trimmed and cut after its first
// ":" label; part 1 "Cash" makes a cash table (any other text a practice table) and part 2
// holds the buy-in range "min/max".
struct TableStakes
{
    bool cash = false;
    std::int64_t minBuyIn = 0;
    std::int64_t maxBuyIn = 0;
};

// Nothing when the description holds "|" or a control character, lacks a buy-in range of two
// positive whole numbers with min <= max, or is longer than 120 characters.
std::optional<TableStakes> readTableStakes(const std::string& description);

} // namespace vantor::server
