#pragma once

#include "table/betting/BetClock.h"
#include "table/betting/BettingAmount.h"
#include "table/betting/TimeBank.h"
#include "table/hand/DealAnimation.h"
#include "table/tick/TableContext.h"

#include <string>

namespace vantor {

// The player's turn and betting actions. `BetTheBlind` sets the turn up: an automatic answer in
// sit-out mode or for a pre-selected fold or check, otherwise the action buttons, the amounts and
// the slider range, and the bet clock. Every action writes its code into field 7 and pushes
// channel 6: "F" fold, "C" check, the bet amount for a call, bet or raise (after the amount rule),
// "A" all in; it closes the controls, stops the bet clock and turns the table tick on again.
// The entries keep their rules on every change: the raise field stays within MinBet and a table
// limit, the raise total shows ToCall + the raise field, the action caption follows the bet
// amount. Pre-selections: at most one of `PreFold` and `PreCheck` is 1.
class Betting
{
public:
    enum class Action
    {
        Fold,
        Check,
        BetRaise,
        Call,
        AllIn,
    };

    Betting(TableContext& context, BetClock& clock, TimeBank& timeBank, DealAnimation& deal)
        : m_context(context), m_clock(clock), m_timeBank(timeBank), m_deal(deal)
    {}

    int PreFold = 0;
    int PreCheck = 0;
    int SliderSetup = 0;

    void BetTheBlind();
    void act(Action action);
    // The automatic fold (check false) or check (check true) of the time-out and the set-up.
    void takeAction(bool check);
    void raiseTotalClick();
    void callLabelClick();

    // The entries: set their text and run their change rule.
    void setBetAmount(const std::string& text);
    void setRaiseField(const std::string& text);
    void betAmountChanged();
    void raiseFieldChanged();
    void sliderMoved(int value);
    void presetPicked(const std::string& text);

    void preFoldClick();
    void preCheckClick();
    void clearPreSelections();

    void chipViewToggle();
    void quitTable();

private:
    betting::Limits limits() const;
    void closeControls();
    void sendAmountRule();
    void logTalk(const std::string& line);
    void showPreSelections();
    void setShown(const std::string& name, bool visible);

    TableContext& m_context;
    BetClock& m_clock;
    TimeBank& m_timeBank;
    DealAnimation& m_deal;
};

} // namespace vantor
