#pragma once

#include "server/BotStyle.h"
#include "server/DeckRandom.h"
#include "server/GameSettings.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantor::server {

using TimePoint = std::chrono::steady_clock::time_point;

// The table's own clock settings. The player program gives a player 23 seconds to act and does
// not pull while its bet clock runs, so the server's own limit is longer.
struct TableTiming
{
    std::chrono::milliseconds actionLimit{30000};   // then the player is checked or folded for
    std::chrono::milliseconds pullLimit{90000};     // no pull for this long: logout and stand up
    std::chrono::milliseconds seatAckLimit{15000};  // no seated ack (field 186): ask for field 64
    std::chrono::milliseconds newHandPause{4000};   // from new hand (1) to the deal (15)
    std::chrono::milliseconds streetPause{2000};    // after a betting round, before the next card
    std::chrono::milliseconds showdownPause{15000}; // showdown start (5) to clear (99)
    std::chrono::milliseconds clearPause{3000};     // clear (99) to the next new hand (1)
    std::chrono::milliseconds botDelayMin{1500};    // a bot acts after a delay in this range
    std::chrono::milliseconds botDelayMax{4000};
    int pullIntervalSeconds = 2; // field 185
};

// What the table tells the room core to persist.
//   ChipsReturned: chips leave the table for the player's balance (leave, stand-up, logout).
//   HandWon: the player won (part of) a pot; one event per player per hand.
//   StacksSettled: a hand ended; stacks holds every seated player's stack at that moment
//   (a hand cut off by a crash is void, so the last settled stacks are the ones to restore).
// Bots have the player id "bot:" + name and bot = true; their chips are not anyone's balance.
struct TableEvent
{
    enum class Kind
    {
        ChipsReturned,
        HandWon,
        StacksSettled
    };
    Kind kind = Kind::ChipsReturned;
    std::string playerId;
    bool bot = false;
    std::int64_t chips = 0;
    std::uint64_t handNumber = 0;
    std::vector<std::pair<std::string, std::int64_t>> stacks;
};

// One nine-seat hold'em table of the room server. It seats players, runs the hands (blinds or
// antes, deal, four betting rounds, pots and side pots, showdown) on the time passed in, takes
// the players' pushed fields and writes each player's own view of the table into that player's
// record. Not thread-safe: the room core serializes all calls of one table.
// Rules of the table:
// - A hand: new hand (1), after newHandPause the deal (15) with blinds or antes, betting rounds
//   with streetPause before each board card (90, 91, 92), showdown (5), after showdownPause the
//   clear (99), after clearPause the next hand. Each player's commands wait in that player's own
//   queue until acknowledged (see HandCommandQueue for how it collapses).
// - The button moves to the next seat dealt in; heads-up the button posts the small blind and
//   acts first before the flop. Field 87 names dealer, small blind, big blind ("021"); heads-up
//   dealer, big blind, dealer ("012"); in an ante game the dealer three times ("000").
// - A player who has not acted actionLimit after the turn began is checked for (nothing to
//   call) or folded. An action the round refuses during the player's turn raises the turn flag
//   again (the deadline stays); actions out of turn are ignored. A player who neither pulls nor
//   pushes for pullLimit gets field 159 = "1" and is stood up (after the hand when dealt in); so
//   is a player left without chips.
// - Field 158 = "1" while a seated player has not sent the seated acknowledgement (field 186 on
//   channel 7) seatAckLimit after taking the seat: the seat request may have been lost, so the
//   program is asked to send its table position again (once per hand until it acknowledges).
// - Hole cards of other seats show only when shown at the showdown: every live hand of a
//   contested showdown, and an uncontested winner's hand when that player sends "S". Hidden
//   cards read "00" and the hand's number (two digits), so that the first seat's field differs
//   from one showdown to the next. Evaluations (field 247) are made when the river was dealt:
//   the shown hands' and the player's own.
// - Uncalled bets go back to the bettor before the pots are made; split pots give odd chips
//   clockwise from the button (see Pot.h).
class HoldemTable
{
public:
    static constexpr int SeatCount = 9;

    HoldemTable(GameSettings settings, std::unique_ptr<DeckRandom> random, TableTiming timing = {});
    ~HoldemTable();
    HoldemTable(const HoldemTable&) = delete;
    HoldemTable& operator=(const HoldemTable&) = delete;

    // Seats the player with chips already taken from the balance (the core checks the buy-in
    // range). Returns the seat 1 to 9, or 0 when the table is full, the player already sits here
    // or chips is not positive.
    int seat(const std::string& playerId, const std::string& name, std::int64_t chips);
    // Stands the player up at once, or at the end of the hand when the player is dealt in (the
    // cards are folded at once). The chips come back as a ChipsReturned event.
    void leave(const std::string& playerId);

    // A push of the player program on channel 1 to 14 with the field's new value.
    void push(const std::string& playerId, int channel, const std::string& value, TimePoint now);
    // The player pulled the record.
    void notePull(const std::string& playerId, TimePoint now);
    // Moves the table on to now: starts hands, runs time-outs and bots, plays the hand steps.
    void advance(TimePoint now);

    // Writes every game field of this player's record; fields has at least 300 entries.
    void fillRecord(const std::string& playerId, std::vector<std::string>& fields) const;

    std::vector<TableEvent> takeEvents();

    std::vector<std::string> seatedNames() const;
    int seatedCount() const;
    bool isSeated(const std::string& playerId) const;
    // The seat 1 to 9 of the player, or 0.
    int seatOf(const std::string& playerId) const;

    // Seats a computer player (id "bot:" + name). Returns the seat, or 0 as seat() does.
    int addBot(const std::string& name, std::int64_t chips, BotStyle style);
    void removeBot(const std::string& name);

    const GameSettings& settings() const;
    // Every chip on the table: stacks plus the chips in the pot of the hand in play.
    std::int64_t chipsOnTable() const;
    // How many hands have started at this table.
    std::uint64_t handNumber() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantor::server
