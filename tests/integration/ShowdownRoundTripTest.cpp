#include "server/holdem/HoldemTable.h"
#include "table/cards/Evaluation.h"
#include "table/link/TableRecord.h"
#include "table/showdown/ShowdownSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace vantor {
namespace {

using namespace std::chrono_literals;
using server::BettingLimit;
using server::BotStyle;
using server::GameSettings;
using server::GameStyle;
using server::HoldemTable;
using server::SeededDeckRandom;
using server::TableTiming;
using server::TimePoint;

// Showdowns played by the room server's hold'em engine (in process, bots at every seat, on a
// clock that jumps from one step of the hand to the next) and read with the player program's
// own code: the winners list, the evaluation entries of field 247 and the card selection. Every
// shown hand's five cards are checked against the seven cards they come from and against an
// independent five-card classification, which also finds the best five of the seven, so the
// server's entries and the program's reading are held against each other and against the rules.

constexpr std::string_view kRanks = "23456789TJQKA";

int rankValue(char rank)
{
    const auto at = kRanks.find(rank);
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 2;
}

// Hand categories, weakest first.
enum Category
{
    HighCard,
    OnePair,
    TwoPair,
    Trips,
    Straight,
    Flush,
    FullHouse,
    Quads,
    StraightFlush
};

// A five-card hand's value: its category, then its deciding ranks in order (groups by size then
// rank, each group's rank once; straights from the top down, the five-high straight ending in the
// ace). Values compare as the hands rank.
struct HandValue
{
    Category category = HighCard;
    std::vector<int> ranks;
    auto operator<=>(const HandValue&) const = default;
};

HandValue classify(const std::vector<std::string>& five)
{
    std::map<int, int> counts;
    std::set<char> suits;
    for (const std::string& card : five) {
        ++counts[rankValue(card[0])];
        suits.insert(card[1]);
    }
    std::vector<std::pair<int, int>> groups; // (count, rank)
    for (const auto& [rank, count] : counts)
        groups.emplace_back(count, rank);
    std::sort(groups.rbegin(), groups.rend());
    HandValue value;
    for (const auto& group : groups)
        value.ranks.push_back(group.second);

    const bool flush = suits.size() == 1;
    bool straight = false;
    if (groups.size() == 5) {
        if (value.ranks.front() - value.ranks.back() == 4) straight = true;
        if (value.ranks == std::vector<int>{14, 5, 4, 3, 2}) {
            straight = true;
            value.ranks = {5, 4, 3, 2, 14};
        }
    }
    if (straight && flush)
        value.category = StraightFlush;
    else if (groups[0].first == 4)
        value.category = Quads;
    else if (groups[0].first == 3 && groups[1].first == 2)
        value.category = FullHouse;
    else if (flush)
        value.category = Flush;
    else if (straight)
        value.category = Straight;
    else if (groups[0].first == 3)
        value.category = Trips;
    else if (groups[0].first == 2 && groups[1].first == 2)
        value.category = TwoPair;
    else if (groups[0].first == 2)
        value.category = OnePair;
    return value;
}

std::vector<std::string> codes(std::string_view run)
{
    std::vector<std::string> cards;
    for (std::size_t i = 0; i + 1 < run.size(); i += 2)
        cards.emplace_back(run.substr(i, 2));
    return cards;
}

HandValue bestOfSeven(const std::vector<std::string>& seven)
{
    HandValue best;
    bool first = true;
    for (std::size_t a = 0; a < seven.size(); ++a)
        for (std::size_t b = a + 1; b < seven.size(); ++b) {
            std::vector<std::string> five;
            for (std::size_t i = 0; i < seven.size(); ++i)
                if (i != a && i != b) five.push_back(seven[i]);
            const HandValue value = classify(five);
            if (first || best < value) best = value;
            first = false;
        }
    return best;
}

// The category an entry's hand text names, read with the words the program's card rules use.
std::optional<Category> namedCategory(const std::string& text)
{
    const bool straight = text.find("High Stright") != std::string::npos;
    const bool flush = text.find("Flush") != std::string::npos;
    if (straight && flush) return StraightFlush;
    if (text.find("Four of a Kind") != std::string::npos) return Quads;
    if (text.find("Full House") != std::string::npos) return FullHouse;
    if (flush) return Flush;
    if (straight) return Straight;
    if (text.find("Three of kind") != std::string::npos) return Trips;
    if (text.find("Two Pair") != std::string::npos) return TwoPair;
    if (text.find("One Pair") != std::string::npos) return OnePair;
    if (text.find("Cards") != std::string::npos) return HighCard;
    return std::nullopt;
}

std::vector<int> patternRanks(const std::string& pattern)
{
    std::vector<int> ranks;
    for (const char c : pattern)
        if (c != '\\') ranks.push_back(rankValue(c));
    return ranks;
}

struct Tally
{
    int showdowns = 0;    // contested showdowns with a river
    int handsChecked = 0; // shown hands read and checked
    int winnersChecked = 0;
    int splitPots = 0;    // at least two winners with hands of equal value
    int wheels = 0;       // straights to the five
    int boardFlushes = 0; // five board cards of one suit
    int boardFullHouses = 0;
    std::map<Category, int> categories;
};

// What a showdown is checked for beyond the cards of every shown hand.
enum class WinnerOrder
{
    Any,          // the winners only have to be shown hands
    MainPotFirst, // the first winner (the one the program treats as the hand's winner) won the main pot
};

// Reads one showdown of `record` (an onlooker's record) with the program's code and checks it.
void checkShowdown(const TableRecord& record, WinnerOrder order, Tally& tally, const std::string& where)
{
    const std::vector<std::string> evaluations = splitEvaluations(record[field::Evaluations]);
    const WinnersList winners = parseWinners(record);
    ASSERT_FALSE(winners.winners.empty()) << where;
    const std::vector<std::string> board =
        codes(record[field::Flop] + record[field::Turn] + record[field::River]);
    ASSERT_EQ(board.size(), 5u) << where;
    ++tally.showdowns;
    const HandValue boardValue = classify(board);
    if (boardValue.category == Flush || boardValue.category == StraightFlush) ++tally.boardFlushes;
    if (boardValue.category == FullHouse) ++tally.boardFullHouses;

    std::map<int, HandValue> shown; // seat -> value of the selected five
    for (int seat = 1; seat <= 9; ++seat) {
        const std::string& hole = record[field::seatField(field::SeatShownCards, seat)];
        if (hole.size() != 4 || hole.rfind("00", 0) == 0) continue; // not shown
        const std::string at = where + " seat " + std::to_string(seat) + " " + hole;
        const auto evaluation = lookupEvaluation(evaluations, hole);
        ASSERT_TRUE(evaluation.has_value()) << at << " has no entry in " << record[field::Evaluations];
        const std::string seven = sevenCards(record, hole);
        const std::vector<std::string> five = selectHandCards(*evaluation, seven);
        const std::string entryAt = at + " entry " + evaluation->EvaluationBody;
        ASSERT_EQ(five.size(), 5u) << entryAt;

        const std::vector<std::string> sevenCodes = codes(seven);
        const std::set<std::string> distinct(five.begin(), five.end());
        EXPECT_EQ(distinct.size(), 5u) << entryAt;
        for (const std::string& card : five)
            EXPECT_NE(std::find(sevenCodes.begin(), sevenCodes.end(), card), sevenCodes.end()) << entryAt;

        const HandValue value = classify(five);
        const auto named = namedCategory(evaluation->handText);
        ASSERT_TRUE(named.has_value()) << entryAt;
        EXPECT_EQ(value.category, *named) << entryAt;
        EXPECT_EQ(value.ranks, patternRanks(evaluation->HandPattern)) << entryAt;
        EXPECT_TRUE(value == bestOfSeven(sevenCodes)) << entryAt << ": not the best five";
        if (value.category == Straight && value.ranks.front() == 5) ++tally.wheels;
        ++tally.categories[value.category];
        ++tally.handsChecked;
        shown[seat] = value;
    }

    // Every winner showed a hand; equal hands split; the main pot's winner holds the best of them.
    const int first = winners.winners.front().seat.empty() ? 0 : winners.winners.front().seat[0] - '0';
    ASSERT_TRUE(shown.count(first)) << where << " first winner " << first << " " << record[field::Winners];
    std::vector<HandValue> winning;
    bool split = false;
    for (const WinnerRow& winner : winners.winners) {
        const int seat = winner.seat.empty() ? 0 : winner.seat[0] - '0';
        EXPECT_TRUE(shown.count(seat)) << where << " winner " << seat << " shows no hand";
        ++tally.winnersChecked;
        if (!shown.count(seat)) continue;
        if (std::find(winning.begin(), winning.end(), shown[seat]) != winning.end()) split = true;
        winning.push_back(shown[seat]);
    }
    if (split) ++tally.splitPots;
    if (order == WinnerOrder::MainPotFirst) {
        for (const auto& [seat, value] : shown)
            EXPECT_FALSE(shown[first] < value)
                << where << " seat " << seat << " beats the first winner; winners " << record[field::Winners]
                << " pots " << record[field::SidePots];
    }
}

// Bots at all nine seats, refilled when they run out of chips; the clock jumps 10 ms a step and
// every pause of the hand is shorter than that except the showdown's, so each hand stops once at
// its showdown.
class BotTable
{
public:
    BotTable(GameSettings settings, std::uint64_t seed)
        : m_table(std::move(settings), std::make_unique<SeededDeckRandom>(seed), timing()), m_seed(seed)
    {
        refill();
    }

    static TableTiming timing()
    {
        TableTiming timing;
        timing.newHandPause = 0ms;
        timing.streetPause = 0ms;
        timing.clearPause = 0ms;
        timing.botDelayMin = 0ms;
        timing.botDelayMax = 0ms;
        timing.showdownPause = 20ms;
        return timing;
    }

    // Plays until `showdowns` contested river showdowns were checked or `handLimit` hands ran.
    void play(Tally& tally, int showdowns, std::uint64_t handLimit, WinnerOrder order = WinnerOrder::Any)
    {
        std::uint64_t checkedHand = 0;
        while (tally.showdowns < showdowns && m_table.handNumber() < handLimit) {
            m_now += 10ms;
            m_table.advance(m_now);
            std::vector<std::string> fields(TableRecord::Capacity);
            m_table.fillRecord("onlooker", fields);
            const std::uint64_t hand = m_table.handNumber();
            if (!fields[field::Winners].empty() && hand != checkedHand && fields[field::BoardStage] == "4" &&
                !fields[field::Evaluations].empty()) {
                checkedHand = hand;
                TableRecord record;
                for (int i = 0; i < TableRecord::Capacity; ++i)
                    record.set(i, fields[static_cast<std::size_t>(i)]);
                std::ostringstream where;
                where << "seed " << m_seed << " hand " << hand;
                checkShowdown(record, order, tally, where.str());
                if (::testing::Test::HasFatalFailure()) return;
            }
            refill();
        }
    }

private:
    void refill()
    {
        static const char* names[] = {"ann", "ben", "cat", "dan", "eve", "fay", "gus", "hal", "ivy"};
        static const BotStyle styles[] = {BotStyle::Aggressive, BotStyle::Balanced, BotStyle::Aggressive};
        int k = 0;
        for (const char* name : names) {
            if (!m_table.isSeated(std::string("bot:") + name))
                m_table.addBot(name, 400, styles[static_cast<std::size_t>(k % 3)]);
            ++k;
        }
    }

    HoldemTable m_table;
    std::uint64_t m_seed;
    TimePoint m_now{};
};

TEST(ShowdownRoundTripTest, ServerEvaluationsAndTheProgramsCardsAgree)
{
    GameSettings noLimit;
    GameSettings fixedLimit;
    fixedLimit.limit = BettingLimit::FixedLimit;
    fixedLimit.smallBet = 2;
    fixedLimit.bigBet = 4;
    GameSettings ante;
    ante.style = GameStyle::Ante;
    ante.ante = 2;

    Tally tally;
    const std::pair<GameSettings, std::uint64_t> tables[] = {{fixedLimit, 11}, {noLimit, 12}, {ante, 13}};
    // At least a thousand showdowns in all, more until the rare boards have come up.
    for (const auto& [settings, seed] : tables) {
        BotTable table(settings, seed);
        table.play(tally, tally.showdowns + 400, 20000);
        if (HasFatalFailure()) return;
    }
    for (std::uint64_t seed = 21;
         seed < 40 && (tally.boardFullHouses < 2 || tally.boardFlushes < 2 || tally.wheels < 5); ++seed) {
        BotTable table(fixedLimit, seed);
        table.play(tally, tally.showdowns + 500, 20000);
        if (HasFatalFailure()) return;
    }

    std::cout << "showdowns " << tally.showdowns << ", hands " << tally.handsChecked << ", winners "
              << tally.winnersChecked << ", split pots " << tally.splitPots << ", wheels " << tally.wheels
              << ", board flushes " << tally.boardFlushes << ", board full houses " << tally.boardFullHouses
              << "\n";
    EXPECT_GE(tally.showdowns, 1000);
    EXPECT_GE(tally.splitPots, 5);
    EXPECT_GE(tally.wheels, 5);
    EXPECT_GE(tally.boardFlushes, 2);
    EXPECT_GE(tally.boardFullHouses, 2);
    for (Category category : {HighCard, OnePair, TwoPair, Trips, Straight, Flush, FullHouse, Quads})
        EXPECT_GT(tally.categories[category], 0) << "category " << category;
}

// The server lists the winners by seat within the main pot's players, so a side pot's winner in a
// lower seat comes before the main pot's winner (for example "Seat 4 3 Chips,Seat 6 125 Chips"
// with a main pot of 125 and a side pot of 3). The program takes the first entry as the hand's
// winner: that player is asked to show the cards, and the history records that player's hand.
// Disabled until the room server lists the main pot's winners first.
TEST(ShowdownRoundTripTest, MainPotWinnerIsListedFirst)
{
    GameSettings noLimit;
    Tally tally;
    BotTable table(noLimit, 12);
    table.play(tally, 500, 20000, WinnerOrder::MainPotFirst);
    EXPECT_GE(tally.showdowns, 500);
}

} // namespace
} // namespace vantor
