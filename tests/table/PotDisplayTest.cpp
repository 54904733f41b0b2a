/*
 * Runs the pot step AmPotBetsCards and the two table resets through a WindowRig. The first test
 * checks the dollar label and the nine-place counter drawn as digit images. The second checks the
 * min and max labels and the card images for hole and board cards. The third checks what
 * ClearNoPot and ClearTheTable clear in common (card images, peek state, talk list and timers) and
 * that only ClearTheTable hides the bet labels.
 */
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/hand/HandFlow.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::WindowRig;

// Takes each counter picture's key after its '/' and joins the nine, so the counter reads as a
// string such as "000001250".
std::string counter(WindowModel& form)
{
    std::string out;
    for (int i = 0; i < 9; ++i) {
        const std::string& key = form[at(PotCounter, i)].picture;
        out += key.substr(key.find('/') + 1);
    }
    return out;
}

TEST(PotDisplayTest, PotCounterPlaces)
{
    WindowRig rig;
    struct Step
    {
        const char* pot;
        const char* label;
        const char* places;
    } const steps[] = {
        {"1250", "$ 1250", "000001250"},
        {"75", "$ 75", "000000075"},                 // a smaller pot keeps no digit of the larger one
        {"1234567890", "$ 1234567890", "234567890"}, // ten digits: the first is not drawn
        {"", "$ ", "000000000"},
        {"9x", "$ 9x", "000000090"}, // a non-digit draws as 0
    };
    for (const auto& s : steps) {
        rig.window.values().Pot = s.pot;
        rig.window.steps().pot.AmPotBetsCards();
        EXPECT_EQ(rig.form()[PotLabel].text, s.label);
        EXPECT_EQ(counter(rig.form()), s.places) << s.pot;
    }
    rig.window.steps().reset.ClearNoPot();
    EXPECT_EQ(counter(rig.form()), "000000000");
}

TEST(PotDisplayTest, WagerLimitsAndCards)
{
    WindowRig rig;
    TransferValues& v = rig.window.values();
    v.MinBet = "10";
    // A max of "0" reads "No Limit".
    v.MaxBet = "0";
    v.HoleCards = "ASKD";
    v.Flop = "2C3H4S";
    v.Turn = "";
    v.River = "zz";
    rig.window.steps().pot.AmPotBetsCards();
    EXPECT_EQ(rig.form()[at(WagerLimits, 0)].text, "Min: 10");
    EXPECT_EQ(rig.form()[at(WagerLimits, 1)].text, "Max: No Limit");
    EXPECT_EQ(rig.form()[at(FaceUpCards, 0)].picture, "card/51");
    EXPECT_EQ(rig.form()[at(FaceUpCards, 1)].picture, "card/45");
    EXPECT_EQ(rig.form()["Image2(0)"].picture, "card/0");
    EXPECT_EQ(rig.form()["Image2(2)"].picture, "card/11");
    EXPECT_EQ(rig.form()["Image2(3)"].picture, "card/11"); // not a card: the previous lookup
    EXPECT_EQ(rig.form()["Image2(4)"].picture, "card/11");
    v.MaxBet = "200";
    rig.window.steps().pot.AmPotBetsCards();
    EXPECT_EQ(rig.form()[at(WagerLimits, 1)].text, "Max: 200");
}

TEST(PotDisplayTest, ResetsKeepOrRemoveChipsAndBetLabelsAndEndAPeek)
{
    // Both resets run on a fresh rig with the same setup; only the bet labels differ in outcome.
    for (const bool clear : {false, true}) {
        WindowRig rig;
        WindowModel& form = rig.form();
        for (int p = 0; p < 9; ++p)
            form[at(BetLabels, p)].visible = true;
        form["Image3(0)"].picture = "card/3";
        form["Image3(1)"].picture = "card/4";
        form[controls::TalkList].items = {"a", "b"};
        HandFlow& hand = rig.window.steps().hand;
        // Pressing own card 4 starts a peek that shows card/4 on Image1(4).
        hand.peek().ownCardPressed(4);
        EXPECT_EQ(form["Image1(4)"].picture, "card/4");
        rig.window.link().setPeekCount(3);
        rig.window.timers().BetClockTimer.setEnabled(true);
        rig.window.timers().DealTimer.setEnabled(true);
        rig.window.timers().Timer3.setEnabled(false);
        if (clear)
            rig.window.steps().reset.ClearTheTable();
        else
            rig.window.steps().reset.ClearNoPot();
        // After either reset the card images show card/52, the peek is over and the count is zero,
        // the talk list is empty, the bet clock and deal timers are off and Timer3 is on.
        EXPECT_EQ(form["Image1(4)"].picture, "card/52");
        EXPECT_EQ(form["Image6(4)"].picture, "card/52");
        EXPECT_EQ(form["Image3(0)"].picture, "card/52");
        EXPECT_EQ(rig.state().Peeking, 0);
        EXPECT_EQ(rig.window.link().PeekCount(), 0);
        EXPECT_TRUE(form[controls::TalkList].items.empty());
        EXPECT_EQ(form[at(BetLabels, 3)].visible, !clear);
        EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_FALSE(rig.window.timers().DealTimer.enabled());
        EXPECT_TRUE(rig.window.timers().Timer3.enabled());
        hand.peek().ownCardReleased(4); // the peek was forgotten: nothing is counted
        EXPECT_EQ(rig.window.link().PeekCount(), 0);
    }
}

} // namespace
} // namespace vantor
