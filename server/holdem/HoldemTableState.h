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
#include <string_view>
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
    // The player has left during a hand he was dealt into: his stack went back to him at once and
    // he counts as seated nowhere, but the seat keeps his chips in the pot (and his cards, when all
    // in) until the hand ends, so nobody else sits there before then.
    bool departed = false;
    // Sitting out: dealt no cards and charged no blinds until he comes back. A seat that missed a
    // hand while sitting out owes a big blind, posted in the first hand he is dealt into again
    // unless a blind falls on his seat there anyway.
    bool sittingOut = false;
    bool owesBigBlind = false;

    HandCommandQueue commands;
    bool turnFlag = false; // field::TurnFlag shows ToAct until acknowledged or the turn ends
    int timeBankUses = 0;  // time bank pushes taken in the turn in play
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

// The marker code of a table with no hand in play: no seat gets a disk.
inline constexpr std::string_view NoMarkers = "000000";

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
    std::string markerCode{NoMarkers};
    std::string dealtSeats;

    int turnIndex = -1;
    TimePoint turnDeadline{};
    TimePoint lastNow{}; // the latest time the table was told of (pull, push or advance)
    TimePoint botActAt{};

    std::int64_t potShown = 0; // the pot awarded at the showdown
    std::string potText;
    std::string winners;

    std::vector<TableEvent> events;
    std::set<std::string> logoutWaiting; // players told to leave (field::Logout) until they acknowledge

    // The seat index of the player, or -1 (a player who departed sits nowhere).
    int indexOf(const std::string& playerId) const;
};

} // namespace vantor::server
