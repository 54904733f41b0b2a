#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::server {

// The player id of a computer player is this prefix followed by its name.
inline constexpr std::string_view BotIdPrefix = "bot:";

// What the table tells the room core to persist.
//   ChipsReturned: chips leave the table for the player's balance and the player no longer sits
//   there (leave, stand-up, logout).
//   WonAfterLeaving: chips a player won in a hand he had already left (all in when he went); they
//   go to his balance and say nothing of where he sits now (he may have sat down again).
//   HandWon: the player won (part of) a pot; one event per player per hand.
//   StacksSettled: a hand ended; stacks holds every seated player's stack at that moment
//   (a hand cut off by a crash is void, so the last settled stacks are the ones to restore).
// Bots have the player id BotIdPrefix + name and bot = true; their chips are not anyone's balance.
struct TableEvent
{
    enum class Kind
    {
        ChipsReturned,
        WonAfterLeaving,
        HandWon,
        StacksSettled
    };
    Kind kind = Kind::ChipsReturned;
    std::string playerId;
    bool bot = false;
    std::int64_t chips = 0;
    std::uint64_t handNumber = 0;
    std::vector<std::pair<std::string, std::int64_t>> stacks;

    // Whether the event moves chips from the table to the player (ChipsReturned, WonAfterLeaving).
    bool leavesTable() const { return kind == Kind::ChipsReturned || kind == Kind::WonAfterLeaving; }
};

} // namespace vantor::server
