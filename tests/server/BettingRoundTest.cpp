/*
 * Checks BettingRound, which works out the seat to act, turns a seat's text code into a betting
 * action and applies it to a BettingSeats array. Each test deals seats with seatsWith, posts any
 * blinds with put, calls begin with the limit type and the bet size, and then drives the round
 * through play, which checks the seat to act before it interprets and applies the code. Codes are
 * F to fold, C to check, A for all in, or a chip count giving everything the seat puts in on that
 * action. When toAct returns -1 the round is over, and returnUncalled then hands back any chips
 * nobody matched.
 */
#include "server/holdem/BettingRound.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

using Kind = BettingAction::Kind;

// Seats 0.. with the given stacks dealt in; the rest empty.
BettingSeats seatsWith(std::initializer_list<std::int64_t> stacks)
{
    // Value-initialised, so seats after the listed stacks keep their default state.
    BettingSeats seats{};
    int i = 0;
    for (std::int64_t stack : stacks) {
        seats[i].inHand = true;
        seats[i].stack = stack;
        ++i;
    }
    return seats;
}

// An ASSERT in this helper returns only from the helper, not from the calling test, so the test
// goes on after a failed step and reports its later checks too.
void play(BettingRound& round, BettingSeats& seats, int index, const std::string& code)
{
    ASSERT_EQ(round.toAct(seats), index);
    const auto action = round.interpret(seats, index, code);
    ASSERT_TRUE(action.has_value()) << code;
    round.apply(seats, index, *action);
}

// One code the first seat might send, whether interpret should accept it, and the kind and chip
// count it should then give; kind and chips are read only for accepted rows.
struct CodeRow
{
    const char* code;
    bool accepted;
    Kind kind;
    std::int64_t chips;
};

TEST(BettingRoundTest, NoLimitAcceptsOnlyCallsAndFullRaises)
{
    BettingSeats seats = seatsWith({1000, 1000, 1000});
    seats[1].put(5);
    seats[2].put(10);
    BettingRound round;
    // Seats 1 and 2 have already put in 5 and 10, so with a bet of 10 seat 0 faces 10 to call and
    // a minimum raise of 10, and maxRaise is 0 here.
    round.begin(seats, BettingLimit::NoLimit, 10, 10, 1, 0);

    const TurnLimits limits = round.limitsFor(seats, 0);
    EXPECT_EQ(limits.toCall, 10);
    EXPECT_EQ(limits.minRaise, 10);
    EXPECT_EQ(limits.maxRaise, 0);
    EXPECT_TRUE(limits.raiseAllowed);

    // 20 is the smallest raise (10 to call plus 10 more); 5 and 19 fall between nothing and a full
    // raise, 1001 is more than the stack, A puts in the whole 1000, and C is refused because there
    // is a bet to call.
    const CodeRow rows[] = {
        {"F", true, Kind::Fold, 0},      {"10", true, Kind::Call, 10},   {"20", true, Kind::Raise, 20},
        {"500", true, Kind::Raise, 500}, {"A", true, Kind::Raise, 1000}, {"1000", true, Kind::Raise, 1000},
        {"C", false, Kind::Fold, 0},     {"0", false, Kind::Fold, 0},    {"5", false, Kind::Fold, 0},
        {"19", false, Kind::Fold, 0},    {"1001", false, Kind::Fold, 0}, {"-20", false, Kind::Fold, 0},
        {"20x", false, Kind::Fold, 0},   {"", false, Kind::Fold, 0},     {"f", false, Kind::Fold, 0},
    };
    for (const CodeRow& row : rows) {
        SCOPED_TRACE(row.code);
        const auto action = round.interpret(seats, 0, row.code);
        ASSERT_EQ(action.has_value(), row.accepted);
        if (action) {
            EXPECT_EQ(action->kind, row.kind);
            EXPECT_EQ(action->chips, row.chips);
        }
    }
    // Seats that are not to act are refused whatever they send.
    EXPECT_FALSE(round.interpret(seats, 1, "F").has_value());
    EXPECT_FALSE(round.interpret(seats, 2, "C").has_value());
    // Seat 5 was never dealt in.
    EXPECT_FALSE(round.interpret(seats, 5, "F").has_value());

    // A raise of 20 makes 20 the minimum raise: the small blind must put in 25 to call and 45 to
    // raise again.
    play(round, seats, 0, "30");
    EXPECT_EQ(round.limitsFor(seats, 1).toCall, 25);
    EXPECT_EQ(round.limitsFor(seats, 1).minRaise, 20);
    EXPECT_FALSE(round.interpret(seats, 1, "44").has_value());
    EXPECT_TRUE(round.interpret(seats, 1, "45").has_value());
}

TEST(BettingRoundTest, BigBlindGetsItsOptionAndTheRoundEnds)
{
    BettingSeats seats = seatsWith({200, 200, 200});
    seats[1].put(5);
    seats[2].put(10);
    BettingRound round;
    round.begin(seats, BettingLimit::NoLimit, 10, 10, 1, 0);
    play(round, seats, 0, "10");
    play(round, seats, 1, "5");
    // The big blind, already at 10, still gets a turn even though the others only called.
    EXPECT_EQ(round.toAct(seats), 2);
    EXPECT_EQ(round.limitsFor(seats, 2).toCall, 0);
    play(round, seats, 2, "C");
    EXPECT_EQ(round.toAct(seats), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seats[i].handBet, 10);
}

TEST(BettingRoundTest, ShortAllInRaiseDoesNotReopenTheBetting)
{
    BettingSeats seats = seatsWith({1000, 1000, 35});
    BettingRound round;
    // No blinds here; seats 0 and 1 each put in 20 before the 35-chip stack acts.
    round.begin(seats, BettingLimit::NoLimit, 10, 0, 0, 0);
    play(round, seats, 0, "20");
    play(round, seats, 1, "20");
    play(round, seats, 2, "A"); // 35: a raise of 15, below the minimum raise of 20
    EXPECT_TRUE(seats[2].allIn);
    ASSERT_EQ(round.toAct(seats), 0);
    const TurnLimits limits = round.limitsFor(seats, 0);
    EXPECT_EQ(limits.toCall, 15);
    EXPECT_FALSE(limits.raiseAllowed);
    EXPECT_FALSE(round.interpret(seats, 0, "50").has_value());
    // The all-in button only calls when raising is closed.
    const auto allIn = round.interpret(seats, 0, "A");
    ASSERT_TRUE(allIn.has_value());
    EXPECT_EQ(allIn->kind, Kind::Call);
    EXPECT_EQ(allIn->chips, 15);
    play(round, seats, 0, "15");
    play(round, seats, 1, "15");
    EXPECT_EQ(round.toAct(seats), -1);
}

TEST(BettingRoundTest, FixedLimitBetsAreOneSizeAndCappedAtFour)
{
    BettingSeats seats = seatsWith({500, 500, 500});
    BettingRound round;
    // Under fixed limit with bet size 10, every bet or raise is exactly 10 over the current bet,
    // so the minimum and maximum raise are the same.
    round.begin(seats, BettingLimit::FixedLimit, 10, 0, 0, 0);
    TurnLimits limits = round.limitsFor(seats, 0);
    EXPECT_EQ(limits.minRaise, 10);
    EXPECT_EQ(limits.maxRaise, 10);
    EXPECT_FALSE(round.interpret(seats, 0, "20").has_value());
    EXPECT_FALSE(round.interpret(seats, 0, "5").has_value());
    EXPECT_FALSE(round.interpret(seats, 0, "A").has_value()); // no all in above the limit
    play(round, seats, 0, "10");
    // 30 from seat 1 would raise by 20, two bet sizes at once.
    EXPECT_FALSE(round.interpret(seats, 1, "30").has_value());
    play(round, seats, 1, "20");
    play(round, seats, 2, "30");
    // The bets now stand at 10, 20, 30 and 40: seat 0 adds 30 to its 10 to reach the fourth level,
    // which closes raising.
    play(round, seats, 0, "30"); // the fourth bet
    limits = round.limitsFor(seats, 1);
    EXPECT_EQ(limits.toCall, 20);
    EXPECT_FALSE(limits.raiseAllowed);
    EXPECT_FALSE(round.interpret(seats, 1, "30").has_value());
    play(round, seats, 1, "20");
    // Seat 2 has 30 in and adds 10 to match 40, which ends the round.
    play(round, seats, 2, "10");
    EXPECT_EQ(round.toAct(seats), -1);
    EXPECT_EQ(seats[0].handBet, 40);
}

TEST(BettingRoundTest, FixedLimitShortStackMayGoAllIn)
{
    BettingSeats seats = seatsWith({500, 14});
    BettingRound round;
    round.begin(seats, BettingLimit::FixedLimit, 10, 0, 0, 0);
    play(round, seats, 0, "10");
    // 14 is the whole stack: 10 to call and 4 more, accepted as a raise even though 4 is below the
    // fixed bet size.
    const auto action = round.interpret(seats, 1, "14");
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->kind, Kind::Raise);
    round.apply(seats, 1, *action);
    EXPECT_TRUE(seats[1].allIn);
    // Nobody is left to raise against: the first seat may only call the 4.
    EXPECT_FALSE(round.limitsFor(seats, 0).raiseAllowed);
    play(round, seats, 0, "4");
    EXPECT_EQ(round.toAct(seats), -1);
}

TEST(BettingRoundTest, CallForLessThanTheBetIsAnAllIn)
{
    BettingSeats seats = seatsWith({500, 30});
    BettingRound round;
    round.begin(seats, BettingLimit::NoLimit, 10, 0, 0, 0);
    // Seat 1 cannot cover the 100 bet, so any code that puts in its whole 30 becomes AllIn, while
    // 100 is refused as more than its stack.
    play(round, seats, 0, "100");
    for (const char* code : {"A", "30"}) {
        const auto action = round.interpret(seats, 1, code);
        ASSERT_TRUE(action.has_value());
        EXPECT_EQ(action->kind, Kind::AllIn);
        EXPECT_EQ(action->chips, 30);
    }
    EXPECT_FALSE(round.interpret(seats, 1, "100").has_value());
    play(round, seats, 1, "A");
    EXPECT_EQ(round.toAct(seats), -1);
    // The 70 nobody could call goes back.
    const auto [index, chips] = BettingRound::returnUncalled(seats);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(chips, 70);
    EXPECT_EQ(seats[0].stack, 470);
    EXPECT_EQ(seats[0].handBet, 30);
}

TEST(BettingRoundTest, EveryoneFoldingToABetEndsTheRound)
{
    BettingSeats seats = seatsWith({100, 100, 100});
    BettingRound round;
    // Bet size 2, and seat 1 is the first to act in this round.
    round.begin(seats, BettingLimit::NoLimit, 2, 0, 0, 1);
    play(round, seats, 1, "C");
    play(round, seats, 2, "8");
    play(round, seats, 0, "F");
    play(round, seats, 1, "F");
    EXPECT_EQ(round.toAct(seats), -1);
    EXPECT_EQ(BettingRound::liveCount(seats), 1);
    // Seat 2's 8 was left unmatched when both others folded, so all of it goes back and its stack
    // is again 100.
    EXPECT_EQ(BettingRound::returnUncalled(seats).second, 8);
    EXPECT_EQ(seats[2].stack, 100);
}

} // namespace
} // namespace vantor::server
