#include "table/betting/Betting.h"

#include "protocol/PushChannels.h"
#include "support/PushUrl.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/hand/HandFlow.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::pushedChannel;
using test::pushedValue;
using test::WindowRig;

struct TurnRig : WindowRig
{
    TurnRig()
    {
        for (const char* name : {"fold.wma", "check.wma", "half_bet.wma", "bet_timer_2.wma",
                                 "card_shuffle.wma", "install_complete.wma"})
            folder.write(std::string("sounds/") + name, "wma");
        record().set(field::OwnSeat, "3");
        form()[at(StackLabels, 4)].text = "500";
        form()[controls::at(controls::FirstCards, 4)].visible = true;
    }
    HandFlow& hand() { return window.steps().hand; }
    Control& c(const std::string& name) { return form()[name]; }
    void turn(const char* chips, const char* minBet, const char* maxBet, const char* toCall)
    {
        TransferValues& v = window.values();
        v.MyChips = chips;
        v.MinBet = minBet;
        v.MaxBet = maxBet;
        v.ToCall = toCall;
        push.clear();
        hand().betting().BetTheBlind();
    }
    // The values pushed on channel 6, in order.
    std::vector<std::string> actions() const
    {
        std::vector<std::string> out;
        for (const auto& url : push.urls())
            if (pushedChannel(url) == 6) out.push_back(pushedValue(url));
        return out;
    }
    void typeRaise(const std::string& text)
    {
        c(RaiseField).text = text;
        window.changed(RaiseField);
    }
};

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
        const char* raise; // typed into the raise field, or null
        const char* button;
        const char* raiseAfterTyping;
        bool minimumWarning;
        bool limitWarning;
        const char* sent;
    } const cases[] = {
        {"bet with nothing to call", "500", "500", "10", "0", "0", "0", "Image29(3)", "10", true, false,
         "10"},
        {"raise lifted to the minimum", "500", "500", "10", "0", "20", "5", "Image29(3)", "10", true, false,
         "30"},
        {"raise cut to the limit", "500", "500", "10", "50", "20", "80", "Image29(3)", "50", false, true,
         "70"},
        {"short stack calls its stack", "15", "15", "10", "50", "20", nullptr, "Image29(4)", nullptr, false,
         false, "15"},
        {"call label", "500", "500", "10", "0", "20", nullptr, "Label58", nullptr, false, false, "20"},
        {"raise total", "500", "500", "10", "0", "20", "40", "Label56", "40", false, false, "60"},
        {"fold", "500", "500", "10", "0", "20", nullptr, "Image29(1)", nullptr, false, false, "F"},
        {"check", "500", "500", "10", "0", "0", nullptr, "Image29(2)", nullptr, false, false, "C"},
        {"all in", "500", "500", "10", "0", "20", nullptr, "Image29(5)", nullptr, false, false, "A"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TurnRig rig;
        rig.c(at(StackLabels, 4)).text = k.stack;
        rig.c(BetAmount).text = "0";
        rig.turn(k.chips, k.minBet, k.maxBet, k.toCall);
        if (k.raise) {
            rig.typeRaise(k.raise);
            EXPECT_EQ(rig.c(RaiseField).text, k.raiseAfterTyping);
            EXPECT_EQ(rig.c(controls::LimitWarningMinimum).visible, k.minimumWarning);
            EXPECT_EQ(rig.c(controls::LimitWarningMaximum).visible, k.limitWarning);
        }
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

TEST(BettingTest, SetUpShowsTheButtonsOfTheTurn)
{
    struct Case
    {
        const char* maxBet;
        const char* toCall;
        const char* noRaise;
        bool check, call, betRaise, allIn;
        int sliderLow, sliderHigh;
    } const cases[] = {
        {"0", "0", "0", true, false, true, true, 10, 500},
        {"100", "0", "0", true, false, true, false, 10, 100},
        {"0", "20", "0", false, true, true, true, 20, 500},
        {"0", "0", "1", true, false, false, true, 10, 500},
        {"0", "20", "1", false, true, true, true, 20, 500},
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
        EXPECT_EQ(rig.c(AmountSlider).value, k.sliderLow);
        EXPECT_EQ(rig.c(AmountSlider).enabled, std::string(k.noRaise) != "1");
        EXPECT_EQ(rig.c(StatusLine).text, "Your Bet Please");
        EXPECT_TRUE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_FALSE(rig.c(TimeBankButton).enabled);
        EXPECT_TRUE(rig.actions().empty());
    }
}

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
        } else {
            EXPECT_EQ(rig.actions(), std::vector<std::string>{k.sent});
            EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
            ASSERT_EQ(talk.size(), 1u);
            EXPECT_EQ(talk[0], k.logged);
        }
        EXPECT_EQ(rig.hand().betting().PreFold, 0);
        EXPECT_EQ(rig.hand().betting().PreCheck, 0);
    }
}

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

TEST(BettingTest, PresetsAndSliderFillTheRaiseField)
{
    TurnRig rig;
    rig.turn("500", "10", "50", "20");
    Control& presets = rig.c(Presets);
    EXPECT_EQ(presets.items, (std::vector<std::string>{"2", "5", "10", "15", "20", "25", "50", "75", "100"}));
    struct Case
    {
        const char* picked;
        const char* field;
        const char* total;
    } const cases[] = {{"100", "50", "70"}, {"25", "25", "45"}, {"2", "10", "30"}};
    for (const auto& k : cases) {
        presets.text = k.picked;
        rig.window.changed(Presets);
        EXPECT_EQ(rig.c(RaiseField).text, k.field) << k.picked;
        EXPECT_EQ(rig.c(RaiseTotal).text, k.total) << k.picked;
    }
    rig.c(AmountSlider).value = 33;
    rig.window.changed(AmountSlider);
    EXPECT_EQ(rig.c(RaiseField).text, "33");
    rig.c(BetAmount).text = "45";
    rig.window.changed(BetAmount);
    EXPECT_EQ(rig.c(ActionCaption).text, "Raise 45 Chips");
}

TEST(BettingTest, SitOutButtonAndBadge)
{
    TurnRig rig;
    rig.state().HandsSatOut = 4;
    rig.window.click(SitOutButton);
    EXPECT_EQ(rig.state().SitOutMode, 1);
    EXPECT_TRUE(rig.c(controls::SitOutBadge).visible);
    EXPECT_EQ(rig.c(controls::SitOutCount).text, "4");
    rig.window.click(controls::SitOutCount);
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_FALSE(rig.c(controls::SitOutBadge).visible);
    EXPECT_FALSE(rig.c(controls::SitOutCount).visible);
    rig.window.click(controls::SitOutBadge); // off already: nothing
    EXPECT_EQ(rig.state().SitOutMode, 0);
}

TEST(BettingTest, PeekCountsAndPushesOnChannelTen)
{
    TurnRig rig;
    rig.c(at(FaceUpCards, 0)).picture = "card/12";
    rig.c(at(FaceUpCards, 1)).picture = "card/40";
    BettingPeek& peek = rig.hand().peek();
    rig.push.clear();
    peek.ownCardReleased(4); // not pressed first: nothing
    EXPECT_TRUE(rig.push.urls().empty());
    peek.ownCardPressed(3); // another seat's card: nothing
    EXPECT_EQ(rig.state().Peeking, 0);
    peek.ownCardPressed(4);
    EXPECT_EQ(rig.c("Image6(4)").picture, "card/12");
    EXPECT_EQ(rig.c("Image1(4)").picture, "card/40");
    peek.ownCardReleased(4);
    EXPECT_EQ(rig.c("Image1(4)").picture, "card/52");
    peek.ownCardPressed(4);
    peek.ownCardReleased(4);
    ASSERT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(pushedChannel(rig.push.urls()[0]), channel::PeekCounter);
    EXPECT_EQ(pushedValue(rig.push.urls()[0]), "1");
    EXPECT_EQ(pushedValue(rig.push.urls()[1]), "2");
    rig.window.click(at(FaceUpCards, 0)); // the face-up toggle does not count
    EXPECT_EQ(rig.state().Peeking, 1);
    rig.window.click(at(FaceUpCards, 1));
    EXPECT_EQ(rig.state().Peeking, 0);
    EXPECT_EQ(rig.push.urls().size(), 2u);
}

TEST(BettingTest, QuitTableLeavesForTheLobby)
{
    TurnRig rig;
    rig.form().visible = true;
    rig.state().SitOutMode = 1;
    rig.state().SeatedFlag = 1;
    rig.c(at(ActionButtons, QuitTable)).visible = true;
    rig.pull.clear();
    rig.window.click(at(ActionButtons, QuitTable));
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
