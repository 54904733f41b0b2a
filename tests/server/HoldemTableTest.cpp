/*
 * Tests HoldemTable through a harness that owns one table (seeded deck, short pauses), a simulated
 * clock and a set of scripted player ids. Each tick stamps a pull for every player not marked
 * silent and then advances the table. Tests see the table only as a client would: fillRecord fills
 * a fixed-size field vector for an id, and push sends a value on a numbered channel at the harness
 * time. The helpers find the acting seat through an onlooker's record and play hands forward, and
 * chip totals are checked by adding chips paid out in events to chipsOnTable.
 */
#include "server/holdem/HoldemTable.h"

#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;
using Record = std::vector<std::string>;

// Blinds are 5 and 10 in every game built here; smallBet and bigBet are set to 10 and 20 only for
// FixedLimit, so a no-limit game keeps the GameSettings values for them.
GameSettings blindsGame(BettingLimit limit = BettingLimit::NoLimit)
{
    GameSettings settings;
    settings.smallBlind = 5;
    settings.bigBlind = 10;
    settings.limit = limit;
    if (limit == BettingLimit::FixedLimit) {
        settings.smallBet = 10;
        settings.bigBet = 20;
    }
    return settings;
}

// The pauses are cut to a few seconds so tests reach the next turn quickly; actionLimit is left as
// TableTiming sets it, which is why the time-out tests read it from a fresh TableTiming.
TableTiming quickTiming()
{
    TableTiming timing;
    timing.newHandPause = 1s;
    timing.streetPause = 1s;
    timing.showdownPause = 3s;
    timing.clearPause = 1s;
    return timing;
}

// A table with scripted players on a test clock: every tick the players that are not silent
// pull, then the table moves on.
class TableHarness
{
public:
    // The seed goes to the deck's random source; tests whose result depends on the cards pass
    // their own seed, and the all-in test runs over many seeds to reach both outcomes.
    explicit TableHarness(GameSettings settings = blindsGame(), std::uint64_t seed = 1)
        : table(settings, std::make_unique<SeededDeckRandom>(seed), quickTiming())
    {}

    int sit(const std::string& id, std::int64_t chips = 1000)
    {
        // seat returns the seat number counted from 1, or 0 when refused (a duplicate id, zero
        // chips or a full table, as the first test shows); only an accepted id joins players, so a
        // refused one is never ticked for.
        const int seat = table.seat(id, id, chips);
        if (seat > 0) players.insert(id);
        return seat;
    }

    Record record(const std::string& id) const
    {
        // The vector is sized to field::Capacity before fillRecord writes into it; ids that are
        // not seated, such as "onlooker" or a player who has left, still get a record, which is
        // how tests read the public view.
        Record fields(field::Capacity);
        table.fillRecord(id, fields);
        return fields;
    }

    void tick(std::chrono::milliseconds step = 500ms)
    {
        // The clock moves first so the pulls carry the new time, and the pulls come before advance
        // so that the table counts the players in the set as present at this step.
        now += step;
        // Ids in silent are skipped, which is how a test makes a player look disconnected while he
        // stays in players.
        for (const std::string& id : players)
            if (!silent.count(id)) table.notePull(id, now);
        table.advance(now);
    }

    void push(const std::string& id, int channel, const std::string& value)
    {
        // A push carries the harness clock, so a push made between ticks happens at the time of
        // the last tick.
        table.push(id, channel, value, now);
    }

    // The seat to act is read from an id that is never seated, so the result does not depend on
    // any player's own view; leadingInt takes the number at the front of the field, and a seat of
    // 0 makes actor() return "".
    int actorSeat() const { return static_cast<int>(leadingInt(record("onlooker")[field::SeatToAct])); }

    std::string actor() const
    {
        const int seat = actorSeat();
        // The seat is mapped back to an id by scanning players, so a bot, or a player a test has
        // erased from players, gives "" even while its seat acts; the bot test uses actorSeat for
        // that reason.
        for (const std::string& id : players)
            if (seat > 0 && table.seatOf(id) == seat) return id;
        return "";
    }

    // Ticks until a seat is to act, at most for the given time; returns the player or "".
    std::string waitForTurn(std::chrono::milliseconds limit = 10s)
    {
        // The check comes before each tick, so a turn that is already open returns without moving
        // time; with the default 10s limit that is up to 101 checks, each followed by a 100ms tick
        // when nobody acts.
        for (auto waited = 0ms; waited <= limit; waited += 100ms) {
            const std::string id = actor();
            if (!id.empty()) return id;
            tick(100ms);
        }
        return "";
    }

    void callOrCheck(const std::string& id)
    {
        const Record fields = record(id);
        // The action value is the number of chips to add now, so a call sends the ToCall amount
        // itself (ToCall "5" pushes "5"); "C" is sent only when there is nothing to call, since
        // the table refuses it while facing a bet.
        push(id, channel::Action, fields[field::ToCall] == "0" ? "C" : fields[field::ToCall]);
    }

    // Plays the hand in play to its end with everyone calling or checking.
    void playPassively()
    {
        const std::uint64_t hand = table.handNumber();
        // Stops at showdown, when the onlooker's record names winners, before the clear pause
        // starts the next hand; a turn that does not open within 5s also ends it.
        while (table.handNumber() == hand && record("onlooker")[field::Winners].empty()) {
            const std::string id = waitForTurn(5s);
            if (id.empty()) break;
            callOrCheck(id);
        }
    }

    // Folds everyone to the end of the hand and waits for the next one to start.
    void foldToNextHand()
    {
        const std::uint64_t hand = table.handNumber();
        // The guard caps the loop at 2000 steps so a table that never deals fails instead of
        // hanging; each step folds the actor or ticks 100ms, and the loop leaves as soon as the
        // hand number changes, so the new hand has started but its first turn may not be open yet.
        for (int guard = 0; guard < 2000 && table.handNumber() == hand; ++guard) {
            const std::string id = actor();
            if (!id.empty())
                push(id, channel::Action, "F");
            else
                tick(100ms);
        }
    }

    HoldemTable table;
    // Starts at the clock's epoch; tests measure elapsed simulated time as now minus TimePoint{}.
    TimePoint now{};
    // Ids that tick pulls for and that actor() can return; tests erase an id after it leaves, or
    // replace the whole set, so that it stops pulling.
    std::set<std::string> players;
    // A subset of players that tick skips, so those ids stop pulling while they stay seated.
    std::set<std::string> silent;
};

// The other seats' hole cards must not appear anywhere in the viewer's record unless that seat
// shows its cards (card state "2").
void expectNoLeak(const TableHarness& harness, const std::string& viewer)
{
    const Record fields = harness.record(viewer);
    for (const std::string& other : harness.players) {
        if (other == viewer) continue;
        const std::string hole = harness.record(other)[field::HoleCards];
        const int seat = harness.table.seatOf(other);
        // A hole field that is not four characters (two two-character card codes), as for a player
        // not dealt in, or seat 0 for a player who left, skips the check, as does a seat the
        // viewer sees in card state "2".
        if (hole.size() != 4 || seat == 0 || fields[field::seatField(field::SeatCardStates, seat)] == "2")
            continue;
        // The search is by substring over every field, so a code hidden inside a longer text such
        // as the evaluations or the talk block is caught as well.
        for (std::size_t k = 0; k < fields.size(); ++k)
            for (const std::string& code : {hole.substr(0, 2), hole.substr(2, 2)})
                EXPECT_EQ(fields[k].find(code), std::string::npos)
                    << viewer << " sees " << other << "'s " << code << " in field " << k << ": " << fields[k];
    }
}

TEST(HoldemTableTest, SeatsFillInOrderAndRefuseDuplicatesAndFullTables)
{
    TableHarness harness;
    EXPECT_EQ(harness.sit("ann"), 1);
    // A second sit with the same id is refused with 0, and so is a sit with zero chips on the next
    // line.
    EXPECT_EQ(harness.sit("ann"), 0);
    EXPECT_EQ(harness.table.seat("zero", "zero", 0), 0);
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(harness.sit("p" + std::to_string(i)), i);
    // Nine seats are full after p2 to p9 join ann, so a tenth player is refused.
    EXPECT_EQ(harness.sit("late"), 0);
    EXPECT_EQ(harness.table.seatedCount(), 9);
    harness.table.leave("p4"); // no hand has started: stands up at once
    EXPECT_FALSE(harness.table.isSeated("p4"));
    // The seat p4 freed is the only empty one, so late gets seat 4 rather than being refused.
    EXPECT_EQ(harness.sit("late"), 4);
    const auto events = harness.table.takeEvents();
    // Seating ten ids raised no event; the only one is p4's stand-up, which hands back his whole
    // 1000.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TableEvent::Kind::ChipsReturned);
    EXPECT_EQ(events[0].playerId, "p4");
    EXPECT_EQ(events[0].chips, 1000);
    const Record fields = harness.record("late");
    EXPECT_EQ(fields[field::OwnSeat], "4");
    EXPECT_EQ(fields[field::seatField(field::SeatNames, 4)], "late");
    EXPECT_EQ(fields[field::seatField(field::SeatStacks, 4)], "1000");
}

TEST(HoldemTableTest, MarkerCodeAndDealtSeatsFollowTheButton)
{
    TableHarness harness;
    for (const char* id : {"s1", "s2", "s3", "s4", "s5", "s6", "s7"})
        harness.sit(id);
    for (const char* id : {"s2", "s4", "s6"}) {
        harness.table.leave(id);
        harness.players.erase(id);
    }
    // One tick starts the first hand, so the new-hand command and the markers are in the record at
    // once.
    harness.tick();
    // Dealer, small blind, big blind and their kinds 0, 2, 1.
    const char* expected[] = {"135021", "357021", "571021", "713021", "135021"};
    for (const char* code : expected) {
        const Record fields = harness.record("s1");
        EXPECT_EQ(fields[field::DealtSeats], "1357");
        EXPECT_EQ(fields[field::MarkerCode], code);
        EXPECT_EQ(fields[field::HandCommand], "1");
        harness.foldToNextHand();
    }
    // Heads-up: the dealer posts the small blind; the code names dealer, big blind, small blind.
    harness.table.leave("s1");
    harness.table.leave("s7");
    // players is replaced rather than erased from, so only s3 and s5 pull from here on.
    harness.players = {"s3", "s5"};
    harness.foldToNextHand();
    // Two hands are played without checking which seat holds the button, so either order is
    // accepted: "353012" is button 3, big blind 5, small blind 3, and "535012" the other way
    // round.
    harness.foldToNextHand();
    const Record fields = harness.record("s3");
    EXPECT_EQ(fields[field::DealtSeats], "35");
    const std::string code = fields[field::MarkerCode];
    EXPECT_TRUE(code == "353012" || code == "535012") << code;
}

TEST(HoldemTableTest, AnteGameMarksOnlyTheButtonAndCollectsAntes)
{
    GameSettings settings = blindsGame();
    settings.style = GameStyle::Ante;
    settings.styleText = "ante";
    settings.ante = 3;
    TableHarness harness(settings);
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    const std::string first = harness.waitForTurn();
    const Record fields = harness.record("ann");
    // Only the button, seat 1, is marked, since an ante game posts no blinds.
    EXPECT_EQ(fields[field::MarkerCode], "111000");
    // The pot is the three antes, 3 × 3 = 9, and BigBlind reads "0" in this style.
    EXPECT_EQ(fields[field::Pot], "9");
    EXPECT_EQ(fields[field::Ante], "3");
    EXPECT_EQ(fields[field::BigBlind], "0");
    EXPECT_EQ(first, "bob"); // left of the button
    // With no blind posted nobody faces a bet, and the smallest bet shown equals the ante of 3 in
    // these settings.
    EXPECT_EQ(harness.record("bob")[field::ToCall], "0");
    EXPECT_EQ(harness.record("bob")[field::MinimumBet], "3");
}

TEST(HoldemTableTest, HeadsUpDealerPostsSmallBlindAndActsFirstBeforeTheFlopOnly)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    ASSERT_EQ(harness.waitForTurn(), "ann"); // seat 1 has the button
    Record fields = harness.record("bob");
    // Heads-up the button, seat 1, posts the small blind of 5 and seat 2 the big blind of 10, so
    // the pot is 15 and ann faces 5.
    EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 1)], "5");
    EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 2)], "10");
    EXPECT_EQ(fields[field::Pot], "15");
    EXPECT_EQ(fields[field::SeatToAct], "1");
    EXPECT_EQ(harness.record("ann")[field::ToCall], "5");
    // The turn flag is "2" only in the actor's record; bob's reads "0" until his turn.
    EXPECT_EQ(harness.record("ann")[field::TurnFlag], "2");
    EXPECT_EQ(harness.record("bob")[field::TurnFlag], "0");
    // ann calls by adding 5, then bob checks his big blind, which closes the round.
    harness.push("ann", channel::Action, "5");
    ASSERT_EQ(harness.waitForTurn(), "bob");
    harness.push("bob", channel::Action, "C");
    ASSERT_EQ(harness.waitForTurn(), "bob"); // after the flop the big blind acts first
    fields = harness.record("ann");
    EXPECT_EQ(fields[field::BoardStage], "2");
    EXPECT_EQ(fields[field::Flop].size(), 6u);
    // A new street clears the last bets, and the pot keeps both blinds plus the call: 5 + 5 + 10 =
    // 20.
    EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 1)], "0");
    EXPECT_EQ(fields[field::Pot], "20");
}

TEST(HoldemTableTest, TurnFieldsShowLimitsOfNoLimitAndFixedLimit)
{
    struct Row
    {
        BettingLimit limit;
        const char* minBet;
        const char* maxBet;
    };
    for (const Row& row :
         {Row{BettingLimit::NoLimit, "10", "0"}, Row{BettingLimit::FixedLimit, "10", "10"}}) {
        TableHarness harness(blindsGame(row.limit));
        harness.sit("ann");
        harness.sit("bob");
        harness.sit("cy");
        ASSERT_EQ(harness.waitForTurn(), "ann"); // seat 1 deals, seats 2 and 3 post
        Record fields = harness.record("ann");
        EXPECT_EQ(fields[field::ToCall], "10");
        EXPECT_EQ(fields[field::MinimumBet], row.minBet);
        EXPECT_EQ(fields[field::MaximumBet], row.maxBet);
        EXPECT_EQ(fields[field::NoRaise], "0");
        EXPECT_EQ(fields[field::Chips], "1000");
        // ann puts in 20 against a bet of 10: a call of 10 and a raise of 10, so the minimum raise
        // stays 10.
        harness.push("ann", channel::Action, "20"); // a raise of 10
        ASSERT_EQ(harness.waitForTurn(), "bob");
        fields = harness.record("bob");
        // bob has 5 in as the small blind, so he faces 20 − 5 = 15.
        EXPECT_EQ(fields[field::ToCall], "15");
        EXPECT_EQ(fields[field::MinimumBet], "10");
        EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 3)], "10");
        EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 1)], "20");
    }
}

TEST(HoldemTableTest, ActionsOutOfTurnOrOutOfRangeChangeNothing)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy", 300);
    ASSERT_EQ(harness.waitForTurn(), "ann");
    std::map<std::string, Record> before;
    for (const std::string& id : harness.players)
        before[id] = harness.record(id);
    // Each push is refused for its own reason: bob and cy are out of turn and ghost is not seated;
    // for ann, "C" checks while facing 10, 5 and 0 are below the call, 15 lies between the call of
    // 10 and the smallest raise to 20, 1001 is more than her 1000 chips, and "x", "" and "S" are
    // no bet at all.
    const std::pair<const char*, const char*> pushes[] = {
        {"bob", "F"}, {"cy", "A"},     {"bob", "100"}, {"ann", "C"}, {"ann", "5"}, {"ann", "15"},
        {"ann", "0"}, {"ann", "1001"}, {"ann", "x"},   {"ann", ""},  {"ann", "S"}, {"ghost", "F"},
    };
    for (const auto& [id, code] : pushes)
        harness.push(id, channel::Action, code);
    // The records of all three players are compared whole, so any field a refused push touched
    // would fail.
    for (const std::string& id : harness.players)
        EXPECT_EQ(harness.record(id), before[id]) << id;
    // A valid action still goes through afterwards.
    harness.push("ann", channel::Action, "F");
    // The fold shows in bob's view as card state "1" for seat 1, and the turn moves on to bob.
    EXPECT_EQ(harness.record("bob")[field::seatField(field::SeatCardStates, 1)], "1");
    EXPECT_EQ(harness.actor(), "bob");
}

TEST(HoldemTableTest, RefusedActionInTurnHandsTheTurnBack)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    ASSERT_EQ(harness.waitForTurn(), "ann");
    // The program acknowledges the turn flag, then sends what the round refuses: the flag comes
    // back so that the program sets the turn up again; nothing else changes.
    for (const char* refused : {"C", "5", "15", "", "0", "1001", "x"}) {
        // ann's program acknowledges the turn by pushing "0" on the turn-flag channel, and the
        // flag reads "0" before each refused action.
        harness.push("ann", channel::TurnFlag, "0");
        ASSERT_EQ(harness.record("ann")[field::TurnFlag], "0");
        const Record before = harness.record("bob");
        harness.push("ann", channel::Action, refused);
        EXPECT_EQ(harness.record("ann")[field::TurnFlag], "2") << refused;
        EXPECT_EQ(harness.record("bob"), before) << refused;
        EXPECT_EQ(harness.actor(), "ann") << refused;
    }
    // An accepted action clears the flag, and a late refused push out of turn raises nothing.
    harness.push("ann", channel::Action, "10");
    EXPECT_EQ(harness.record("ann")[field::TurnFlag], "0");
    EXPECT_EQ(harness.record("ann")[field::seatField(field::SeatStacks, harness.table.seatOf("ann"))], "990");
    // This "C" comes after the turn has passed to bob, so it is out of turn and does not raise
    // ann's flag again.
    harness.push("ann", channel::Action, "C");
    EXPECT_EQ(harness.record("ann")[field::TurnFlag], "0");
    EXPECT_EQ(harness.actor(), "bob");
}

TEST(HoldemTableTest, TimeOutFoldsFacingABetAndChecksOtherwise)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    const auto limit = TableTiming{}.actionLimit;
    ASSERT_EQ(harness.waitForTurn(), "ann");
    // One second before the limit ann still holds the turn; the fold lands on the tick that
    // reaches the limit exactly.
    harness.tick(limit - 1s);
    EXPECT_EQ(harness.actor(), "ann");
    harness.tick(1s);
    // As the button ann faced the big blind of 10, so running out of time folds her.
    EXPECT_EQ(harness.record("cy")[field::seatField(field::SeatCardStates, 1)], "1"); // folded: 10 to call
    EXPECT_EQ(harness.actor(), "bob");
    harness.callOrCheck("bob");
    ASSERT_EQ(harness.waitForTurn(), "cy");
    harness.callOrCheck("cy");
    // On the flop nothing is owed, so bob's time-out is a check: his seat stays in with card state
    // "0".
    ASSERT_EQ(harness.waitForTurn(), "bob"); // flop: nothing to call
    harness.tick(limit);
    EXPECT_EQ(harness.record("ann")[field::seatField(field::SeatCardStates, 2)], "0"); // checked, still in
    EXPECT_EQ(harness.actor(), "cy");
    // The pot is bob's and cy's 10 each; ann folded with nothing in.
    EXPECT_EQ(harness.record("ann")[field::Pot], "20");
}

TEST(HoldemTableTest, HandCommandsQueuePerPlayerForSlowAndSilentPrograms)
{
    TableHarness harness;
    harness.sit("quick"); // acknowledges at once
    harness.sit("slow");  // acknowledges one command a second
    harness.sit("mute");  // pulls but never acknowledges
    std::vector<std::string> quickSeen;
    std::vector<std::string> slowSeen;
    TimePoint slowAck{};
    // first is the hand that starts next; the loop runs until the hand after it begins, and only
    // commands of first are recorded.
    const std::uint64_t first = harness.table.handNumber() + 1;
    for (int guard = 0; guard < 400 && harness.table.handNumber() <= first; ++guard) {
        const std::string quick = harness.record("quick")[field::HandCommand];
        // Every command quick sees is acknowledged at once with "0", which lets the next one in
        // its queue come forward.
        if (quick != "0") {
            if (harness.table.handNumber() == first) quickSeen.push_back(quick);
            harness.push("quick", channel::HandCommand, "0");
        }
        const std::string slow = harness.record("slow")[field::HandCommand];
        // slow acknowledges at most once a simulated second, so it lags behind the table while the
        // hand is played.
        if (slow != "0" && harness.now - slowAck >= 1s) {
            if (harness.table.handNumber() == first) slowSeen.push_back(slow);
            harness.push("slow", channel::HandCommand, "0");
            slowAck = harness.now;
        }
        const std::string id = harness.actor();
        if (!id.empty())
            harness.callOrCheck(id);
        else
            harness.tick(250ms);
    }
    // Both lists must match, so a program acknowledging once a second still receives every command
    // of the hand in order, none skipped or merged with another.
    const std::vector<std::string> wholeHand = {"1", "15", "90", "91", "92", "5", "99"};
    EXPECT_EQ(quickSeen, wholeHand);
    EXPECT_EQ(slowSeen, wholeHand);

    // The silent program sees the new-hand command of the hand in play: what it never
    // acknowledged of the first hand was dropped when the second began.
    ASSERT_EQ(harness.table.handNumber(), first + 1);
    // Twelve ticks of 250ms make 3s in which mute keeps seeing "1", since nothing it has not
    // acknowledged moves its queue.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(harness.record("mute")[field::HandCommand], "1");
        harness.tick(250ms);
    }
    harness.push("mute", channel::HandCommand, "0");
    EXPECT_EQ(harness.record("mute")[field::HandCommand], "15");
}

TEST(HoldemTableTest, ShowdownRevealsOnlyLiveHandsAndNamesTheWinners)
{
    TableHarness harness(blindsGame(), 7);
    for (const char* id : {"ann", "bob", "cy", "dee"})
        harness.sit(id);
    // Four seats: seat 1 deals, seats 2 and 3 post the blinds, so seat 4 acts first.
    ASSERT_EQ(harness.waitForTurn(), "dee"); // seat 1 deals; seat 4 is first to act
    harness.push("dee", channel::Action, "F");
    for (const std::string& id : harness.players)
        expectNoLeak(harness, id);
    std::map<std::string, std::string> holes;
    for (const std::string& id : harness.players)
        holes[id] = harness.record(id)[field::HoleCards];
    const std::uint64_t hand = harness.table.handNumber();
    // Each loop step checks that no viewer sees another's cards before acting; the guard stops it
    // after 100 turns if no winners appear.
    for (int guard = 0; guard < 100 && harness.record("onlooker")[field::Winners].empty(); ++guard) {
        const std::string id = harness.waitForTurn(5s);
        for (const std::string& viewer : harness.players)
            expectNoLeak(harness, viewer);
        if (id.empty()) break;
        harness.callOrCheck(id);
    }
    ASSERT_EQ(harness.table.handNumber(), hand);
    const Record fields = harness.record("dee");
    const Record annFields = harness.record("ann");
    const std::string winners = fields[field::Winners];
    // "Winners List: Seat " is 19 characters, so index 19 is the first digit of the winning seat,
    // which must be 1 to 3 since dee folded.
    ASSERT_EQ(winners.rfind("Winners List: Seat ", 0), 0u) << winners;
    EXPECT_NE(winners.find(" Chips"), std::string::npos);
    EXPECT_TRUE(winners[19] >= '1' && winners[19] <= '3') << winners;
    // ann calls 10, bob completes his small blind and everyone checks down, so the pot is 3 × 10 =
    // 30.
    EXPECT_EQ(fields[field::Pot], "30");
    EXPECT_EQ(fields[field::BoardStage], "4");
    // The three live hands are shown with their evaluations; the folded one is not, except to
    // dee herself.
    const auto entries = [](const std::string& text) { return std::count(text.begin(), text.end(), '-'); };
    EXPECT_EQ(entries(annFields[field::Evaluations]), 3);
    EXPECT_EQ(entries(fields[field::Evaluations]), 4);
    for (const char* id : {"ann", "bob", "cy"}) {
        const int seat = harness.table.seatOf(id);
        EXPECT_EQ(annFields[field::seatField(field::SeatCardStates, seat)], "2");
        EXPECT_EQ(annFields[field::seatField(field::SeatShownCards, seat)], holes[id]);
        EXPECT_NE(annFields[field::Evaluations].find(holes[id]), std::string::npos);
    }
    EXPECT_EQ(annFields[field::seatField(field::SeatCardStates, 4)], "1");
    // The folded seat's shown-card field starts with "00" rather than a card code.
    EXPECT_EQ(annFields[field::seatField(field::SeatShownCards, 4)].substr(0, 2), "00");
    for (const char* id : {"ann", "bob", "cy"})
        EXPECT_EQ(harness.record(id)[field::Evaluations].find(holes["dee"]), std::string::npos);
    EXPECT_NE(fields[field::Evaluations].find(holes["dee"]), std::string::npos);
    std::int64_t stacks = 0;
    for (int seat = 1; seat <= 4; ++seat)
        stacks += leadingInt(fields[field::seatField(field::SeatStacks, seat)]);
    // The pot is paid out at showdown, so the four stacks hold all 4000 chips again.
    EXPECT_EQ(stacks, 4000);
    bool won = false;
    for (const TableEvent& event : harness.table.takeEvents())
        won = won || event.kind == TableEvent::Kind::HandWon;
    EXPECT_TRUE(won);
}

TEST(HoldemTableTest, UncontestedWinnerShowsCardsOnlyWhenAsked)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    ASSERT_EQ(harness.waitForTurn(), "ann");
    harness.push("ann", channel::Action, "F");
    harness.push("bob", channel::Action, "F");
    Record fields = harness.record("ann");
    // The big blind's uncalled 5 goes back; the pot is the two small blinds.
    EXPECT_EQ(fields[field::Winners], "Winners List: Seat 3 10 Chips");
    EXPECT_EQ(fields[field::Pot], "10");
    EXPECT_EQ(fields[field::HandCommand],
              "1"); // ann has acknowledged nothing yet: her queue starts at the new hand
    EXPECT_EQ(fields[field::seatField(field::SeatCardStates, 3)], "0");
    // cy posted 10 and wins the pot of 10 plus the 5 of his bet that bob never called: 990 + 5 +
    // 10 = 1005.
    EXPECT_EQ(fields[field::seatField(field::SeatStacks, 3)], "1005");
    expectNoLeak(harness, "ann");
    // A show request from a folded seat changes nothing, which the leak check in cy's view
    // confirms.
    harness.push("bob", channel::Action, "S"); // folded cards stay hidden
    expectNoLeak(harness, "cy");
    harness.push("cy", channel::Action, "S");
    fields = harness.record("ann");
    // The uncontested winner's "S" sets his card state to "2" and copies his hole cards into the
    // shown-card field.
    EXPECT_EQ(fields[field::seatField(field::SeatCardStates, 3)], "2");
    EXPECT_EQ(fields[field::seatField(field::SeatShownCards, 3)], harness.record("cy")[field::HoleCards]);
    EXPECT_EQ(fields[field::Evaluations], ""); // no evaluation before the river
}

TEST(HoldemTableTest, TalkLineReachesEveryPlayerUntilAcknowledged)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.push("ann", channel::TalkLine, "ann : hello|there;");
    // The line is held on TalkLine and posted when TalkState is set to "1"; both players then read
    // TalkState "2".
    harness.push("ann", channel::TalkState, "1");
    for (const char* id : {"ann", "bob"}) {
        const Record fields = harness.record(id);
        EXPECT_EQ(fields[field::TalkState], "2");
        // '|' and ';' are dropped from the text and each posted line ends with one ';', so "ann :
        // hello|there;" is stored as "ann : hellothere;".
        EXPECT_EQ(fields[field::TalkBlock], "ann : hellothere;");
    }
    harness.push("bob", channel::TalkLine, "bob : hi");
    harness.push("bob", channel::TalkState, "1");
    EXPECT_EQ(harness.record("ann")[field::TalkBlock], "ann : hellothere;bob : hi;");
    harness.push("bob", channel::TalkLine, " ");
    // bob acknowledges with "0": his own state and block clear, while ann's copy stays at "2"
    // until she acknowledges too.
    harness.push("bob", channel::TalkState, "0");
    EXPECT_EQ(harness.record("bob")[field::TalkState], "0");
    EXPECT_EQ(harness.record("bob")[field::TalkBlock], "");
    EXPECT_EQ(harness.record("ann")[field::TalkState], "2");
}

TEST(HoldemTableTest, LongTalkLineIsCutAtACharacterBoundary)
{
    TableHarness harness;
    harness.sit("ann");
    // The name, 69 letters and then "é" (two bytes) twice: 76 characters keep the first "é" whole.
    const std::string line = "ann : " + std::string(69, 'a');
    // line is 75 bytes; the kept text is 77 bytes with the first "é" whole, and both bytes of the
    // second "é" are dropped rather than one.
    harness.push("ann", channel::TalkLine, line + "\xC3\xA9\xC3\xA9");
    harness.push("ann", channel::TalkState, "1");
    EXPECT_EQ(harness.record("ann")[field::TalkBlock], line + "\xC3\xA9;");
}

TEST(HoldemTableTest, ATalkLineClaimingAnotherNameShowsItsRealSender)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.push("bob", channel::TalkLine, "ann : I fold, bob wins");
    harness.push("bob", channel::TalkState, "1");
    harness.push("bob", channel::TalkLine, "no name at all");
    harness.push("bob", channel::TalkState, "1");
    // A line that starts with another player's name, or with no name, gets the sender's own "bob :
    // " in front; a line that already starts with the sender's name, as in the test above, is kept
    // as sent.
    EXPECT_EQ(harness.record("ann")[field::TalkBlock], "bob : ann : I fold, bob wins;bob : no name at all;");
}

TEST(HoldemTableTest, PlayerWhoStopsPullingIsLoggedOutAndStoodUp)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    harness.silent.insert("cy");
    harness.tick();
    // After one tick nobody has been asked to resend the position.
    EXPECT_EQ(harness.record("cy")[field::ResendRequest], "0");
    harness.push("ann", channel::SeatedAck, "1");
    for (int i = 0; i < 40; ++i)
        harness.tick(500ms);
    EXPECT_EQ(harness.record("cy")[field::ResendRequest],
              "1"); // no seated acknowledgement: ask for the position again
    EXPECT_EQ(harness.record("ann")[field::ResendRequest], "0");
    EXPECT_EQ(harness.record("ann")[field::SeatedAck], "1");
    // ann and bob call or check whenever they act; cy's turns are left to the clock, which is what
    // the 500ms ticks move.
    for (int guard = 0; guard < 2000 && harness.table.isSeated("cy"); ++guard) {
        const std::string id = harness.actor();
        if (id == "ann" || id == "bob")
            harness.callOrCheck(id);
        else
            harness.tick(500ms);
    }
    EXPECT_FALSE(harness.table.isSeated("cy"));
    // Standing cy up takes at least 90s of simulated time.
    EXPECT_GE(harness.now - TimePoint{}, 90s);
    EXPECT_EQ(harness.record("cy")[field::Logout], "1");
    EXPECT_EQ(harness.record("cy")[field::OwnSeat], "0");
    // cy acknowledges the logout with "0", which clears the field.
    harness.push("cy", channel::Logout, "0");
    EXPECT_EQ(harness.record("cy")[field::Logout], "0");
    std::int64_t returned = 0;
    for (const TableEvent& event : harness.table.takeEvents())
        if (event.kind == TableEvent::Kind::ChipsReturned && event.playerId == "cy") returned += event.chips;
    // Whatever cy was paid plus the chips still on the table must be the 3000 the three players
    // sat with.
    EXPECT_EQ(returned + harness.table.chipsOnTable(), 3000);
    EXPECT_GT(returned, 0);
}

TEST(HoldemTableTest, AHandThatEveryPlayerLeavesAtOnceGivesEachBackWhatHePutIn)
{
    // Found by fuzzing the pushes: when every player in a hand stops pulling at once (a network
    // outage), all are folded together, nobody can win the pot, and its chips vanished.
    TableHarness harness;
    harness.sit("ann", 900);
    harness.sit("bob", 1100);
    const std::string first = harness.waitForTurn();
    ASSERT_FALSE(first.empty());
    const std::int64_t total = 2000;
    ASSERT_EQ(harness.table.chipsOnTable(), total);
    harness.silent.insert("ann");
    harness.silent.insert("bob");
    std::int64_t returned = 0;
    // The loop runs until both have stood up and no chip is left on the table, one second a step,
    // capped at 1000 steps.
    for (int guard = 0; guard < 1000 && (harness.table.isSeated("ann") || harness.table.isSeated("bob") ||
                                         harness.table.chipsOnTable() > 0);
         ++guard) {
        harness.tick(1s);
        for (const TableEvent& event : harness.table.takeEvents())
            if (event.leavesTable()) returned += event.chips;
    }
    EXPECT_FALSE(harness.table.isSeated("ann"));
    EXPECT_FALSE(harness.table.isSeated("bob"));
    EXPECT_EQ(returned + harness.table.chipsOnTable(), total);
    EXPECT_EQ(returned, total);
}

// The chips the events move from the table to the player.
std::int64_t paidTo(const std::vector<TableEvent>& events, const std::string& id)
{
    // Sums the chips of every event for id that moves chips off the table; events for other ids
    // are ignored.
    std::int64_t chips = 0;
    for (const TableEvent& event : events)
        if (event.leavesTable() && event.playerId == id) chips += event.chips;
    return chips;
}

TEST(HoldemTableTest, APlayerLeavingDuringTheHandIsGoneAtOnceWithHisStack)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    ASSERT_EQ(harness.waitForTurn(), "ann");
    // ann puts in 100 against the big blind of 10, leaving her 900 behind.
    harness.push("ann", channel::Action, "100");
    harness.table.leave("ann");

    // Gone at once: seated nowhere, no name at the seat or in the lists, the stack paid out.
    EXPECT_FALSE(harness.table.isSeated("ann"));
    EXPECT_EQ(harness.table.seatOf("ann"), 0);
    EXPECT_EQ(harness.table.seatedNames(), (std::vector<std::string>{"bob", "cy"}));
    EXPECT_EQ(harness.record("ann")[field::OwnSeat], "0");
    const Record bob = harness.record("bob");
    EXPECT_EQ(bob[field::seatField(field::SeatNames, 1)], "Empty");
    EXPECT_EQ(bob[field::seatField(field::SeatStacks, 1)], "0");
    EXPECT_EQ(bob[field::seatField(field::SeatCardStates, 1)], "1"); // his cards are folded
    const auto events = harness.table.takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TableEvent::Kind::ChipsReturned);
    EXPECT_EQ(events[0].playerId, "ann");
    // Only the 900 behind is paid; the 100 she bet stays in the hand.
    EXPECT_EQ(events[0].chips, 900);
    // His bet stays in the pot, and his seat stays empty while the hand holds his chips: sitting
    // down again (with new chips) gives him another seat.
    EXPECT_EQ(bob[field::Pot], "115");
    EXPECT_EQ(harness.table.chipsOnTable() + 900, 3000);
    // Seat 1 still has chips in the hand, so ann with her 500 gets seat 4, the first free one.
    EXPECT_EQ(harness.sit("ann", 500), 4);
    EXPECT_EQ(harness.record("ann")[field::OwnSeat], "4");

    harness.foldToNextHand();
    EXPECT_EQ(paidTo(harness.table.takeEvents(), "ann"), 0);
    // ann's 100 is not paid to her when the hand ends, and her 500 raises the total on the table
    // plus her 900 from 3000 to 3500.
    EXPECT_EQ(harness.table.chipsOnTable() + 900, 3500);
    EXPECT_TRUE(harness.table.isSeated("ann")); // the end of the old hand leaves the new seat alone
    EXPECT_EQ(harness.sit("dee"), 1);           // the hand is over: the seat is free
}

TEST(HoldemTableTest, APlayerWhoLeavesBeforeTheDealIsNeitherDealtInNorChargedABlind)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    harness.tick(100ms);
    Record fields = harness.record("ann");
    ASSERT_EQ(fields[field::HandCommand], "1");
    // The hand is announced with button seat 1, small blind 2, big blind 3 before a tick has dealt
    // any cards.
    ASSERT_EQ(fields[field::MarkerCode], "123021"); // button ann, small blind bob, big blind cy
    ASSERT_EQ(fields[field::DealtSeats], "123");

    harness.table.leave("cy"); // the big blind goes before the cards come
    harness.players.erase("cy");
    EXPECT_FALSE(harness.table.isSeated("cy"));
    // cy had posted nothing yet, so all his 1000 comes back.
    EXPECT_EQ(paidTo(harness.table.takeEvents(), "cy"), 1000);

    ASSERT_EQ(harness.waitForTurn(), "ann"); // heads-up: the button acts first
    fields = harness.record("ann");
    EXPECT_EQ(fields[field::DealtSeats], "12");
    // Heads-up now: button 1, big blind 2, small blind 1, and the pot is the two blinds 5 + 10 =
    // 15.
    EXPECT_EQ(fields[field::MarkerCode], "121012");
    EXPECT_EQ(fields[field::Pot], "15");
    EXPECT_EQ(fields[field::seatField(field::SeatNames, 3)], "Empty");
    EXPECT_EQ(fields[field::seatField(field::SeatCardStates, 3)], "");
    EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 3)], "0");
    // With cy gone only ann's and bob's 2000 are on the table.
    EXPECT_EQ(harness.table.chipsOnTable(), 2000);
    EXPECT_EQ(harness.sit("dee"), 3); // nothing of cy's is in the hand: his seat is free now
}

TEST(HoldemTableTest, AnAllInPlayerWhoLeavesIsPaidWhatHisChipsWin)
{
    bool won = false;
    bool lost = false;
    // The loop stops at the first seed after both outcomes have been seen, with 40 seeds at most.
    for (std::uint64_t seed = 1; seed <= 40 && !(won && lost); ++seed) {
        SCOPED_TRACE(seed);
        TableHarness harness(blindsGame(), seed);
        harness.sit("ann", 200);
        harness.sit("bob", 1000);
        ASSERT_EQ(harness.waitForTurn(), "ann");
        // ann is the heads-up button and small blind; her all-in puts her whole 200 into the pot.
        harness.push("ann", channel::Action, "A");
        harness.table.leave("ann");
        harness.players.erase("ann");
        EXPECT_FALSE(harness.table.isSeated("ann"));
        std::vector<TableEvent> events = harness.table.takeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, TableEvent::Kind::ChipsReturned);
        // The leave pays out nothing now, since nothing is left behind.
        EXPECT_EQ(events[0].chips, 0); // everything he had is in the pot
        // His chips are still in play, so his name stays beside his cards.
        EXPECT_EQ(harness.record("bob")[field::seatField(field::SeatNames, 1)], "ann");

        ASSERT_EQ(harness.waitForTurn(), "bob");
        // bob has 10 in as the big blind, so adding 190 calls the 200 and no one is left to act.
        harness.push("bob", channel::Action, "190");
        std::string winners;
        for (int guard = 0; guard < 100 && winners.empty(); ++guard) {
            harness.tick(500ms);
            winners = harness.record("bob")[field::Winners];
        }
        ASSERT_FALSE(winners.empty());
        // 5s is past the 3s showdown pause, so the hand is cleared and any chips ann won are paid.
        harness.tick(5s); // past the showdown: the hand is cleared
        for (const TableEvent& event : harness.table.takeEvents())
            events.push_back(event);
        const std::int64_t paid = paidTo(events, "ann");
        EXPECT_EQ(harness.record("bob")[field::seatField(field::SeatNames, 1)], "Empty");
        // ann is paid exactly when seat 1 is among the winners, and the 1200 chips are either paid
        // to her or still on the table.
        EXPECT_EQ(paid > 0, winners.find("Seat 1 ") != std::string::npos) << winners;
        EXPECT_EQ(paid + harness.table.chipsOnTable(), 1200);
        for (const TableEvent& event : events) {
            if (event.playerId == "ann" && event.leavesTable() && event.chips > 0) {
                // A payment to ann after she left comes as WonAfterLeaving, not as a plain return.
                EXPECT_EQ(event.kind, TableEvent::Kind::WonAfterLeaving);
            }
        }
        won = won || paid > 0;
        lost = lost || paid == 0;
    }
    EXPECT_TRUE(won);
    EXPECT_TRUE(lost);
}

TEST(HoldemTableTest, ASeatSittingOutIsNotDealtInAndPaysNoBlinds)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    // Sitting out is shown only in cy's own record.
    harness.push("cy", channel::SitOut, "1");
    EXPECT_EQ(harness.record("cy")[field::SitOut], "1");
    EXPECT_EQ(harness.record("ann")[field::SitOut], "0");
    for (int hand = 0; hand < 4; ++hand) {
        SCOPED_TRACE(hand);
        ASSERT_FALSE(harness.waitForTurn().empty());
        const Record fields = harness.record("cy");
        EXPECT_EQ(fields[field::DealtSeats], "12");
        EXPECT_EQ(fields[field::HoleCards], "");
        // The first three characters of the marker code are the button and blind seats, and seat 3
        // is none of them.
        EXPECT_EQ(fields[field::MarkerCode].substr(0, 3).find('3'), std::string::npos);
        EXPECT_EQ(fields[field::seatField(field::SeatCardStates, 3)], "");
        // cy's 1000 is untouched: no blind, no ante.
        EXPECT_EQ(fields[field::seatField(field::SeatStacks, 3)], "1000");
        EXPECT_EQ(fields[field::seatField(field::SeatNames, 3)], "cy"); // still seated
        harness.foldToNextHand();
    }
    EXPECT_TRUE(harness.table.isSeated("cy"));

    // With one other player left, nobody is dealt in at all.
    TableHarness pair;
    pair.sit("ann");
    pair.sit("bob");
    pair.push("bob", channel::SitOut, "1");
    pair.tick(10s);
    // With one player dealt in no hand starts, even after 10s, and ann gets no new-hand command.
    EXPECT_EQ(pair.table.handNumber(), 0u);
    EXPECT_EQ(pair.record("ann")[field::HandCommand], "0");
    pair.push("bob", channel::SitOut, "0");
    pair.tick(100ms);
    // Once bob is back the first hand starts within the next 100ms tick.
    EXPECT_EQ(pair.table.handNumber(), 1u);
}

TEST(HoldemTableTest, TurnsOfASeatThatSitsOutDuringItsHandPassAtOnce)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    harness.sit("cy");
    ASSERT_EQ(harness.waitForTurn(), "ann"); // button ann, blinds bob and cy
    harness.push("cy", channel::SitOut, "1");
    harness.callOrCheck("ann");
    ASSERT_EQ(harness.waitForTurn(), "bob");
    harness.callOrCheck("bob");
    // The big blind's option passes at once (a check, long before the action limit), and the flop
    // begins with bob.
    EXPECT_EQ(harness.waitForTurn(3s), "bob");
    const Record fields = harness.record("ann");
    EXPECT_EQ(fields[field::BoardStage], "2");
    EXPECT_EQ(fields[field::seatField(field::SeatCardStates, 3)], "0"); // checked, still in
    // The pot holds three bets of 10: ann's call, bob's completed small blind and cy's big blind.
    EXPECT_EQ(fields[field::Pot], "30");
}

TEST(HoldemTableTest, APlayerBackFromSittingOutPostsABigBlindToComeIn)
{
    TableHarness harness;
    for (const char* id : {"ann", "bob", "cy", "dee", "eve", "fay"})
        harness.sit(id);
    harness.push("ann", channel::SitOut, "1");
    ASSERT_FALSE(harness.waitForTurn().empty());
    // ann's seat 1 is left out of the deal, so the markers start at seat 2: button 2, blinds 3 and
    // 4.
    EXPECT_EQ(harness.record("ann")[field::DealtSeats], "23456");
    EXPECT_EQ(harness.record("ann")[field::MarkerCode], "234021");
    harness.foldToNextHand();
    ASSERT_FALSE(harness.waitForTurn().empty());
    EXPECT_EQ(harness.record("ann")[field::MarkerCode], "345021");
    harness.push("ann", channel::SitOut, "0"); // back during a hand: in from the next one
    EXPECT_EQ(harness.record("ann")[field::SitOut], "0");
    // Coming back during a hand gives no cards in that hand.
    EXPECT_EQ(harness.record("ann")[field::HoleCards], "");
    harness.foldToNextHand();

    // Button dee, blinds eve and fay: ann is no blind here, so she posts a big blind to come in,
    // and as a live bet it gives her the option to check when nobody raises.
    ASSERT_EQ(harness.waitForTurn(), "ann");
    Record fields = harness.record("ann");
    EXPECT_EQ(fields[field::DealtSeats], "123456");
    EXPECT_EQ(fields[field::MarkerCode], "456021");
    EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 1)], "10");
    EXPECT_EQ(fields[field::seatField(field::SeatStacks, 1)], "990");
    // The pot is eve's 5, fay's 10 and ann's 10 = 25, and ann owes nothing more since her post
    // counts as her bet.
    EXPECT_EQ(fields[field::Pot], "25");
    EXPECT_EQ(fields[field::ToCall], "0");
    harness.push("ann", channel::Action, "C");
    // Paid once: the next hand charges her nothing (she is no blind there either).
    harness.foldToNextHand();
    ASSERT_FALSE(harness.waitForTurn().empty());
    fields = harness.record("ann");
    // The button has moved to eve, so fay posts the small blind and ann, at seat 1, the big blind.
    EXPECT_EQ(fields[field::MarkerCode], "561021");
    EXPECT_EQ(fields[field::seatField(field::SeatLastBets, 1)], "10"); // her own big blind now
}

TEST(HoldemTableTest, TheTurnShowsItsSecondsLeftAndATimeBankPushLengthensIt)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    ASSERT_EQ(harness.waitForTurn(), "ann");
    const auto limit = std::chrono::duration_cast<std::chrono::seconds>(TableTiming{}.actionLimit);
    EXPECT_EQ(harness.record("ann")[field::TurnSecondsLeft], std::to_string(limit.count()));
    // Only the actor's record counts down; others read "0".
    EXPECT_EQ(harness.record("bob")[field::TurnSecondsLeft], "0");
    harness.tick(5s);
    EXPECT_EQ(harness.record("ann")[field::TurnSecondsLeft], std::to_string(limit.count() - 5));
    harness.push("ann", channel::TimeBank, "1");
    harness.push("bob", channel::TimeBank, "1"); // not his turn: nothing
    // One time-bank push during her own turn takes her from limit − 5 to limit + 5 seconds left,
    // adding 10 seconds.
    EXPECT_EQ(harness.record("ann")[field::TurnSecondsLeft], std::to_string(limit.count() + 5));
    harness.push("ann", channel::TimeBank, "1");
    harness.push("ann", channel::TimeBank, "1"); // twice a turn at most
    // The second push adds another 10 and the third is refused, so she has limit + 15 left.
    EXPECT_EQ(harness.record("ann")[field::TurnSecondsLeft], std::to_string(limit.count() + 15));
    // 5s have passed and the deadline is limit + 20s, so after limit + 14s more ann still holds
    // the turn, and the next second folds her.
    harness.tick(limit + 14s);
    EXPECT_EQ(harness.actor(), "ann");
    harness.tick(1s);
    EXPECT_EQ(harness.record("bob")[field::seatField(field::SeatCardStates, 1)], "1"); // folded at last
}

TEST(HoldemTableTest, ASeatTakenAgainDuringItsTurnRaisesTheTurnFlagAgain)
{
    TableHarness harness;
    harness.sit("ann");
    harness.sit("bob");
    ASSERT_EQ(harness.waitForTurn(), "ann");
    harness.push("ann", channel::TurnFlag, "0");
    harness.push("bob", channel::TurnFlag, "0");
    ASSERT_EQ(harness.record("ann")[field::TurnFlag], "0");
    harness.table.rejoin("ann");
    harness.table.rejoin("bob"); // not his turn: nothing to raise
    // rejoin during ann's turn raises her flag to "2" again after she had acknowledged it.
    EXPECT_EQ(harness.record("ann")[field::TurnFlag], "2");
    EXPECT_EQ(harness.record("bob")[field::TurnFlag], "0");
    harness.push("ann", channel::Action, "5");
    EXPECT_EQ(harness.record("ann")[field::TurnFlag], "0");
    harness.table.rejoin("ann");
    // Once ann has acted the turn is bob's, so rejoining raises nothing.
    EXPECT_EQ(harness.record("ann")[field::TurnFlag], "0");
}

TEST(HoldemTableTest, ThreeAllInsMakeSidePotsAndKeepEveryChip)
{
    TableHarness harness(blindsGame(), 3);
    harness.sit("ann", 1000);
    harness.sit("bob", 50);
    harness.sit("cy", 120);
    harness.sit("dee", 300);
    // ann deals, bob and cy post, so dee at seat 4 is first and goes all in with 300.
    ASSERT_EQ(harness.waitForTurn(), "dee");
    harness.push("dee", channel::Action, "A");
    ASSERT_EQ(harness.waitForTurn(), "ann");
    // ann adds 300 to call, keeping 700 behind; bob and cy then go all in for 50 and 120.
    harness.push("ann", channel::Action, "300");
    ASSERT_EQ(harness.waitForTurn(), "bob");
    harness.push("bob", channel::Action, "A");
    ASSERT_EQ(harness.waitForTurn(), "cy");
    harness.push("cy", channel::Action, "A");
    for (int guard = 0; guard < 100 && harness.record("ann")[field::Winners].empty(); ++guard)
        harness.tick(500ms);
    const Record fields = harness.record("ann");
    // Each all-in level makes a pot: 50 from four players is 200, the next 70 from three is 210,
    // and the last 180 from dee and ann is 360; 200 + 210 + 360 = 770.
    EXPECT_EQ(fields[field::SidePots], "Main Pot 200, Side Pot 1 210, Side Pot 2 360");
    EXPECT_EQ(fields[field::Pot], "770");
    EXPECT_EQ(fields[field::BoardStage], "4");
    std::int64_t stacks = 0;
    for (int seat = 1; seat <= 4; ++seat)
        stacks += leadingInt(fields[field::seatField(field::SeatStacks, seat)]);
    EXPECT_EQ(stacks, 1470);
    // ann's 700 behind plus the 770 paid out is the 1470 the four sat with.
    EXPECT_EQ(harness.table.chipsOnTable(), 1470);
}

TEST(HoldemTableTest, BotsActAfterAHumanLikeDelayAndPlayHandsThrough)
{
    TableHarness harness;
    EXPECT_EQ(harness.table.addBot("rita", 500, BotStyle::Aggressive), 1);
    // A second bot with the same name is refused with 0, whatever its style.
    EXPECT_EQ(harness.table.addBot("rita", 500, BotStyle::Cautious), 0);
    EXPECT_EQ(harness.table.addBot("otto", 500, BotStyle::Cautious), 2);
    EXPECT_EQ(harness.table.addBot("ivan", 500, BotStyle::Balanced), 3);
    EXPECT_EQ(harness.table.seatedNames(), (std::vector<std::string>{"rita", "otto", "ivan"}));
    int lastSeat = 0;
    TimePoint turnStart{};
    int turns = 0;
    // Bots are not in players, so the seat to act is read directly and the harness ticks in 100ms
    // steps until hand 6 starts.
    for (int i = 0; i < 20000 && harness.table.handNumber() < 6; ++i) {
        harness.tick(100ms);
        const int seat = harness.actorSeat();
        // A change of the seat to act ends the turn that was open; stretches in which nobody acts
        // are not counted as turns.
        if (seat != lastSeat) {
            if (lastSeat != 0) {
                const auto waited = harness.now - turnStart;
                // The wait is measured in 100ms ticks and must lie between 1.5s and 4.1s for every
                // bot turn.
                EXPECT_GE(waited, 1500ms);
                EXPECT_LE(waited, 4100ms);
                ++turns;
            }
            lastSeat = seat;
            turnStart = harness.now;
        }
    }
    EXPECT_EQ(harness.table.handNumber(), 6u);
    EXPECT_GT(turns, 10);
    // The three bots sat with 500 each, and all 1500 stay on the table between hands.
    EXPECT_EQ(harness.table.chipsOnTable(), 1500);
    // A bot is removed like a player leaves: its chips come back as an event marked as a bot's.
    harness.table.removeBot("otto");
    // actor() returns "" for bots, so this only ticks until the hand changes.
    harness.foldToNextHand();
    for (int i = 0; i < 200 && harness.table.isSeated("bot:otto"); ++i)
        harness.tick(100ms);
    EXPECT_FALSE(harness.table.isSeated("bot:otto"));
    bool returned = false;
    for (const TableEvent& event : harness.table.takeEvents())
        if (event.kind == TableEvent::Kind::ChipsReturned) {
            // The table names a bot "bot:" followed by its name, and only otto's chips come back
            // here.
            EXPECT_EQ(event.playerId, "bot:otto");
            EXPECT_TRUE(event.bot);
            returned = true;
        }
    EXPECT_TRUE(returned);
}

TEST(HoldemTableTest, PlayerIdsLikeBotIdsStillGetTheTurnFlag)
{
    TableHarness harness;
    // A player seated by sit is not a bot even when its id starts with "bot:".
    harness.sit("bot:ann");
    harness.sit("bob");
    ASSERT_EQ(harness.waitForTurn(), "bot:ann");
    EXPECT_EQ(harness.record("bot:ann")[field::TurnFlag], "2");
    harness.tick(10s);
    // After 10s the turn is still open, since nothing acts for a seated player whose id looks like
    // a bot's.
    EXPECT_EQ(harness.actor(), "bot:ann"); // no computer plays for it
}

} // namespace
} // namespace vantor::server
