#pragma once

#include "server/holdem/BotStyle.h"
#include "server/holdem/DeckRandom.h"
#include "server/holdem/GameSettings.h"
#include "server/holdem/TableEvent.h"
#include "server/holdem/TableSeats.h"
#include "server/holdem/TableTiming.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor::server {

// One nine-seat hold'em table of the room server. It seats players, runs the hands (blinds or
// antes, deal, four betting rounds, pots and side pots, showdown) on the time passed in, takes
// the players' pushed fields and writes each player's own view of the table into that player's
// record. Not thread-safe: the room core serializes all calls of one table.
// Rules of the table (commands are handCommand values, fields field:: names):
// - A hand: NewHand, after newHandPause the Deal with blinds or antes, betting rounds with
//   streetPause before each board card (FlopShown, TurnShown, RiverShown), Showdown, after
//   showdownPause the Clear, after clearPause the next hand. Each player's commands wait in that
//   player's own queue until acknowledged (see HandCommandQueue for how it collapses).
// - The button moves to the next seat dealt in; heads-up the button posts the small blind and
//   acts first before the flop. MarkerCode names dealer, small blind, big blind ("021");
//   heads-up dealer, big blind, dealer ("012"); in an ante game the dealer three times ("000").
// - A player who has not acted actionLimit after the turn began is checked for (nothing to
//   call) or folded; each time bank push (channel::TimeBank "1", twice a turn at most) adds
//   timeBank to that limit; field::TurnSecondsLeft shows the player to act the whole seconds
//   left. An action the round refuses during the player's turn raises the turn flag again (the
//   deadline stays); actions out of turn are ignored. A player who neither pulls nor pushes for
//   pullLimit gets the Logout flag set and leaves the table; a player left without chips is
//   stood up and logged out after the hand.
// - Sitting out (channel::SitOut "1", field::SitOut): the seat is dealt into no hand and posts no
//   blinds or antes; in a hand it was dealt into before, its turns pass at once (check or fold).
//   Back ("0"), it is dealt into the next hand; if a hand was dealt while it sat out, it posts a
//   big blind there (a live bet) unless a blind falls on it anyway. A seat that leaves or sits out
//   between the new hand command and the deal is not dealt in; the button and blinds follow the
//   seats that are.
// - ResendRequest is set while a seated player has not sent the seated acknowledgement
//   (SeatedAck on its channel) seatAckLimit after taking the seat: the seat request may have been
//   lost, so the program is asked to send its table position again (once per hand until it
//   acknowledges).
// - Hole cards of other seats show only when shown at the showdown: every live hand of a
//   contested showdown, and an uncontested winner's hand when that player sends action::Show.
//   Hidden cards read HiddenCard and the hand's number (two digits), so that the first seat's
//   field differs from one showdown to the next. Evaluations are made when the river was dealt:
//   the shown hands' and the player's own.
// - Uncalled bets go back to the bettor before the pots are made; split pots give odd chips
//   clockwise from the button (see Pot.h).
class HoldemTable
{
public:
    static constexpr int SeatCount = TableSeatCount;

    HoldemTable(GameSettings settings, std::unique_ptr<DeckRandom> random, TableTiming timing = {});
    ~HoldemTable();
    HoldemTable(const HoldemTable&) = delete;
    HoldemTable& operator=(const HoldemTable&) = delete;

    // Seats the player with chips already taken from the balance (the core checks the buy-in
    // range). Returns the seat 1 to 9, or 0 when the table is full, the player already sits here
    // or chips is not positive.
    int seat(const std::string& playerId, const std::string& name, std::int64_t chips);
    // The player leaves at once: his stack comes back as a ChipsReturned event and he sits nowhere
    // (a seat, a name in the lists, a push all end now). Dealt into a hand in play, his cards are
    // folded (chips all in stay in play) and his seat stays empty until the hand ends, holding what
    // he put in; what he wins there comes back as a WonAfterLeaving event.
    void leave(const std::string& playerId);
    // A player who sits here took his seat again (his program started anew): when the table waits
    // for his action, the turn flag is raised again for the new program.
    void rejoin(const std::string& playerId);

    // A push of the player program on a channel (channel::First to channel::Last) with the
    // field's new value.
    void push(const std::string& playerId, int channel, const std::string& value, TimePoint now);
    // The player pulled the record.
    void notePull(const std::string& playerId, TimePoint now);
    // Moves the table on to now: starts hands, runs time-outs and bots, plays the hand steps.
    void advance(TimePoint now);

    // Writes every game field of this player's record; fields has field::Capacity entries.
    void fillRecord(const std::string& playerId, std::vector<std::string>& fields) const;

    std::vector<TableEvent> takeEvents();

    std::vector<std::string> seatedNames() const;
    int seatedCount() const;
    bool isSeated(const std::string& playerId) const;
    // The seat 1 to 9 of the player, or 0.
    int seatOf(const std::string& playerId) const;

    // Seats a computer player (id BotIdPrefix + name). Returns the seat, or 0 as seat() does.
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
