#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantor::server {

// Cash tables play for the players' balances; any other table is a practice table.
enum class GameKind
{
    Cash,
    Practice
};

// No-limit: any bet or raise from the minimum raise up to the whole stack. Fixed-limit: every
// bet and raise is exactly the small bet (pre-flop, flop) or the big bet (turn, river).
enum class BettingLimit
{
    NoLimit,
    FixedLimit
};

// A blinds game posts a small and a big blind; any other game posts an ante from every player.
enum class GameStyle
{
    Blinds,
    Ante
};

// The stakes and rules of one table. The game description is the room overview's text of five
// "-"-separated parts, each optionally labelled ("Label:value"):
//   1 "Cash" or any other text (practice)
//   2 buy-in range "min/max"
//   3 "NL" for no-limit, or "small/big" bet sizes of a fixed-limit game
//   4 the big blind of a blinds game, the ante of an ante game
//   5 the style: "blinds" (any case) or any other text (ante game)
// Example: "Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds". The small blind is half the big
// blind rounded down (at least 1 chip), since chips are whole numbers.
struct GameSettings
{
    GameKind kind = GameKind::Practice;
    std::int64_t minBuyIn = 100;
    std::int64_t maxBuyIn = 1000;
    BettingLimit limit = BettingLimit::NoLimit;
    GameStyle style = GameStyle::Blinds;
    std::int64_t smallBlind = 1; // blinds game only
    std::int64_t bigBlind = 2;   // blinds game only
    std::int64_t ante = 0;       // ante game only
    std::int64_t smallBet = 0;   // fixed-limit only: bet size pre-flop and on the flop
    std::int64_t bigBet = 0;     // fixed-limit only: bet size on the turn and the river
    std::string styleText = "blinds";

    // The smallest opening bet and raise of a no-limit street: the big blind, or the ante of an
    // ante game (at least 1 chip).
    std::int64_t minimumBet() const;

    bool operator==(const GameSettings&) const = default;
};

// Parses a game description; nothing when a part is missing or a number is not a positive whole
// number (buy-in min above max, a fixed-limit size of 0, ...).
std::optional<GameSettings> parseGameDescription(const std::string& text);

// Writes the labelled description that parseGameDescription reads back unchanged.
std::string formatGameDescription(const GameSettings& settings);

} // namespace vantor::server
