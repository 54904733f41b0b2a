#pragma once

#include "server/holdem/TableSeats.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor::server {

constexpr int PotSeats = TableSeatCount;
using SeatAmounts = std::array<std::int64_t, PotSeats>; // index 0..8 = seat 1..9
using SeatFlags = std::array<bool, PotSeats>;
using SeatStrengths = std::array<std::uint32_t, PotSeats>;

// One pot of a hand: its chips and the seats (0..8) that can win it. The main pot comes first;
// every all-in below the top stake closes a pot, and the chips above it form the next side pot,
// which only the seats that put in more can win.
struct Pot
{
    std::int64_t amount = 0;
    std::vector<int> eligible;

    bool operator==(const Pot&) const = default;
};

// Builds the pots from what every seat put into the hand. Live seats (dealt in, not folded) can
// win; folded seats' chips stay in the pots they reached. Chips of folded seats above the top
// live stake go to the last pot. Pots nobody can win (no live seat) are not made.
std::vector<Pot> buildPots(const SeatAmounts& contributed, const SeatFlags& live);

// Shares every pot among its eligible seats of the highest strength. A pot that does not split
// evenly gives its odd chips one at a time to its winners in seat order clockwise from the seat
// left of the button (buttonIndex 0..8), the usual rule of the room. Returns the chips won per seat.
SeatAmounts awardPots(const std::vector<Pot>& pots, const SeatStrengths& strength, int buttonIndex);

// The side pots text: "Main Pot 300" and, per side pot, ", Side Pot 1 120" and so on.
std::string potsText(const std::vector<Pot>& pots);

} // namespace vantor::server
