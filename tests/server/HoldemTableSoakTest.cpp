/*
 * Soak-tests a HoldemTable on a simulated clock that moves in 500 ms steps, with six scripted
 * player programs and three bots. Each step notes pulls, advances the table, then lets each
 * pulling program read its record and push acknowledgements or actions back, and collects the
 * table's events. After each step the test checks that chips put in equal chips on the table plus
 * chips given back. Whenever the step of the hand changes, it also scans every seated view and an
 * onlooker's view for another seat's hole cards. Between hands, players leave and rejoin and bots
 * are replaced, all driven by a seeded random source.
 */
#include "server/holdem/HoldemTable.h"

#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <map>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;
using Record = std::vector<std::string>;

#ifdef VANTOR_SANITIZE
// Hand counts and the lower bounds checked on them are divided by this.
constexpr int HandScale = 4; // the sanitizers make every hand several times slower
#else
constexpr int HandScale = 1;
#endif

// How a scripted player behaves at its turn and between hands.
enum class Script
{
    Folder,   // folds to any bet, checks otherwise
    Raiser,   // raises the minimum whenever allowed
    Shover,   // goes all in now and then, calls otherwise
    Sleeper,  // never acts: the table's clock acts for it
    Wanderer, // random amounts (many of them not allowed), leaves and comes back
    Ghost,    // stops pulling for long stretches and is logged out, then comes back
};

// Zero in comeBackHand means no return is scheduled yet.
struct Scripted
{
    std::string id;
    Script script;
    bool pulling = true;
    int comeBackHand = 0; // the hand after which a player who is not seated sits down again
};

// Returns 4 × rank index + suit index, or -1 when either character is not a card letter, so
// arbitrary text can be scanned. For example "TH" gives r = 8 and s = 2, so 34.
int cardOf(char rank, char suit)
{
    static const std::string ranks = "23456789TJQKA";
    static const std::string suits = "CDHS";
    const auto r = ranks.find(rank);
    const auto s = suits.find(suit);
    if (r == std::string::npos || s == std::string::npos) return -1;
    return static_cast<int>(4 * r + s);
}

class Soak
{
public:
    // Player ids are p1 to p6 in script order. The script random is seeded with seed × 7 + 1, so
    // its stream differs from the deck's.
    Soak(GameSettings settings, std::uint64_t seed)
        : table(settings, std::make_unique<SeededDeckRandom>(seed), timing()), random(seed * 7 + 1)
    {
        const Script scripts[] = {Script::Folder,  Script::Raiser,   Script::Shover,
                                  Script::Sleeper, Script::Wanderer, Script::Ghost};
        int n = 0;
        for (Script script : scripts)
            scripted.push_back({"p" + std::to_string(++n), script});
        for (Scripted& player : scripted)
            sit(player);
        for (const char* bot : {"rita", "otto", "ivan"})
            addBot(bot);
    }

    // Short pauses let a hand pass in a few 500 ms steps.
    static TableTiming timing()
    {
        TableTiming timing;
        timing.newHandPause = 1s;
        timing.streetPause = 1s;
        timing.showdownPause = 2s;
        timing.clearPause = 1s;
        return timing;
    }

    void sit(Scripted& player)
    {
        const std::int64_t chips = 200 + random.uniform(1300);
        // Chips count in the ledger only when the seat is granted, so a refused seat does not
        // break the chip balance.
        if (table.seat(player.id, player.id, chips) > 0) putIn += chips;
        player.pulling = true;
    }

    void addBot(const std::string& name)
    {
        const std::int64_t chips = 300 + random.uniform(1000);
        const BotStyle styles[] = {BotStyle::Cautious, BotStyle::Balanced, BotStyle::Aggressive};
        if (table.addBot(name, chips, styles[random.uniform(3)]) > 0) putIn += chips;
    }

    Record record(const std::string& id) const
    {
        // The record is sized to field::Capacity before the table fills it.
        Record fields(field::Capacity);
        table.fillRecord(id, fields);
        return fields;
    }

    // Codes are "C" to check or call, "F" to fold, "A" for all in, or a number for an amount. Call
    // becomes "A" when the stack cannot cover it; for example toCall 30 with stack 20 gives "A". A
    // raiser with toCall 10 and minRaise 20 from a 500 stack sends "30".
    std::string actionFor(const Scripted& player, const Record& fields)
    {
        const std::int64_t toCall = leadingInt(fields[field::ToCall]);
        const std::int64_t minRaise = leadingInt(fields[field::MinimumBet]);
        const std::int64_t stack = leadingInt(fields[field::Chips]);
        const bool canRaise = fields[field::NoRaise] != "1";
        const std::string call = toCall == 0 ? "C" : toCall >= stack ? "A" : std::to_string(toCall);
        switch (player.script) {
        case Script::Folder:
            return toCall == 0 ? "C" : "F";
        case Script::Raiser:
            if (canRaise) return toCall + minRaise >= stack ? "A" : std::to_string(toCall + minRaise);
            return call;
        case Script::Shover:
            return random.uniform(4) == 0 ? "A" : call;
        case Script::Sleeper:
            return "";
        case Script::Wanderer:
        case Script::Ghost:
            switch (random.uniform(6)) {
            case 0:
                // The bound of stack + 2 lets the amount exceed the stack.
                return std::to_string(random.uniform(static_cast<std::uint32_t>(stack + 2)));
            case 1:
                return "C";
            case 2:
                return "F";
            case 3:
                return "A";
            default:
                return call;
            }
        }
        return "F";
    }

    // One player program's pass over its record: acknowledge commands and act when asked.
    void runProgram(Scripted& player)
    {
        const Record fields = record(player.id);
        // The logout is acknowledged and counted even when the player is no longer seated.
        if (fields[field::Logout] == "1") {
            table.push(player.id, channel::Logout, "0", now);
            ++logouts;
        }
        if (!table.isSeated(player.id)) return;
        // A Sleeper also leaves its hand commands unacknowledged.
        if (fields[field::HandCommand] != "0" && player.script != Script::Sleeper)
            table.push(player.id, channel::HandCommand, "0", now);
        if (fields[field::SeatedAck] != "1") table.push(player.id, channel::SeatedAck, "1", now);
        if (fields[field::ChipRefresh] == "1") table.push(player.id, channel::ChipRefresh, "0", now);
        if (fields[field::TalkState] == "2") {
            table.push(player.id, channel::TalkLine, " ", now);
            table.push(player.id, channel::TalkState, "0", now);
        }
        // rfind with position 0 tests for a prefix: the program answers "S" only when the winners
        // line starts with its own seat.
        if (fields[field::Winners].rfind("Winners List: Seat " + fields[field::OwnSeat], 0) == 0)
            table.push(player.id, channel::Action, "S", now);
        // The flag is reset before answering. An empty code, from a Sleeper, sends nothing and
        // leaves the table's clock to act.
        if (fields[field::TurnFlag] == "2") {
            table.push(player.id, channel::TurnFlag, "0", now);
            const std::string code = actionFor(player, fields);
            if (!code.empty()) table.push(player.id, channel::Action, code, now);
        }
        // About one pass in 500 posts a chat line.
        if (random.uniform(500) == 0) {
            table.push(player.id, channel::TalkLine, player.id + " : hi", now);
            table.push(player.id, channel::TalkState, "1", now);
        }
    }

    // Hole cards that the viewer must not see: every other seat's that is not shown.
    void expectNoLeak(const std::string& viewer)
    {
        // Hidden cards come from each other seat's own record unless the viewer's record shows
        // that seat's cards in state "2". Only the first leak per viewer is reported.
        const Record fields = record(viewer);
        std::array<bool, 52> hidden{};
        bool any = false;
        for (int seat = 1; seat <= 9; ++seat) {
            const std::string id = seatIds[static_cast<std::size_t>(seat - 1)];
            if (id.empty() || id == viewer || fields[field::seatField(field::SeatCardStates, seat)] == "2")
                continue;
            const std::string hole = record(id)[field::HoleCards];
            // Hole cards are read as two-character codes, for example "AS" then "KD".
            for (std::size_t i = 0; i + 1 < hole.size(); i += 2) {
                const int card = cardOf(hole[i], hole[i + 1]);
                if (card >= 0) {
                    hidden[static_cast<std::size_t>(card)] = true;
                    any = true;
                }
            }
        }
        if (!any) return;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const std::string& text = fields[k];
            // Every offset is tried, not only even ones, so a code inside any text is found; in
            // "xAS" the card AS is found at i = 1.
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                const int card = cardOf(text[i], text[i + 1]);
                if (card >= 0 && hidden[static_cast<std::size_t>(card)]) {
                    ADD_FAILURE() << viewer << " sees a hidden card in field " << k << ": " << text;
                    ++leaks;
                    return;
                }
            }
        }
    }

    void checkEveryView()
    {
        // The seat map is rebuilt on every check because players leave, rejoin and change seats.
        for (int seat = 1; seat <= 9; ++seat)
            seatIds[static_cast<std::size_t>(seat - 1)].clear();
        for (const Scripted& player : scripted)
            if (table.seatOf(player.id) > 0)
                seatIds[static_cast<std::size_t>(table.seatOf(player.id) - 1)] = player.id;
        for (const char* bot : {"rita", "otto", "ivan"}) {
            const std::string id = std::string("bot:") + bot;
            if (table.seatOf(id) > 0) seatIds[static_cast<std::size_t>(table.seatOf(id) - 1)] = id;
        }
        for (const std::string& id : seatIds)
            if (!id.empty()) expectNoLeak(id);
        // The onlooker holds no seat, so every unshown hole card applies to it.
        expectNoLeak("onlooker");
        ++viewChecks;
    }

    void collectEvents()
    {
        // Events for chips leaving the table add to the returned side of the ledger.
        for (const TableEvent& event : table.takeEvents()) {
            if (event.leavesTable())
                returned += event.chips;
            else if (event.kind == TableEvent::Kind::HandWon)
                ++handsWon;
        }
    }

    // Between hands: players that left come back, some leave, ghosts stop pulling.
    void betweenHands()
    {
        const auto hand = static_cast<int>(table.handNumber());
        for (Scripted& player : scripted) {
            if (!table.isSeated(player.id)) {
                // A program that was logged out comes back, sees the logout and acknowledges it
                // before it takes a seat again.
                player.pulling = true;
                // The program must first acknowledge the logout in runProgram before it sits
                // again.
                if (record(player.id)[field::Logout] == "1") continue;
                if (player.comeBackHand == 0)
                    player.comeBackHand = hand + 1 + static_cast<int>(random.uniform(4));
                else if (hand >= player.comeBackHand) {
                    player.comeBackHand = 0;
                    sit(player);
                    ++rejoins;
                }
                continue;
            }
            // A Wanderer leaves in about one hand in twelve.
            if (player.script == Script::Wanderer && random.uniform(12) == 0) table.leave(player.id);
            if (player.script == Script::Ghost && player.pulling && random.uniform(25) == 0)
                player.pulling = false;
            if (player.script == Script::Ghost && !player.pulling && random.uniform(40) == 0)
                player.pulling = true;
        }
        for (const char* bot : {"rita", "otto", "ivan"}) {
            if (!table.isSeated(std::string("bot:") + bot))
                addBot(bot);
            else if (random.uniform(150) == 0)
                table.removeBot(bot);
        }
    }

    void run(int hands)
    {
        std::uint64_t lastHand = table.handNumber();
        std::string lastStep;
        while (static_cast<int>(table.handNumber()) < hands) {
            now += 500ms;
            for (const Scripted& player : scripted)
                if (player.pulling) table.notePull(player.id, now);
            table.advance(now);
            for (Scripted& player : scripted)
                if (player.pulling) runProgram(player);
            collectEvents();

            // Chips are never made or lost: what was put in is on the table or was given back.
            ASSERT_EQ(putIn, table.chipsOnTable() + returned) << "hand " << table.handNumber();
            // The pot plus the shown stacks must match chipsOnTable, but only while no winners are
            // listed.
            const Record view = record("onlooker");
            if (view[field::Winners].empty()) {
                std::int64_t shown = leadingInt(view[field::Pot]);
                for (int seat = 1; seat <= 9; ++seat)
                    shown += leadingInt(view[field::seatField(field::SeatStacks, seat)]);
                ASSERT_EQ(shown, table.chipsOnTable()) << "hand " << table.handNumber();
            }

            // At every step of the hand (an action, a card, the showdown) check every view.
            const std::string step = view[field::SeatToAct] + "/" + view[field::BoardStage] + "/" +
                                     view[field::Winners].substr(0, 20) + "/" +
                                     std::to_string(table.handNumber());
            if (step != lastStep) {
                lastStep = step;
                if (!view[field::Winners].empty() && view[field::Evaluations].find('-') != std::string::npos)
                    ++evaluatedShowdowns;
                checkEveryView();
                // The run stops at the first leak so that one fault does not flood the output.
                if (leaks > 0) return;
            }
            if (table.handNumber() != lastHand) {
                lastHand = table.handNumber();
                betweenHands();
            }
            // Thirty simulated days is 5,184,000 steps of 500 ms; passing that means hands stopped
            // advancing.
            ASSERT_LT(now - TimePoint{}, std::chrono::hours(24 * 30)) << "the table stopped dealing";
        }
    }

    HoldemTable table;
    // This source drives the scripts, seat sizes and bot styles, not the deck.
    SeededDeckRandom random;
    TimePoint now{};
    std::vector<Scripted> scripted;
    std::array<std::string, 9> seatIds;
    // putIn and returned form the chip ledger checked in run().
    std::int64_t putIn = 0;
    std::int64_t returned = 0;
    int handsWon = 0;
    int logouts = 0;
    int rejoins = 0;
    int evaluatedShowdowns = 0;
    int leaks = 0;
    int viewChecks = 0;
};

// This runs 1500 no-limit hands at blinds 5/10 (scaled down under sanitizers). It expects no
// leaks, a win for nearly every hand, some chips given back, and each script's behaviour to have
// occurred.
TEST(HoldemTableSoakTest, NoLimitBlindsKeepEveryChipAndEveryHiddenCard)
{
    GameSettings settings;
    settings.smallBlind = 5;
    settings.bigBlind = 10;
    Soak soak(settings, 2024);
    soak.run(1500 / HandScale);
    EXPECT_EQ(soak.leaks, 0);
    EXPECT_GT(soak.handsWon, 1500 / HandScale - 10);
    EXPECT_GT(soak.returned, 0);
    EXPECT_GT(soak.viewChecks, 10000 / HandScale);
    // The scripts did what they are for: logouts, players coming back, shown hands.
    EXPECT_GT(soak.logouts, 0);
    EXPECT_GT(soak.rejoins, 10 / HandScale);
    EXPECT_GT(soak.evaluatedShowdowns, 100 / HandScale);
}

// This runs fixed-limit hands with bets of 10/20, an ante of 2 and no blinds.
TEST(HoldemTableSoakTest, FixedLimitAntesKeepEveryChipAndEveryHiddenCard)
{
    GameSettings settings;
    settings.limit = BettingLimit::FixedLimit;
    settings.smallBet = 10;
    settings.bigBet = 20;
    settings.style = GameStyle::Ante;
    settings.styleText = "ante";
    settings.ante = 2;
    settings.bigBlind = 0;
    settings.smallBlind = 0;
    Soak soak(settings, 77);
    soak.run(600 / HandScale);
    EXPECT_EQ(soak.leaks, 0);
    EXPECT_GT(soak.handsWon, 600 / HandScale - 10);
}

} // namespace
} // namespace vantor::server
