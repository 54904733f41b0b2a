#include "HandPlayRig.h"

#include "platform/Text.h"
#include "table/showdown/ShowdownControls.h"

#include <algorithm>

namespace vantor {
namespace {

using namespace std::chrono_literals;
using test::HandPlayRig;
using test::wonChips;

std::int64_t number(const std::vector<std::string>& fields, int index)
{
    return leadingInt(fields[static_cast<std::size_t>(index)]);
}

// Stacks of the nine seats plus the pot: constant from the deal to the showdown.
std::int64_t chipsOnTable(const std::vector<std::string>& fields, bool withPot)
{
    std::int64_t chips = withPot ? number(fields, field::Pot) : 0;
    for (int seat = 1; seat <= 9; ++seat)
        chips += number(fields, 30 + seat);
    return chips;
}

// A whole hand of the program's models against the room's three computer players, driven only
// by the window's one-second timers: the test ticks each of them once per test second (20 ms of
// real time) as the window's event loop would, and clicks nothing, so the player's turns are
// answered by the bet clock's time-out. The hand the player is dealt into must run from the new
// hand through the deal to the showdown, whose sequence ends with the winners panel; the chips
// add up at every pull and the winners share exactly the pot.
TEST(HandThroughShowdownTest, TickedModelsPlayAHandToTheWinners)
{
    HandPlayRig rig({"--pace", "fast"});
    TableTimers& timers = rig.timers();
    const std::string showdownCommand = "5";

    bool dealtIn = false;
    std::int64_t chips = 0; // stacks and pot when the player's hand was dealt
    std::vector<std::string> commands;
    std::vector<std::string> atShowdown;
    int seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        timers.DealTimer.tick();
        timers.BetClockTimer.tick();
        timers.ShowdownTimer.tick();
        timers.Timer6.tick();
        timers.Timer3.tick();
        if (rig.pull.pulls == seen) continue;
        seen = rig.pull.pulls;
        const std::vector<std::string>& fields = rig.pull.last;
        ASSERT_GT(fields.size(), 250u);
        const std::string& command = fields[field::HandCommand];
        const std::string own = fields[field::OwnSeat];
        if (!dealtIn) {
            // The hand to follow: a new hand that deals this player in.
            if (command != "1" || own.size() != 1 || fields[field::DealtSeats].find(own) == std::string::npos)
                continue;
            dealtIn = true;
            chips = chipsOnTable(fields, true);
        }
        if (atShowdown.empty()) {
            if (command != "0" && (commands.empty() || commands.back() != command))
                commands.push_back(command);
            // After the showdown the pot is in the winners' stacks (field 14 then shows what it was).
            const bool settled = !fields[field::Winners].empty();
            EXPECT_EQ(chipsOnTable(fields, !settled), chips) << "command " << command;
            if (command == showdownCommand) atShowdown = fields;
        }
        if (!atShowdown.empty() && rig.c(showdown::WinnersPanel).visible) break;
    }
    ASSERT_TRUE(dealtIn) << "the player was never dealt into a hand";
    EXPECT_EQ(atShowdown.size() > field::PullInterval ? atShowdown[field::PullInterval] : "", "1")
        << "the fast pace did not reach the table";
    ASSERT_FALSE(atShowdown.empty()) << "no showdown; commands seen: " << ::testing::PrintToString(commands);
    EXPECT_TRUE(rig.c(showdown::WinnersPanel).visible)
        << "the showdown sequence did not end with the winners";

    // The hand's steps came in order: new hand, deal, any board cards, showdown.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(), "1");
    EXPECT_EQ(commands[1], "15");
    EXPECT_EQ(commands.back(), showdownCommand);
    for (std::size_t k = 2; k + 1 < commands.size(); ++k)
        EXPECT_EQ(commands[k], std::to_string(88 + static_cast<int>(k)))
            << ::testing::PrintToString(commands);

    // The winners: field 20 lists them and shares out the whole pot; the stacks hold every chip.
    const std::string& winners = atShowdown[field::Winners];
    EXPECT_EQ(winners.rfind("Winners List: ", 0), 0u) << winners;
    EXPECT_GT(wonChips(winners), 0);
    EXPECT_EQ(wonChips(winners), number(atShowdown, field::Pot)) << winners;
    EXPECT_EQ(chipsOnTable(atShowdown, false), chips);

    // The window shows the first winner's seat and amount in its winners text.
    const std::string firstSeat = winners.substr(winners.find("Seat ") + 5, 1);
    const std::string& text = rig.c(showdown::WinnersText).text;
    EXPECT_NE(text.find(firstSeat), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(wonChips(winners, std::stoi(firstSeat)))), std::string::npos) << text;

    // Every command was acknowledged, the player's turns were answered by the bet clock alone.
    for (const auto& reply : rig.push.actionReplies)
        EXPECT_NE(reply.find("DONE UL"), std::string::npos);
}

} // namespace
} // namespace vantor
