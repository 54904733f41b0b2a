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
// The amount entries always agree: the bet amount (the lower box) is what Bet/Raise sends and what
// the action caption and the raise total show; the raise field (the upper box) is the part of it
// above ToCall. Typing into either box, picking a preset (the raise) or moving the slider (the
// whole amount) sets both; nothing typed is rewritten while the player types, the warnings say
// when the amount is outside the limits. Each turn starts with the smallest bet or raise. A
// Bet/Raise press with an amount outside the limits does not send it: the corrected amount is
// shown (with its warning) and the next press sends that. A turn the player answers himself asks
// for the window's attention once (an automatic answer does not). Pre-selections: at most one of
// `PreFold` and `PreCheck` is 1. Quit Table is no action button of the turn: it stays on the table
// while the player is seated.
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

    // A box ticked during the player's own turn answers that turn at once.
    void preFoldClick();
    void preCheckClick();
    // The pre-selected fold, or check with nothing to call; true when it answered the turn. A
    // pre-selected check with something to call is cleared and the turn goes on.
    bool answerPreSelection();
    void clearPreSelections();

    void chipViewToggle();
    void quitTable();
    // Ends a turn that the program no longer answers (the player leaves the table, or the room no
    // longer waits for this seat): the controls close as after an action and nothing is sent.
    void endTurn();
    // The room no longer waits for this seat: the turn ends and the table tick runs again.
    void dropTurn();

private:
    betting::Limits limits() const;
    void closeControls();
    // Shows the Minimum bet required and Bet exceeds table limit warnings for a raise.
    void showLimitWarnings(std::int64_t raise);
    // The slider stands at the amount (within its range) whichever entry set it.
    void followWithSlider(std::int64_t amount);
    // Before a Bet/Raise is sent: true when the amount had to be corrected (and was shown).
    bool correctBeforeSending();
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
