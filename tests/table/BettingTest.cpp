/*
 * Drives the own seat's betting turn through a simulated table window and checks what the player
 * sees and what the room receives. TurnRig sets up sound files, the own seat, a stack label and a
 * visible own card. Its turn() fills the transfer values and opens the turn with BetTheBlind.
 * Clicks, key presses, mouse events and text changes then go through the window. Each test reads
 * back control state, the bet clock and Timer3, the sounds played, and the URLs pushed and pulled.
 * Actions are the values pushed on channel 6.
 */
#include "table/betting/Betting.h"

#include "protocol/PushChannels.h"
#include "support/PushUrl.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/betting/SitOut.h"
#include "table/hand/HandFlow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vantor {
namespace {

using namespace handctl;
using test::pushedChannel;
using test::pushedValue;
using test::WindowRig;

// Every test, and every table row, builds a fresh rig, so turn state, flags and pushed URLs never
// carry over from one case to the next.
struct TurnRig : WindowRig
{
    TurnRig()
    {
        // Writes a placeholder for each sound the turn can play, so the player finds them.
        // TakeActionCheckLiftsTheBetAmount expects check.wma, and QuitTableLeavesForTheLobby
        // expects install_complete.wma.
        for (const char* name : {"fold.wma", "check.wma", "half_bet.wma", "bet_timer_2.wma",
                                 "card_shuffle.wma", "install_complete.wma"})
            folder.write(std::string("sounds/") + name, "wma");
        // The own seat is 3; the automatic answers log it as "Auto Fold Seat 3" or "Auto Check
        // Seat 3".
        record().set(field::OwnSeat, "3");
        // Stack label 4 opens at 500. Cases that test a short or capped stack overwrite it before
        // calling turn(), because the turn's set-up reads it.
        form()[at(StackLabels, 4)].text = "500";
        form()[controls::at(controls::FirstCards, 4)].visible = true;
    }
    HandFlow& hand() { return window.steps().hand; }
    Control& c(const std::string& name) { return form()[name]; }
    // Values must be set before BetTheBlind, which reads them to choose buttons, slider range and
    // opening amount. Answers sent inside BetTheBlind, such as sit-out or pre-selection answers,
    // land after the clear and so show up in actions().
    void turn(const char* chips, const char* minBet, const char* maxBet, const char* toCall)
    {
        TransferValues& v = window.values();
        v.MyChips = chips;
        v.MinBet = minBet;
        v.MaxBet = maxBet;
        v.ToCall = toCall;
        // Drops anything pushed before this turn, so a second turn() on the same rig only sees its
        // own action.
        push.clear();
        hand().betting().BetTheBlind();
    }
    // The values pushed on channel 6, in order.
    std::vector<std::string> actions() const
    {
        std::vector<std::string> out;
        // Keeps only channel 6; sit-out switches and peek counts go out on other channels and are
        // ignored here.
        for (const auto& url : push.urls())
            if (pushedChannel(url) == 6) out.push_back(pushedValue(url));
        return out;
    }
    // Sets the text first and then fires the change, as a keystroke does, so the handler sees the
    // new text in place.
    void typeRaise(const std::string& text)
    {
        c(RaiseField).text = text;
        window.changed(RaiseField);
    }
    void typeAmount(const std::string& text)
    {
        c(BetAmount).text = text;
        window.changed(BetAmount);
    }
};

// Each row opens a turn, optionally types into one box, and presses a button. In "raise below the
// minimum raise", ToCall is 20 and the typed raise is 5. The first press sends nothing and shows
// "Raise 30 Chips", that is 20 plus MinBet 10; the second press sends 30. In "raise over the
// limit", 80 is capped to MaxBet 50 plus ToCall 20, giving 70.
TEST(BettingTest, ActionExamples)
{
    struct Case
    {
        const char* name;
        const char* chips;
        const char* stack;
        const char* minBet;
        const char* maxBet;
        const char* toCall;
        const char* raise;  // typed into the raise field (upper box), or null
        const char* amount; // typed into the bet amount (lower box), or null
        const char* button;
        bool minimumWarning;
        bool limitWarning;
        // Null means the first press already sends; there is no correcting press.
        const char* corrected; // the caption after a first press that corrected the amount, or null
        const char* sent;
    } const cases[] = {
        {"bet below the minimum", "500", "500", "10", "0", "0", "0", nullptr, "Image29(3)", true, false,
         "Bet 10 Chips", "10"},
        {"raise below the minimum raise", "500", "500", "10", "0", "20", "5", nullptr, "Image29(3)", true,
         false, "Raise 30 Chips", "30"},
        {"raise over the limit", "500", "500", "10", "50", "20", "80", nullptr, "Image29(3)", false, true,
         "Raise 70 Chips", "70"},
        {"bet over the stack", "500", "120", "10", "0", "0", nullptr, "300", "Image29(3)", false, false,
         "Bet 120 Chips", "120"},
        {"typed raise", "500", "500", "10", "0", "20", "40", nullptr, "Image29(3)", false, false, nullptr,
         "60"},
        {"typed bet in the lower box", "500", "500", "10", "0", "0", nullptr, "60", "Image29(3)", false,
         false, nullptr, "60"},
        {"short stack calls its stack", "15", "15", "10", "50", "20", nullptr, nullptr, "Image29(4)", false,
         false, nullptr, "15"},
        {"call label", "500", "500", "10", "0", "20", nullptr, nullptr, "Label58", false, false, nullptr,
         "20"},
        {"raise total", "500", "500", "10", "0", "20", "40", nullptr, "Label56", false, false, nullptr, "60"},
        {"fold", "500", "500", "10", "0", "20", nullptr, nullptr, "Image29(1)", false, false, nullptr, "F"},
        {"check", "500", "500", "10", "0", "0", nullptr, nullptr, "Image29(2)", false, false, nullptr, "C"},
        {"all in", "500", "500", "10", "0", "20", nullptr, nullptr, "Image29(5)", false, false, nullptr, "A"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TurnRig rig;
        // In "bet over the stack", chips are 500 but the label shows 120, so a typed 300 is
        // corrected to 120 with neither warning shown.
        rig.c(at(StackLabels, 4)).text = k.stack;
        rig.turn(k.chips, k.minBet, k.maxBet, k.toCall);
        if (k.raise) {
            rig.typeRaise(k.raise);
            EXPECT_EQ(rig.c(RaiseField).text, k.raise); // never rewritten while typing
        }
        if (k.amount) rig.typeAmount(k.amount);
        // After any typing, the warnings must match the row. The lower box, the raise total and
        // the caption must all show one amount.
        if (k.raise || k.amount) {
            EXPECT_EQ(rig.c(controls::LimitWarningMinimum).visible, k.minimumWarning);
            EXPECT_EQ(rig.c(controls::LimitWarningMaximum).visible, k.limitWarning);
            // Both boxes, the caption and the raise total agree on one amount.
            const std::string amount = rig.c(BetAmount).text;
            EXPECT_EQ(rig.c(RaiseTotal).text, amount);
            // The spaces around the amount keep "Raise 30 Chips" from matching a shorter number
            // such as 3.
            EXPECT_NE(rig.c(ActionCaption).text.find(" " + amount + " "), std::string::npos);
        }
        // A correcting first press sends nothing, shows the corrected caption and keeps Bet/Raise
        // on screen for a second press.
        if (k.corrected) {
            rig.window.click(k.button);
            EXPECT_TRUE(rig.actions().empty());
            EXPECT_EQ(rig.c(ActionCaption).text, k.corrected);
            // The correction must be explained to the player: by a visible warning or, for a
            // capped stack, by a stack label that differs from the chips.
            EXPECT_TRUE(rig.c(controls::LimitWarningMinimum).visible ||
                        rig.c(controls::LimitWarningMaximum).visible || std::string(k.stack) != k.chips);
            EXPECT_TRUE(rig.c(at(ActionButtons, BetRaise)).visible);
        }
        // The sending press ends the turn. The value goes to channel 6 and to the record's Action
        // field, the status reads "Show the Cards" and marker 4 shows. The six action buttons
        // hide, the bet clock stops, and Timer3 starts with the countdown at 25.
        rig.window.click(k.button);
        EXPECT_EQ(rig.actions(), std::vector<std::string>{k.sent});
        EXPECT_EQ(rig.record()[field::Action], k.sent);
        EXPECT_EQ(rig.c(StatusLine).text, "Show the Cards");
        EXPECT_TRUE(rig.c(at(ActionMarkers, 4)).visible);
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(rig.c(at(ActionButtons, i)).visible) << i;
        EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_TRUE(rig.window.timers().Timer3.enabled());
        EXPECT_EQ(rig.c(Countdown).text, "25");
    }
}

// The amount typed in one turn must not become the opening of the next, and the upper box must
// keep exactly what was typed.
TEST(BettingTest, EachTurnStartsFreshAndTypingIsNeverRewritten)
{
    TurnRig rig;
    // MinBet 20 with nothing to call opens at a bet of 20.
    rig.turn("500", "20", "0", "0");
    EXPECT_EQ(rig.c(BetAmount).text, "20");
    EXPECT_EQ(rig.c(ActionCaption).text, "Bet 20 Chips");
    rig.typeAmount("133");
    rig.window.click(at(ActionButtons, BetRaise));
    EXPECT_EQ(rig.actions(), std::vector<std::string>{"133"});

    // The next turn (another hand or another seat) opens with the smallest raise, not 133.
    rig.turn("500", "20", "0", "40");
    EXPECT_EQ(rig.c(BetAmount).text, "60");
    EXPECT_EQ(rig.c(RaiseField).text, "20");
    EXPECT_EQ(rig.c(ActionCaption).text, "Raise 60 Chips");
    // Clearing the upper box and typing 60 key by key gives 60, not "2060".
    rig.typeRaise("");
    EXPECT_EQ(rig.c(RaiseField).text, "");
    rig.typeRaise("6");
    rig.typeRaise("60");
    EXPECT_EQ(rig.c(RaiseField).text, "60");
    EXPECT_EQ(rig.c(BetAmount).text, "100");
    EXPECT_EQ(rig.c(ActionCaption).text, "Raise 100 Chips");
    rig.window.click(at(ActionButtons, BetRaise));
    EXPECT_EQ(rig.actions(), std::vector<std::string>{"100"});
}

// Chips 15 are below ToCall 20. Check is hidden while Call and All In stay. The amount reads "A",
// the slider is off and the call label shows the full 20.
TEST(BettingTest, ShortStackSetUp)
{
    TurnRig rig;
    rig.c(at(StackLabels, 4)).text = "15";
    rig.turn("15", "10", "50", "20");
    EXPECT_FALSE(rig.c(at(ActionButtons, Check)).visible);
    EXPECT_TRUE(rig.c(at(ActionButtons, AllIn)).visible);
    EXPECT_TRUE(rig.c(at(ActionButtons, Call)).visible);
    EXPECT_EQ(rig.c(BetAmount).text, "A");
    EXPECT_FALSE(rig.c(AmountSlider).enabled);
    EXPECT_TRUE(rig.c(CallLabel).visible);
    EXPECT_EQ(rig.c(CallLabel).text, "20");
}

// Rows vary MaxBet, ToCall and the record's NoRaise with 500 chips and MinBet 10. With ToCall 20
// the slider runs 20..500 and opens at 20 + 10 = 30. With MaxBet 100 it ends at 100 and All In is
// hidden. NoRaise "1" disables the slider, and with nothing to call it also hides Bet/Raise.
TEST(BettingTest, SetUpShowsTheButtonsOfTheTurn)
{
    struct Case
    {
        const char* maxBet;
        const char* toCall;
        const char* noRaise;
        bool check, call, betRaise, allIn;
        int sliderLow, sliderHigh, opening;
    } const cases[] = {
        {"0", "0", "0", true, false, true, true, 10, 500, 10},
        {"100", "0", "0", true, false, true, false, 10, 100, 10},
        {"0", "20", "0", false, true, true, true, 20, 500, 30},
        {"0", "0", "1", true, false, false, true, 10, 500, 10},
        {"0", "20", "1", false, true, true, true, 20, 500, 30},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.maxBet) + "/" + k.toCall + "/" + k.noRaise);
        TurnRig rig;
        rig.record().set(field::NoRaise, k.noRaise);
        rig.turn("500", "10", k.maxBet, k.toCall);
        EXPECT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
        EXPECT_EQ(rig.c(at(ActionButtons, Check)).visible, k.check);
        EXPECT_EQ(rig.c(at(ActionButtons, Call)).visible, k.call);
        EXPECT_EQ(rig.c(at(ActionButtons, BetRaise)).visible, k.betRaise);
        EXPECT_EQ(rig.c(at(ActionButtons, AllIn)).visible, k.allIn);
        EXPECT_EQ(rig.c(AmountSlider).minimum, k.sliderLow);
        EXPECT_EQ(rig.c(AmountSlider).maximum, k.sliderHigh);
        EXPECT_EQ(rig.c(AmountSlider).value, k.opening);
        EXPECT_EQ(rig.c(BetAmount).text, std::to_string(k.opening));
        EXPECT_EQ(rig.c(AmountSlider).enabled, std::string(k.noRaise) != "1");
        EXPECT_EQ(rig.c(StatusLine).text, "Your Bet Please");
        EXPECT_TRUE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_TRUE(rig.c(TimeBankButton).enabled); // usable from the first second
        EXPECT_TRUE(rig.actions().empty());
        // The window asks for the player's attention once per opened turn.
        EXPECT_EQ(rig.form().attentionRequests(), 1u); // once for the turn
    }
}

// The action keys act as a click on their button does, and only while it is shown and enabled.
TEST(BettingTest, ActionKeysActLikeTheirButtons)
{
    // Each row opens a turn, or not, and presses one key. Keys work in either letter case. 'c'
    // checks or calls depending on ToCall, and 'r' sends the smallest bet, 10, or the smallest
    // raise, 20 + 10 = 30.
    struct Case
    {
        const char* name;
        bool turn;
        const char* toCall;
        const char* noRaise;
        const char* disabled; // a button switched off, or null
        int key;
        // An empty value means no action is pushed.
        const char* sent; // empty: nothing happens
    } const cases[] = {
        {"f folds", true, "20", "0", nullptr, 'f', "F"},
        {"F folds", true, "20", "0", nullptr, 'F', "F"},
        {"c checks with nothing to call", true, "0", "0", nullptr, 'c', "C"},
        {"c calls a bet", true, "20", "0", nullptr, 'c', "20"},
        {"r bets the smallest bet", true, "0", "0", nullptr, 'r', "10"},
        {"r raises the smallest raise", true, "20", "0", nullptr, 'R', "30"},
        {"a goes all in", true, "20", "0", nullptr, 'a', "A"},
        {"another letter does nothing", true, "20", "0", nullptr, 'x', ""},
        {"Enter does nothing", true, "20", "0", nullptr, 13, ""},
        {"no key outside the turn", false, "20", "0", nullptr, 'f', ""},
        {"no bet when raising is closed", true, "0", "1", nullptr, 'r', ""},
        {"a disabled button does not act", true, "20", "0", "Image29(1)", 'f', ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TurnRig rig;
        rig.record().set(field::NoRaise, k.noRaise);
        if (k.turn) rig.turn("500", "10", "0", k.toCall);
        if (k.disabled) rig.c(k.disabled).enabled = false;
        rig.window.windowKeyPress(k.key);
        if (std::string(k.sent).empty()) {
            EXPECT_TRUE(rig.actions().empty());
            // When a key does nothing, the bet clock runs only if a turn was opened; the key must
            // not stop it.
            EXPECT_EQ(rig.window.timers().BetClockTimer.enabled(), k.turn);
        } else {
            EXPECT_EQ(rig.actions(), std::vector<std::string>{k.sent});
            EXPECT_FALSE(rig.c(at(ActionButtons, Fold)).visible); // the turn is over
        }
    }
}

// Each turn button's tooltip names its key; Quit Table has no key, so its tip is empty.
TEST(BettingTest, ActionButtonsNameTheirKeysInTheToolTips)
{
    const std::pair<int, const char*> rows[] = {{QuitTable, ""},      {Fold, "Fold (F)"},
                                                {Check, "Check (C)"}, {BetRaise, "Bet/Raise (R)"},
                                                {Call, "Call (C)"},   {AllIn, "All In (A)"}};
    TurnRig rig;
    for (const auto& [button, tip] : rows)
        EXPECT_EQ(rig.c(at(ActionButtons, button)).toolTip, tip) << button;
}

// Calls takeAction(true) directly, without opening a turn. With the amount at 0 and a stack of 5,
// the amount is still lifted to MinBet 10 before "C" is sent and check.wma plays.
TEST(BettingTest, TakeActionCheckLiftsTheBetAmount)
{
    TurnRig rig;
    rig.c(at(StackLabels, 4)).text = "5";
    rig.window.values().MinBet = "10";
    rig.window.values().ToCall = "0";
    rig.window.values().MaxBet = "0";
    rig.c(BetAmount).text = "0";
    rig.hand().betting().takeAction(true);
    EXPECT_EQ(rig.c(BetAmount).text, "10");
    EXPECT_EQ(rig.actions(), std::vector<std::string>{"C"});
    ASSERT_EQ(rig.player.played.size(), 1u);
    EXPECT_EQ(rig.player.played[0].filename(), "check.wma");
}

// Sit-out and the pre-selection flags are answered inside BetTheBlind, before the controls open.
// Pre-check with something to call is not answered, and the turn opens normally. In every row both
// flags are 0 afterwards.
TEST(BettingTest, AutomaticAnswers)
{
    struct Case
    {
        const char* name;
        int sitOut, preFold, preCheck;
        const char* toCall;
        const char* sent; // empty: no automatic answer
        const char* logged;
    } const cases[] = {
        {"sit-out with a call folds", 1, 0, 0, "25", "F", "Auto Fold Seat 3"},
        {"sit-out with nothing to call checks", 1, 0, 0, "0", "C", "Auto Check Seat 3"},
        {"pre-fold", 0, 1, 0, "0", "F", "Auto Fold Seat 3"},
        {"pre-check with nothing to call", 0, 0, 1, "0", "C", "Auto Check Seat 3"},
        {"pre-check with a call opens the controls", 0, 0, 1, "25", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TurnRig rig;
        rig.state().SitOutMode = k.sitOut;
        rig.hand().betting().PreFold = k.preFold;
        rig.hand().betting().PreCheck = k.preCheck;
        rig.turn("500", "10", "0", k.toCall);
        const auto& talk = rig.c(controls::TalkList).items;
        if (std::string(k.sent).empty()) {
            EXPECT_TRUE(rig.actions().empty());
            EXPECT_TRUE(rig.window.timers().BetClockTimer.enabled());
            EXPECT_TRUE(talk.empty());
            EXPECT_EQ(rig.form().attentionRequests(), 1u);
        } else {
            EXPECT_EQ(rig.actions(), std::vector<std::string>{k.sent});
            EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
            // Answered at once: nothing for the player to look at.
            EXPECT_EQ(rig.form().attentionRequests(), 0u);
            ASSERT_EQ(talk.size(), 1u);
            EXPECT_EQ(talk[0], k.logged);
        }
        EXPECT_EQ(rig.hand().betting().PreFold, 0);
        EXPECT_EQ(rig.hand().betting().PreCheck, 0);
    }
}

// Ticking one box clears the other, and ticking a box again clears it. Each box's picture,
// "preselect/1" or "preselect/0", follows its flag.
TEST(BettingTest, PreSelectionBoxesExcludeEachOther)
{
    TurnRig rig;
    rig.window.click(PreFoldBox);
    EXPECT_EQ(rig.c(PreFoldBox).picture, "preselect/1");
    rig.window.click(PreCheckBox);
    EXPECT_EQ(rig.hand().betting().PreFold, 0);
    EXPECT_EQ(rig.hand().betting().PreCheck, 1);
    EXPECT_EQ(rig.c(PreFoldBox).picture, "preselect/0");
    EXPECT_EQ(rig.c(PreCheckBox).picture, "preselect/1");
    rig.window.click(PreCheckBox);
    EXPECT_EQ(rig.hand().betting().PreCheck, 0);
    EXPECT_EQ(rig.c(PreCheckBox).picture, "preselect/0");
}

// A box ticked while the turn is open answers at once, as at the start of a turn. Pre-check with a
// call of 25 leaves the turn running, but the flag is still cleared.
TEST(BettingTest, ABoxTickedDuringTheTurnAnswersAtOnce)
{
    struct Case
    {
        const char* box;
        const char* toCall;
        const char* sent; // empty: the turn goes on
    } const cases[] = {{PreFoldBox, "25", "F"}, {PreCheckBox, "0", "C"}, {PreCheckBox, "25", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " " + k.toCall);
        TurnRig rig;
        rig.turn("500", "10", "0", k.toCall);
        ASSERT_TRUE(rig.window.timers().BetClockTimer.enabled());
        rig.window.click(k.box);
        if (std::string(k.sent).empty()) {
            EXPECT_TRUE(rig.actions().empty());
            EXPECT_TRUE(rig.window.timers().BetClockTimer.enabled());
        } else {
            EXPECT_EQ(rig.actions(), std::vector<std::string>{k.sent});
            EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
            EXPECT_FALSE(rig.c(at(ActionButtons, Fold)).visible);
        }
        EXPECT_EQ(rig.hand().betting().PreFold, 0);
        EXPECT_EQ(rig.hand().betting().PreCheck, 0);
    }
    // Outside the turn the box only waits for the next one.
    TurnRig rig;
    rig.window.click(PreFoldBox);
    EXPECT_TRUE(rig.actions().empty());
    EXPECT_EQ(rig.hand().betting().PreFold, 1);
}

// With MaxBet 50 and ToCall 20, a picked preset of 100 is capped to a raise of 50, total 70; a
// pick of 25 gives 45. A pick of 2 stays in the upper box with total 22 and shows the minimum
// warning, since correction waits for a press.
TEST(BettingTest, PresetsAndSliderSetBothBoxes)
{
    TurnRig rig;
    rig.turn("500", "10", "50", "20");
    Control& presets = rig.c(Presets);
    EXPECT_EQ(presets.items, (std::vector<std::string>{"2", "5", "10", "15", "20", "25", "50", "75", "100"}));
    struct Case
    {
        const char* picked;
        const char* field;
        const char* amount;
        bool minimumWarning;
    } const cases[] = {{"100", "50", "70", false}, {"25", "25", "45", false}, {"2", "2", "22", true}};
    for (const auto& k : cases) {
        presets.text = k.picked;
        rig.window.click(Presets); // a pick in the drop-down list
        EXPECT_EQ(rig.c(RaiseField).text, k.field) << k.picked;
        EXPECT_EQ(rig.c(BetAmount).text, k.amount) << k.picked;
        EXPECT_EQ(rig.c(RaiseTotal).text, k.amount) << k.picked;
        EXPECT_EQ(rig.c(ActionCaption).text, std::string("Raise ") + k.amount + " Chips") << k.picked;
        EXPECT_EQ(rig.c(controls::LimitWarningMinimum).visible, k.minimumWarning) << k.picked;
    }
    // The slider runs over the whole amount.
    rig.c(AmountSlider).value = 33;
    rig.window.changed(AmountSlider);
    EXPECT_EQ(rig.c(BetAmount).text, "33");
    EXPECT_EQ(rig.c(RaiseField).text, "13");
    rig.c(BetAmount).text = "45";
    rig.window.changed(BetAmount);
    EXPECT_EQ(rig.c(ActionCaption).text, "Raise 45 Chips");
    EXPECT_EQ(rig.c(RaiseField).text, "25");
    rig.window.click(at(ActionButtons, BetRaise));
    EXPECT_EQ(rig.actions(), std::vector<std::string>{"45"});
}

// The room learns every switch: "1" out and "0" back in field 77 on channel 9.
TEST(BettingTest, SitOutButtonAndBadgeTellTheRoom)
{
    // HandsSatOut is shown in the count label when sitting out. Clicking the count turns sit-out
    // off, and clicking the badge while off does nothing. The four pushes come from the button,
    // the count and the button twice; the badge click adds none.
    TurnRig rig;
    rig.state().HandsSatOut = 4;
    rig.push.clear();
    rig.window.click(SitOutButton);
    EXPECT_EQ(rig.state().SitOutMode, 1);
    EXPECT_TRUE(rig.c(controls::SitOutBadge).visible);
    EXPECT_EQ(rig.c(controls::SitOutCount).text, "4");
    // Turning it on says what it means at this table.
    ASSERT_FALSE(rig.c(controls::TalkList).items.empty());
    EXPECT_EQ(rig.c(controls::TalkList).items.back(), SitOut::Note);
    rig.window.click(controls::SitOutCount);
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_FALSE(rig.c(controls::SitOutBadge).visible);
    EXPECT_FALSE(rig.c(controls::SitOutCount).visible);
    rig.window.click(controls::SitOutBadge); // off already: nothing
    EXPECT_EQ(rig.state().SitOutMode, 0);
    rig.window.click(SitOutButton);
    rig.window.click(SitOutButton);
    std::vector<std::string> sent;
    for (const auto& url : rig.push.urls()) {
        EXPECT_EQ(pushedChannel(url), channel::SitOut);
        sent.push_back(pushedValue(url));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"1", "0", "1", "0"}));
}

// Sitting out during the own turn answers it at once, as the room will answer the hand's later
// turns: a check with nothing to call, else a fold.
TEST(BettingTest, SittingOutDuringTheTurnAnswersIt)
{
    // With nothing to call the answer is "C", else "F". Either way the bet clock stops, the
    // buttons hide and Timer3 starts, as after a pressed action.
    for (const auto& [toCall, sent] : {std::pair{"0", "C"}, std::pair{"20", "F"}}) {
        SCOPED_TRACE(toCall);
        TurnRig rig;
        rig.turn("500", "10", "0", toCall);
        ASSERT_TRUE(rig.window.timers().BetClockTimer.enabled());
        rig.window.click(SitOutButton);
        EXPECT_EQ(rig.actions(), std::vector<std::string>{sent});
        EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_FALSE(rig.c(at(ActionButtons, Fold)).visible);
        EXPECT_TRUE(rig.window.timers().Timer3.enabled());
    }
}

// With the face-up choice the own card images show the hole cards of the record at each pull and a
// press on them peeks at nothing: no count, no push.
TEST(BettingTest, FaceUpCardsShowTheHoleCardsWithoutPeeking)
{
    // "AS" holds one card, so the pull leaves the back. With "AS2C" the first card, AS, shows in
    // Image6(4) as card/51 and the second, 2C, in Image1(4) as card/0. While face up, a press and
    // release on the cards pushes nothing and leaves the peek count at 0.
    TurnRig rig;
    rig.hand().peek().setFaceUp(true);
    rig.window.values().HoleCards = "AS";
    rig.hand().peek().showFaceUpCards(); // one card only: nothing to show yet
    EXPECT_EQ(rig.c("Image1(4)").picture, CardBack);
    rig.window.values().HoleCards = "AS2C";
    rig.hand().peek().showFaceUpCards();
    EXPECT_EQ(rig.c("Image6(4)").picture, "card/51"); // the first hole card, as a peek shows it
    EXPECT_EQ(rig.c("Image1(4)").picture, "card/0");
    rig.push.clear();
    rig.window.mousePress("Image1(4)");
    rig.window.mouseRelease("Image1(4)");
    EXPECT_TRUE(rig.push.urls().empty());
    EXPECT_EQ(rig.c("Image1(4)").picture, "card/0");
    EXPECT_EQ(rig.window.link().PeekCount(), 0);
    // Switching face-up off turns both images back at once; later pulls leave them face down.
    rig.hand().peek().setFaceUp(false);
    EXPECT_EQ(rig.c("Image1(4)").picture, CardBack);
    EXPECT_EQ(rig.c("Image6(4)").picture, CardBack);
    rig.hand().peek().showFaceUpCards(); // off: the pull leaves them face down
    EXPECT_EQ(rig.c("Image6(4)").picture, CardBack);
}

// The pictures in FaceUpCards 0 and 1 are what a press on an own card shows: card/12 in Image6(4)
// and card/40 in Image1(4). A release turns both to card/52. Each press and release pair on an own
// card pushes the running count on the peek counter channel: first 1, then 2.
TEST(BettingTest, PeekCountsAndPushesOnChannelTen)
{
    // Through the window's own press and release events, as the Qt layer forwards them.
    TurnRig rig;
    rig.c(at(FaceUpCards, 0)).picture = "card/12";
    rig.c(at(FaceUpCards, 1)).picture = "card/40";
    rig.push.clear();
    // A release with no press before it, or a press on another seat's card, neither shows cards
    // nor counts.
    rig.window.mouseRelease("Image1(4)"); // not pressed first: nothing
    EXPECT_TRUE(rig.push.urls().empty());
    rig.window.mousePress("Image1(3)"); // another seat's card: nothing
    EXPECT_EQ(rig.state().Peeking, 0);
    rig.window.mousePress("Image6(4)");
    EXPECT_EQ(rig.c("Image6(4)").picture, "card/12");
    EXPECT_EQ(rig.c("Image1(4)").picture, "card/40");
    rig.window.click("Image6(4)"); // the click that follows a press changes nothing
    EXPECT_EQ(rig.state().Peeking, 1);
    rig.window.mouseRelease("Image6(4)");
    EXPECT_EQ(rig.c("Image1(4)").picture, "card/52");
    EXPECT_EQ(rig.c("Image6(4)").picture, "card/52");
    rig.window.mousePress("Image1(4)");
    rig.window.mouseRelease("Image1(4)");
    ASSERT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(pushedChannel(rig.push.urls()[0]), channel::PeekCounter);
    EXPECT_EQ(pushedValue(rig.push.urls()[0]), "1");
    EXPECT_EQ(pushedValue(rig.push.urls()[1]), "2");
    // Presses on the FaceUpCards controls set Peeking to 1 and then 0 without pushing a count.
    rig.window.mousePress(at(FaceUpCards, 0)); // the face-up toggle does not count
    EXPECT_EQ(rig.state().Peeking, 1);
    rig.window.mousePress(at(FaceUpCards, 1));
    EXPECT_EQ(rig.state().Peeking, 0);
    EXPECT_EQ(rig.push.urls().size(), 2u);
}

// Quit Table is on the table whenever the player sits there: a turn shows it, an action leaves it.
TEST(BettingTest, QuitTableStaysThroughTheTurn)
{
    // Quit Table stays visible through the turn, after a pressed Fold, and after a time-out. With
    // nothing to call, 23 clock ticks end the turn with "C".
    TurnRig rig;
    rig.c(at(ActionButtons, QuitTable)).visible = true;
    rig.turn("500", "10", "0", "20");
    EXPECT_TRUE(rig.c(at(ActionButtons, QuitTable)).visible);
    rig.window.click(at(ActionButtons, Fold));
    EXPECT_TRUE(rig.c(at(ActionButtons, QuitTable)).visible);
    rig.turn("500", "10", "0", "0");
    for (int second = 0; second < 23; ++second) // the time-out
        rig.window.timers().BetClockTimer.tick();
    EXPECT_EQ(rig.actions(), std::vector<std::string>{"C"});
    EXPECT_TRUE(rig.c(at(ActionButtons, QuitTable)).visible);
    // Apart from Fold: not in the row of the turn's buttons.
    const Twips quit = rig.c(at(ActionButtons, QuitTable)).place;
    for (int i = Fold; i <= AllIn; ++i) {
        const Twips button = rig.c(at(ActionButtons, i)).place;
        // It must sit at least 2000 twips away, by summed horizontal and vertical distance, from
        // every turn button from Fold to All In.
        EXPECT_GE(std::abs(quit.left - button.left) + std::abs(quit.top - button.top), 2000) << i;
    }
}

// Leaving during the own turn: the turn ends with the table (nothing is sent for it, no clock runs
// on behind the lobby), the offline notice goes out.
TEST(BettingTest, QuitTableLeavesForTheLobby)
{
    // Before quitting, the rig is seated and sitting out, with the history window open and a turn
    // running. The quit must stop the turn without sending an action and hide the table and
    // history. It shows the lobby, resets both flags, pulls one URL naming UupdateOL.asp, and
    // plays install_complete.wma last.
    TurnRig rig;
    rig.form().visible = true;
    rig.state().SitOutMode = 1;
    rig.state().SeatedFlag = 1;
    rig.c(at(ActionButtons, QuitTable)).visible = true;
    rig.window.historyWindow().open(rig.form().place);
    ASSERT_TRUE(rig.window.historyWindow().window().visible);
    rig.turn("500", "10", "0", "20");
    rig.pull.clear();
    rig.push.clear();
    rig.window.click(at(ActionButtons, QuitTable));
    EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
    EXPECT_FALSE(rig.c(at(ActionButtons, Fold)).visible);
    EXPECT_FALSE(rig.c(Countdown).visible);
    EXPECT_TRUE(rig.push.urls().empty());
    EXPECT_FALSE(rig.window.historyWindow().window().visible);
    EXPECT_FALSE(rig.form().visible);
    EXPECT_TRUE(rig.lobby.visible);
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_EQ(rig.state().SeatedFlag, 0);
    EXPECT_FALSE(rig.c(at(ActionButtons, QuitTable)).visible);
    ASSERT_EQ(rig.pull.urls().size(), 1u);
    EXPECT_NE(rig.pull.urls()[0].find("UupdateOL.asp"), std::string::npos);
    ASSERT_FALSE(rig.player.played.empty());
    EXPECT_EQ(rig.player.played.back().filename(), "install_complete.wma");
}

// Muting silences only the sounds; the fold is still sent.
TEST(BettingTest, SoundsAreMuted)
{
    TurnRig rig;
    rig.state().SoundsMuted = 1;
    rig.turn("500", "10", "0", "20");
    rig.window.click(at(ActionButtons, Fold));
    EXPECT_EQ(rig.actions(), std::vector<std::string>{"F"});
    EXPECT_TRUE(rig.player.played.empty());
}

} // namespace
} // namespace vantor
