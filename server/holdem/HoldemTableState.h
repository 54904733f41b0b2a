#pragma once

#include "server/eval/Card.h"
#include "server/holdem/BettingRound.h"
#include "server/holdem/BotStyle.h"
#include "server/holdem/Deck.h"
#include "server/holdem/DeckRandom.h"
#include "server/holdem/GameSettings.h"
#include "server/holdem/HandCommandQueue.h"
#include "server/holdem/HoldemTable.h"
#include "server/holdem/TableEvent.h"
#include "server/holdem/TableTiming.h"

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
    bool turnFlag = false; // field::TurnFlag shows ToAct until acknowledged or the turn ends
    std::optional<TimePoint> lastSeen;
    std::optional<TimePoint> seatedAt;
    bool seatAcked = false;   // field::SeatedAck came back set
    bool resendAsked = false; // field::ResendRequest set in this hand
    std::int64_t peekCount = 0;
    bool chipRefresh = false; // field::ChipRefresh asks for a redraw until acknowledged
    std::string talkLine;     // the player's last line (field::TalkLine)
    std::string talkBlock;    // lines for this player, each ended by TalkLineEnd (field::TalkBlock)
    bool talkWaiting = false; // field::TalkState shows Waiting until acknowledged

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

// Everything a hold'em table knows; HoldemTable moves it on, writeRecord shows it to one player.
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
    std::set<std::string> logoutWaiting; // players told to leave (field::Logout) until they acknowledge

    // The seat index of the player, or -1.
    int indexOf(const std::string& playerId) const;
};

} // namespace vantor::server
