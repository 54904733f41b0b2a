#pragma once

#include "server/BettingRound.h"
#include "server/BotStyle.h"
#include "server/eval/Card.h"
#include "server/Deck.h"
#include "server/DeckRandom.h"
#include "server/GameSettings.h"
#include "server/HandCommandQueue.h"
#include "server/HoldemTable.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantor::server {

// One seat of the table with the player's link state (commands, acknowledgements, talk) and
// the player's cards of the hand in play. The seat's chips live in HoldemTableState::bets.
struct PlayerSeat
{
    bool occupied = false;
    std::string playerId;
    std::string name;
    bool bot = false;
    BotStyle style = BotStyle::Balanced;
    bool leaving = false; // stands up when the hand in play ends

    HandCommandQueue commands;
    bool turnFlag = false; // field 170 "2" until acknowledged or the turn ends
    std::optional<TimePoint> lastSeen;
    std::optional<TimePoint> seatedAt;
    bool seatAcked = false;   // field 186 came back as "1"
    bool resendAsked = false; // field 158 "1" in this hand
    std::int64_t peekCount = 0;
    bool chipRefresh = false; // field 188 "1" until acknowledged
    std::string talkLine;     // the player's last line (field 162)
    std::string talkBlock;    // lines for this player, each ended by ";" (field 163)
    bool talkWaiting = false; // field 161 "2" until acknowledged

    std::array<Card, 2> hole{};
    bool shown = false; // the hole cards are shown to the table
    std::string evaluation;
};

// The phases of the table's hand cycle. Waiting: fewer than two players can play. NewHand: the
// new-hand command is out, cards come at the end. Betting: a betting round runs. BetweenStreets:
// a round has ended, the next board card comes at the end. Showdown: winners are out. Cleared:
// the clear command is out, the next hand starts at the end.
enum class TablePhase
{
    Waiting,
    NewHand,
    Betting,
    BetweenStreets,
    Showdown,
    Cleared
};

// Everything a table knows; HoldemTable moves it on, writeRecord shows it to one player.
struct HoldemTableState
{
    GameSettings settings;
    std::unique_ptr<DeckRandom> random;
    TableTiming timing;

    std::array<PlayerSeat, HoldemTable::SeatCount> seats;
    BettingSeats bets;
    BettingRound round;
    Deck deck;

    TablePhase phase = TablePhase::Waiting;
    TimePoint phaseEnd{};
    std::uint64_t handNumber = 0;
    bool cardsDealt = false; // the hole cards of the hand in play are out
    int street = 0;          // 0 pre-flop, 1 flop, 2 turn, 3 river
    std::vector<Card> board;
    int dealer = -1; // seat index of the button
    std::string markerCode = "000000";
    std::string dealtSeats;

    int turnIndex = -1;
    TimePoint turnDeadline{};
    TimePoint botActAt{};

    std::int64_t potShown = 0; // the pot awarded at the showdown
    std::string potText;
    std::string winners;

    std::vector<TableEvent> events;
    std::set<std::string> logoutWaiting; // players told to leave (field 159) until they acknowledge

    int indexOf(const std::string& playerId) const;
};

// Writes every game field of the record of the player at seat index viewer (-1: a player who is
// not seated, who sees the table as an onlooker). Other seats' hole cards and evaluations appear
// only once shown at the showdown.
void writeRecord(const HoldemTableState& state, int viewer, const std::string& playerId,
                 std::vector<std::string>& fields);

} // namespace vantor::server
