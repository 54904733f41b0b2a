/*
 * Checks how the bot decides: preflopScore for two hole cards, madeHandStrength for hole cards
 * against a board, and botAction, which turns a BotView and a style into a text code for
 * BettingRound. The strength tests compare values only by their order. The decision tests count
 * codes over many draws from a fixed-seed SeededDeckRandom, so their results repeat from run to
 * run. The last test plays whole betting rounds with bots in every seat and passes each code
 * through BettingRound::interpret, so any code the round refuses fails the test.
 */
#include "server/holdem/BotPlayer.h"

#include "server/eval/Card.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

Card card(const char* code)
{
    return *parseCard(code);
}

std::vector<Card> cards(std::initializer_list<const char*> codes)
{
    std::vector<Card> result;
    for (const char* code : codes)
        result.push_back(card(code));
    return result;
}

TEST(BotPlayerTest, PreflopScoresFollowTheChenFormula)
{
    struct Row
    {
        const char* first;
        const char* second;
        int score;
    };
    const Row rows[] = {
        {"AS", "AH", 20}, {"KD", "KC", 16}, {"2C", "2D", 5}, {"AS", "KS", 12}, {"AS", "KD", 10},
        {"JH", "TH", 9},  {"7C", "2D", -1}, {"5S", "4S", 6}, {"QD", "9C", 5},  {"TC", "6C", 3},
    };
    // Each pair is scored in both orders, so the score must not depend on which card comes first.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first) + row.second);
        EXPECT_EQ(preflopScore(card(row.first), card(row.second)), row.score);
        EXPECT_EQ(preflopScore(card(row.second), card(row.first)), row.score);
    }
}

TEST(BotPlayerTest, MadeHandStrengthRanksHands)
{
    // Against this board each holding below makes a better hand than the one before: nothing, a
    // pair of sevens, a pair of kings, kings and nines, three nines, then a straight from 6 to T.
    const std::vector<Card> board = cards({"KH", "9S", "2C", "7D", "8H"});
    const double nothing = madeHandStrength({card("QC"), card("JD")}, board);
    const double weakPair = madeHandStrength({card("7C"), card("3D")}, board);
    const double topPair = madeHandStrength({card("KC"), card("3D")}, board);
    const double twoPair = madeHandStrength({card("KC"), card("9D")}, board);
    const double trips = madeHandStrength({card("9C"), card("9D")}, board);
    const double straight = madeHandStrength({card("TC"), card("6D")}, board);
    EXPECT_LT(nothing, weakPair);
    EXPECT_LT(weakPair, topPair);
    EXPECT_LT(topPair, twoPair);
    EXPECT_LT(twoPair, trips);
    EXPECT_LT(trips, straight);
    // A straight on the board is everybody's hand.
    const std::vector<Card> boardStraight = cards({"5H", "6S", "7C", "8D", "9H"});
    // A 2 and a 3 add nothing to the straight on the board, so this hand must score below the top
    // pair held against the first board.
    EXPECT_LT(madeHandStrength({card("2C"), card("3D")}, boardStraight), topPair);
    // A flush draw on the flop is worth more than no draw.
    const std::vector<Card> flop = cards({"2H", "8H", "KC"});
    // The ace and five of hearts make four hearts with the two board hearts; the same ranks in
    // other suits make no draw.
    EXPECT_GT(madeHandStrength({card("AH"), card("5H")}, flop),
              madeHandStrength({card("AD"), card("5C")}, flop));
}

// Builds a preflop spot with three opponents, a middle position, a big blind and minimum raise of
// 10, and a pot of 15 plus whatever is to call.
BotView preflopView(const char* first, const char* second, std::int64_t toCall, std::int64_t stack)
{
    BotView view;
    view.hole = {card(first), card(second)};
    view.limits.toCall = toCall;
    view.limits.minRaise = 10;
    view.limits.raiseAllowed = true;
    view.stack = stack;
    view.pot = 15 + toCall;
    view.bigBlind = 10;
    view.opponents = 3;
    view.position = 0.5;
    return view;
}

int count(const std::vector<std::string>& codes, const std::string& code)
{
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// A new generator with the same seed on every call means the same view and style always give the
// same list of codes.
std::vector<std::string> decisions(const BotView& view, BotStyle style, int times)
{
    SeededDeckRandom random(77);
    std::vector<std::string> codes;
    for (int i = 0; i < times; ++i)
        codes.push_back(botAction(view, style, random));
    return codes;
}

TEST(BotPlayerTest, PlaysStrongHandsAndFoldsTrashByStrength)
{
    for (BotStyle style : {BotStyle::Cautious, BotStyle::Balanced, BotStyle::Aggressive}) {
        SCOPED_TRACE(static_cast<int>(style));
        // Aces never fold and mostly raise.
        const auto aces = decisions(preflopView("AS", "AH", 10, 1000), style, 200);
        EXPECT_EQ(count(aces, "F"), 0);
        // With 10 to call the code 10 is a plain call, so more than 150 of 200 codes that are not
        // a call (and none a fold) means mostly raises.
        EXPECT_GT(200 - count(aces, "10"), 150);
        // Seven-two facing a big raise always folds; with nothing to call it never does.
        EXPECT_EQ(count(decisions(preflopView("7C", "2D", 300, 1000), style, 200), "F"), 200);
        EXPECT_EQ(count(decisions(preflopView("7C", "2D", 0, 1000), style, 200), "F"), 0);
    }

    // After the river: the nuts never fold; nothing facing a pot-sized bet always folds.
    BotView river;
    // With the ace and king of spades this board makes a royal flush, a hand no other can beat.
    river.board = cards({"TS", "JS", "QS", "2D", "3C"});
    river.limits.toCall = 100;
    river.limits.minRaise = 100;
    river.limits.raiseAllowed = true;
    river.stack = 1000;
    river.pot = 200;
    river.hole = {card("AS"), card("KS")};
    const auto nuts = decisions(river, BotStyle::Cautious, 100);
    EXPECT_EQ(count(nuts, "F"), 0);
    // 100 is the call here, so more than half of the 100 codes must be raises.
    EXPECT_GT(100 - count(nuts, "100"), 50);
    // The 4 and 6 make neither a pair nor a straight with this board.
    river.hole = {card("4H"), card("6D")};
    EXPECT_EQ(count(decisions(river, BotStyle::Aggressive, 100), "F"), 100);
}

// Whatever the situation, a bot sends an action that the betting round accepts.
TEST(BotPlayerTest, BotActionsAreAlwaysAllowed)
{
    SeededDeckRandom random(5);
    const BotStyle styles[] = {BotStyle::Cautious, BotStyle::Balanced, BotStyle::Aggressive};
    int actions = 0;
    // Each deal shuffles a new 52-card deck with the seeded generator, a Fisher-Yates pass that
    // draws a place from 0 to c for each place c.
    for (int deal = 0; deal < 300; ++deal) {
        const BettingLimit limit = deal % 2 == 0 ? BettingLimit::NoLimit : BettingLimit::FixedLimit;
        BettingSeats seats{};
        std::vector<Card> deck;
        for (int c = 0; c < 52; ++c)
            deck.push_back(static_cast<Card>(c));
        for (int c = 51; c > 0; --c)
            std::swap(deck[static_cast<std::size_t>(c)],
                      deck[random.uniform(static_cast<std::uint32_t>(c + 1))]);
        // Two to six players with stacks from 5 to 404, a bet size of 10 and no blinds.
        const int players = 2 + deal % 5;
        for (int i = 0; i < players; ++i) {
            seats[i].inHand = true;
            seats[i].stack = 5 + random.uniform(400);
        }
        // Hole cards use deck places 0 to 11 at most, so a board taken from place 20 never shares
        // a card with them; as deal % 4 goes 0, 1, 2, 3, the board holds 0, 3, 4 and 5 cards.
        std::vector<Card> board(deck.begin() + 20, deck.begin() + 20 + (deal % 4 == 0 ? 0 : 2 + deal % 4));
        BettingRound round;
        round.begin(seats, limit, 10, 0, 0, 0);
        // The cap of 40 turns ends a deal even if the round never reports -1.
        for (int turn = 0; turn < 40 && round.toAct(seats) >= 0; ++turn) {
            const int index = round.toAct(seats);
            BotView view;
            view.hole = {deck[static_cast<std::size_t>(2 * index)],
                         deck[static_cast<std::size_t>(2 * index + 1)]};
            view.board = board;
            view.limits = round.limitsFor(seats, index);
            view.limit = limit;
            view.stack = seats[index].stack;
            // The pot is the sum of every seat's handBet, folded seats included.
            for (const SeatBets& s : seats)
                view.pot += s.handBet;
            view.bigBlind = 10;
            view.opponents = BettingRound::liveCount(seats) - 1;
            const std::string code = botAction(view, styles[deal % 3], random);
            const auto action = round.interpret(seats, index, code);
            ASSERT_TRUE(action.has_value())
                << "bot sent " << code << " with " << view.limits.toCall << " to call";
            round.apply(seats, index, *action);
            ++actions;
        }
    }
    // More than 600 actions over 300 deals means more than two actions per deal on average.
    EXPECT_GT(actions, 600);
}

} // namespace
} // namespace vantor::server
