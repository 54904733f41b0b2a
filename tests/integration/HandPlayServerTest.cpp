#include "HandPlayRig.h"

#include <algorithm>
#include <optional>

namespace vantor {
namespace {

using namespace handctl;
using namespace std::chrono_literals;
using test::HandPlayRig;
using test::wonChips;

// What the room must show after one of this player's actions.
struct Expected
{
    std::string code;       // field 7 as pushed on channel 6
    std::int64_t chips = 0; // chips the action puts in
    bool folded = false;
};

// The player's view of the table at the turn, from the pulled record that brought the turn flag.
struct TurnView
{
    int seat = 0;
    std::int64_t stack = 0;
    std::int64_t toCall = 0;
    std::int64_t minBet = 0;
    bool free = false;    // nothing to call
    bool noRaise = false; // field 157
};

TurnView viewOf(HandPlayRig& rig)
{
    const TableRecord& record = rig.window.record();
    TurnView view;
    view.seat = record.ownSeat();
    view.stack = record.number(field::seatField(field::SeatStacks, view.seat));
    view.toCall = record.number(field::ToCall);
    view.minBet = record.number(field::MinimumBet);
    view.free = rig.window.values().ToCall == "0";
    view.noRaise = record[field::NoRaise] == "1";
    return view;
}

// The fields of the last pull that tell where the hand stands, for failure messages.
std::string lastPull(HandPlayRig& rig)
{
    const auto& f = rig.pull.last;
    if (f.size() < 200) return "none";
    std::string text;
    for (int index : {2, 6, 17, 18, 20, 159, 165, 170, 189})
        text += std::to_string(index) + "=" + f[static_cast<std::size_t>(index)] + " ";
    return text + "buttons " + (rig.shown(Fold) ? "shown" : "hidden") + ", pulls " +
           std::to_string(rig.pull.pulls) + ", table tick " + (rig.timers().Timer3.enabled() ? "on" : "off") +
           ", seats " + [&] {
               std::string names;
               for (int seat = 1; seat <= 9; ++seat)
                   names += f[static_cast<std::size_t>(21 + seat)] + ",";
               return names;
           }();
}

// The server took the action: it did not hand the turn back (it raises the turn flag again for a
// refused action), the seat's stack fell by the chips put in (plus what the seat won if the
// action ended the hand), and a fold shows as the seat's folded cards.
void expectApplied(const std::vector<std::string>& after, const TurnView& before, const Expected& expected,
                   const std::string& kind)
{
    ASSERT_GT(after.size(), 200u) << kind;
    const int s = before.seat;
    EXPECT_EQ(after[field::TurnFlag], "0") << kind << ": the server handed the turn back";
    const std::int64_t won = wonChips(after[field::Winners], s);
    const std::int64_t stack = std::stoll(after[30 + s]);
    if (after[field::Winners].empty()) {
        EXPECT_EQ(stack, before.stack - expected.chips) << kind;
    } else {
        // The hand ended at once (the other player may have folded already): the seat got its
        // share of the pot, and a bet nobody called came back before the pot was made.
        EXPECT_GE(stack - won, before.stack - expected.chips)
            << kind << ", winners: " << after[field::Winners];
        EXPECT_LE(stack - won, before.stack) << kind << ", winners: " << after[field::Winners];
    }
    if (expected.folded)
        EXPECT_EQ(after[193 + s], "1") << kind;
    else
        EXPECT_NE(after[193 + s], "1") << kind;
}

// The table window plays heads-up against one computer player of a fast-paced room. The test
// clicks as a player would; the next pull of the window (one tick after the action) must show
// what the action sent. Every kind of action is played once, in the order the turns allow; other
// turns check, call small amounts or fold. The first new-hand acknowledgement is lost on its way.
TEST(HandPlayServerTest, EveryActionShowsInTheNextPulledRecord)
{
    HandPlayRig rig({"--pace", "fast"}, 1, true);
    TableRecord& record = rig.window.record();
    enum class Need
    {
        Any,
        Free,
        Facing
    };
    struct Case
    {
        std::string kind;
        Need need;
    };
    // All in last: a lost all-in ends the player's stay at the table.
    std::vector<Case> wanted = {{"timeout", Need::Any}, {"check", Need::Free},   {"call", Need::Facing},
                                {"bet", Need::Free},    {"raise", Need::Facing}, {"fold", Need::Facing},
                                {"allin", Need::Any}};
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!wanted.empty() && std::chrono::steady_clock::now() < deadline) {
        const auto turnCame = [&] {
            rig.keepSeated();
            rig.keepAnOpponent();
            return rig.myTurn();
        };
        ASSERT_TRUE(rig.tickUntil(turnCame, 20s))
            << "no turn came; left: " << wanted.front().kind << ", last pull: " << lastPull(rig);
        EXPECT_NE(record[field::TurnFlag], "2"); // acknowledged at the set-up
        const TurnView view = viewOf(rig);
        ASSERT_GE(view.seat, 1);
        // The player stays in with small amounts only, so that a computer player's big bet does
        // not take its whole stack before the all in (the last case).
        const bool cheap = view.toCall <= 4 * view.minBet;
        const bool canRaise = cheap && !view.noRaise && view.stack > view.toCall + 2 * view.minBet;
        auto fits = [&](const Case& c) {
            if (c.need == Need::Free && !view.free) return false;
            if (c.need == Need::Facing && view.free) return false;
            if ((c.kind == "bet" || c.kind == "raise" || c.kind == "allin") && !canRaise) return false;
            if (c.kind == "call" && (!cheap || view.toCall >= view.stack)) return false;
            return true;
        };
        const auto chosen = std::find_if(wanted.begin(), wanted.end(), fits);
        const std::string kind = chosen != wanted.end() ? chosen->kind
                                 : view.free            ? "check"
                                 : cheap                ? "call"
                                                        : "fold";
        if (chosen != wanted.end()) wanted.erase(chosen);

        Expected expected;
        if (kind == "timeout") {
            // The seconds of the turn as the window's one-second timers run them: the deal laying
            // the cards, the clock counting from then on.
            for (int second = 0; second < 30 && rig.myTurn(); ++second) {
                rig.timers().DealTimer.tick();
                rig.timers().BetClockTimer.tick();
            }
            expected = view.free ? Expected{"C", 0, false} : Expected{"F", 0, true};
        } else if (kind == "check") {
            rig.window.click(at(ActionButtons, Check));
            expected = {"C", 0, false};
        } else if (kind == "call") {
            // The amount rule keeps a call within the own stack label.
            rig.window.click(at(ActionButtons, Call));
            const std::int64_t chips = std::min(view.toCall, view.stack);
            expected = {std::to_string(chips), chips, false};
        } else if (kind == "bet" || kind == "raise") {
            rig.c(RaiseField).text = std::to_string(view.minBet);
            rig.window.changed(RaiseField);
            rig.window.click(at(ActionButtons, BetRaise));
            expected = {std::to_string(view.toCall + view.minBet), view.toCall + view.minBet, false};
        } else if (kind == "fold") {
            rig.window.click(at(ActionButtons, Fold));
            expected = {"F", 0, true};
        } else if (kind == "allin") {
            rig.window.click(at(ActionButtons, AllIn));
            expected = {"A", view.stack, false};
        }
        EXPECT_EQ(record[field::Action], expected.code) << kind;
        ASSERT_FALSE(rig.push.actionReplies.empty());
        EXPECT_NE(rig.push.actionReplies.back().find("DONE UL"), std::string::npos) << kind;
        // The action closed the controls and turned the tick on: its next run pulls.
        EXPECT_FALSE(rig.myTurn()) << kind;
        ASSERT_TRUE(rig.timers().Timer3.enabled()) << kind;
        const int pulls = rig.pull.pulls;
        rig.timers().Timer3.tick();
        ASSERT_EQ(rig.pull.pulls, pulls + 1) << kind;
        expectApplied(rig.pull.last, view, expected, kind);
    }
    for (const Case& c : wanted)
        ADD_FAILURE() << "no turn allowed " << c.kind << " in time";

    // The lost acknowledgement: the next pull brought the new hand back, its step ran again
    // (the shuffle sound at both pulls) and was acknowledged again.
    ASSERT_GT(rig.push.lostAtPull, 0);
    const int lost = rig.push.lostAtPull;
    ASSERT_GT(rig.pull.commands.size(), static_cast<std::size_t>(lost));
    EXPECT_EQ(rig.pull.commands[static_cast<std::size_t>(lost - 1)], "1");
    EXPECT_EQ(rig.pull.commands[static_cast<std::size_t>(lost)], "1");
    const auto& acks = rig.push.acknowledgedAtPull;
    EXPECT_NE(std::find(acks.begin(), acks.end(), lost + 1), acks.end());
    for (int at : {lost, lost + 1})
        EXPECT_NE(std::find(rig.sounds.played.begin(), rig.sounds.played.end(),
                            std::pair<int, std::string>{at, "card_shuffle.wma"}),
                  rig.sounds.played.end())
            << "pull " << at;
}

// The room's own time-out, for a program that does not answer (here its clock stands still):
// after its action limit the server checks or folds for the player. When the program's clock runs
// again, its turn watch finds that the room no longer waits for the seat and ends the turn without
// sending anything; the tick goes on pulling.
TEST(HandPlayServerTest, ServerTimeOutActsAndTheTurnWatchEndsTheTurn)
{
    HandPlayRig rig({"--pace", "fast", "--action-limit-ms", "1500"}, 1);
    ASSERT_TRUE(rig.tickUntil([&] { return rig.myTurn(); }, 20s));
    const TurnView view = viewOf(rig);
    std::vector<std::string> after;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
        std::this_thread::sleep_for(20ms);
        after = rig.server.pullRecord(rig.player);
        ASSERT_GT(after.size(), 200u);
    } while (after[field::SeatToAct] == std::to_string(view.seat) &&
             std::chrono::steady_clock::now() < deadline);
    ASSERT_NE(after[field::SeatToAct], std::to_string(view.seat)) << "the server never acted for the player";
    EXPECT_TRUE(rig.myTurn()); // its clock has not run: the program does not know yet
    expectApplied(after, view, view.free ? Expected{"C", 0, false} : Expected{"F", 0, true},
                  "server time-out");

    const std::size_t actions = rig.push.actionReplies.size();
    rig.timers().BetClockTimer.tick(); // the clock's first second asks the room (one-second pulls)
    EXPECT_FALSE(rig.myTurn());
    EXPECT_FALSE(rig.shown(Fold));
    EXPECT_EQ(rig.push.actionReplies.size(), actions); // nothing was sent for the turn
    const std::vector<std::string> late = rig.server.pullRecord(rig.player);
    ASSERT_GT(late.size(), 200u);
    EXPECT_EQ(late[field::TurnFlag], "0");
    EXPECT_EQ(late[193 + view.seat], after[193 + view.seat]);
    ASSERT_TRUE(rig.timers().Timer3.enabled());
    const int pulls = rig.pull.pulls;
    rig.timers().Timer3.tick();
    EXPECT_EQ(rig.pull.pulls, pulls + 1);
}

} // namespace
} // namespace vantor
