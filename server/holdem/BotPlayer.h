#pragma once

#include "server/eval/Card.h"
#include "server/holdem/BettingRound.h"
#include "server/holdem/BotStyle.h"
#include "server/holdem/DeckRandom.h"

#include <array>
#include <string>
#include <vector>

namespace vantor::server {

// What a computer player sees when it is to act.
struct BotView
{
    std::array<Card, 2> hole{};
    std::vector<Card> board; // 0, 3, 4 or 5 cards
    TurnLimits limits;
    BettingLimit limit = BettingLimit::NoLimit;
    std::int64_t stack = 0;
    std::int64_t pot = 0;      // every chip put in this hand, the current round included
    std::int64_t bigBlind = 1; // the table's minimum bet
    int opponents = 1;         // other seats still in the hand
    double position = 0.5;     // 0 = acts first in the round, 1 = acts last (the button)
};

// The pre-flop strength of two hole cards by the Chen formula: high card points (ace 10, king 8,
// queen 7, jack 6, others half their rank), doubled for a pair (at least 5), +2 suited, minus the
// gap penalty, +1 for connected cards below the queen; halves round up. From -1 (72 offsuit) to 20.
int preflopScore(Card first, Card second);

// The strength 0..1 of the made hand after the flop, judged from its category (evaluate7 on the
// river, the best five cards before it), lowered when the board alone makes it, raised for a
// flush or open-ended straight draw while cards are to come.
double madeHandStrength(const std::array<Card, 2>& hole, const std::vector<Card>& board);

// A computer player's action code ("F", "C", a number of chips, "A") for its turn: pre-flop by
// the hole-card chart for its position, after the flop by made-hand strength against the pot
// odds. The style moves the thresholds; the random source adds an occasional bluff or slow play.
std::string botAction(const BotView& view, BotStyle style, DeckRandom& random);

} // namespace vantor::server
