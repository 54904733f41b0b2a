/*
 * Runs the player's own turn at the table. BetTheBlind deals or lays the own cards and answers at
 * once in sit-out mode or from a pre-selection. Otherwise it shows the action buttons, sets the
 * slider range and opening amount, and starts the bet clock and time bank. The bet amount, raise
 * field, slider and presets keep one another in step through betAmountChanged and
 * raiseFieldChanged. act and takeAction close the controls, write the action code to the record's
 * Action field, push the Action channel and re-enable Timer3; endTurn and quitTable close a turn
 * without sending anything.
 */
#include "table/betting/Betting.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/betting/TurnWatch.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableSteps.h"

#include <algorithm>

namespace vantor {

using namespace handctl;
using betting::amountOf;

namespace {
std::string button(int index)
{
    return at(ActionButtons, index);
}
} // namespace

betting::Limits Betting::limits() const
{
    const TransferValues& v = m_context.values;
    // The limits are passed to the betting helpers as raw texts: MinBet, then MaxBet, then ToCall.
    return {v.MinBet, v.MaxBet, v.ToCall};
}

void Betting::setShown(const std::string& name, bool visible)
{
    handctl::setShown(m_context.form, name, visible);
}

void Betting::logTalk(const std::string& line)
{
    // A talk line is added only when the window has the talk list.
    if (m_context.form.has(controls::TalkList)) m_context.form[controls::TalkList].items.push_back(line);
}

void Betting::showPreSelections()
{
    WindowModel& form = m_context.form;
    // Each pre-selection value, 0 or 1, picks its box's picture from PreSelectPictures.
    form[PreFoldBox].picture = form[at(PreSelectPictures, PreFold)].picture;
    form[PreCheckBox].picture = form[at(PreSelectPictures, PreCheck)].picture;
    form.touch();
}

void Betting::clearPreSelections()
{
    PreFold = 0;
    PreCheck = 0;
    showPreSelections();
}

void Betting::preFoldClick()
{
    // The two pre-selections exclude each other: setting fold clears check, and a second click
    // clears fold.
    if (PreFold == 0) {
        PreFold = 1;
        PreCheck = 0;
    } else {
        PreFold = 0;
    }
    showPreSelections();
    // While a turn is running, a new pre-selection is answered at once.
    if (m_clock.running()) answerPreSelection();
}

void Betting::preCheckClick()
{
    if (PreCheck == 0) {
        PreCheck = 1;
        PreFold = 0;
    } else {
        PreCheck = 0;
    }
    showPreSelections();
    if (m_clock.running()) answerPreSelection();
}

bool Betting::answerPreSelection()
{
    WindowModel& form = m_context.form;
    const TransferValues& v = m_context.values;
    const std::string seat = m_context.record[field::OwnSeat];
    if (PreFold == 1) {
        takeAction(false);
        logTalk("Auto Fold Seat " + seat);
        clearPreSelections();
        return true;
    }
    // A pre-check acts only when nothing is to be called. Otherwise it is dropped, and returning
    // false leaves the player to act himself.
    if (PreCheck == 1) {
        if (v.ToCall == "0") {
            takeAction(true);
            logTalk("Auto Check Seat " + seat);
            form[AmountSlider].enabled = false;
            form[BetAmount].enabled = false;
            setShown(button(BetRaise), false);
            clearPreSelections();
            return true;
        }
        clearPreSelections();
    }
    return false;
}

void Betting::setBetAmount(const std::string& text)
{
    m_context.form[BetAmount].text = text;
    betAmountChanged();
}

void Betting::showLimitWarnings(std::int64_t raise)
{
    WindowModel& form = m_context.form;
    const TransferValues& v = m_context.values;
    // A bet below the minimum, or a raise that is not a call and is below the minimum raise.
    const bool belowMinimum = raise < amountOf(v.MinBet) && (v.ToCall == "0" || raise > 0);
    // A MaxBet of "0" means there is no maximum.
    const bool overLimit = v.MaxBet != "0" && raise > amountOf(v.MaxBet);
    form[controls::LimitWarningMinimum].visible = belowMinimum;
    form[controls::LimitWarningMaximum].visible = overLimit;
}

void Betting::followWithSlider(std::int64_t amount)
{
    Control& slider = m_context.form[AmountSlider];
    // An inverted range leaves the slider as it is.
    if (slider.minimum > slider.maximum) return;
    slider.value = static_cast<int>(std::clamp<std::int64_t>(amount, slider.minimum, slider.maximum));
}

void Betting::betAmountChanged()
{
    WindowModel& form = m_context.form;
    const std::string& amount = form[BetAmount].text;
    const std::string& toCall = m_context.values.ToCall;
    form[ActionCaption].text = betting::actionCaption(amount, toCall);
    // The all-in text is not a number, so the raise boxes and the slider keep their values.
    if (amount != action::AllIn) {
        // The raise field and the raise total follow the amount, so both boxes always agree.
        const std::int64_t raise = std::max<std::int64_t>(0, amountOf(amount) - amountOf(toCall));
        form[RaiseField].text = std::to_string(raise);
        form[RaiseTotal].text = std::to_string(amountOf(amount));
        followWithSlider(amountOf(amount));
        showLimitWarnings(raise);
    }
    form.touch();
}

void Betting::setRaiseField(const std::string& text)
{
    m_context.form[RaiseField].text = text;
    raiseFieldChanged();
}

void Betting::raiseFieldChanged()
{
    // The typed text stays as typed; the bet amount, the caption and the raise total become
    // ToCall + the raise, and the warnings say when that is outside the limits.
    WindowModel& form = m_context.form;
    const std::string& toCall = m_context.values.ToCall;
    const std::int64_t raise = amountOf(form[RaiseField].text);
    // With ToCall 50 and a typed raise of 100, the amount becomes "150".
    const std::string amount = std::to_string(amountOf(toCall) + raise);
    form[BetAmount].text = amount;
    form[ActionCaption].text = betting::actionCaption(amount, toCall);
    form[RaiseTotal].text = amount;
    followWithSlider(amountOf(amount));
    showLimitWarnings(raise);
    form.touch();
}

void Betting::sliderMoved(int value)
{
    m_context.form[AmountSlider].value = value;
    // While BetTheBlind sets up the turn (SliderSetup 1), the slider only moves, so placing it
    // cannot overwrite the opening amount.
    if (SliderSetup == 1) return;
    // The slider runs over the whole amount (ToCall up to the chips), as its range says.
    setBetAmount(std::to_string(value));
}

void Betting::presetPicked(const std::string& text)
{
    const std::string& maxBet = m_context.values.MaxBet;
    std::int64_t raise = amountOf(text);
    // A preset above a non-zero MaxBet is cut down to it: a preset of 500 with MaxBet 200 sets the
    // raise to 200.
    if (maxBet != "0" && raise > amountOf(maxBet)) raise = amountOf(maxBet);
    setRaiseField(std::to_string(raise));
}

void Betting::BetTheBlind()
{
    WindowModel& form = m_context.form;
    TableRecord& record = m_context.record;
    const TransferValues& v = m_context.values;
    const std::string seat = record[field::OwnSeat];

    // If the seat-4 first card is still hidden, the own cards are not on the table yet.
    if (!form[controls::at(controls::FirstCards, 4)].visible) {
        // Cards dealt with this turn are laid by the deal animation; a hand dealt before the window
        // could show it (the seat was taken again during the hand) shows its cards at once.
        if (v.HandCommand == handCommand::Deal || m_deal.running()) {
            // DealTick goes back to 0 so the deal animation starts from its first step.
            m_context.state.DealTick = 0;
            m_deal.start();
        } else {
            m_deal.layNow();
        }
    }
    form[CallLabel].text = v.ToCall;
    form[RaiseTotal].text = std::to_string(amountOf(form[RaiseField].text) + amountOf(v.ToCall));

    auto closeBetting = [&] {
        form[AmountSlider].enabled = false;
        form[BetAmount].enabled = false;
        setShown(button(BetRaise), false);
    };
    // Sit-out mode answers the turn without the clock: a check when nothing is to be called,
    // otherwise a fold.
    if (m_context.state.SitOutMode == 1) {
        if (v.ToCall == "0") {
            takeAction(true);
            form[StatusLine].text = "Your Bet Please";
            logTalk("Auto Check Seat " + seat);
            closeBetting();
        } else {
            takeAction(false);
            form[StatusLine].text = "Your Bet Please";
            logTalk("Auto Fold Seat " + seat);
        }
        form.touch();
        return;
    }
    if (answerPreSelection()) return;

    // The player has to act: a window he is not looking at asks for his attention.
    form.requestAttention();
    form[StatusLine].text = "Your Bet Please";
    m_clock.BetClockSeconds = 0;
    setShown(controls::WinnersPanel, false);
    setShown(WinnerPicture, false);
    setShown(WinnersText, false);
    setShown(ExitButton, false);
    if (form.has(WinnersTitle)) form[WinnersTitle].text = "WINNERS";
    form[Countdown].visible = true;

    for (int i : {Fold, Check, BetRaise, Call, AllIn})
        setShown(button(i), true);
    form[RaiseTotal].visible = true;
    if (v.ToCall == "0") setShown(button(Call), false);
    // This compares texts, so any ToCall sorting after "0", such as "50", counts as something to
    // call.
    if (v.ToCall > std::string("0")) {
        setShown(button(Check), false);
        form[CallLabel].visible = true;
        form[CallLabel].text = v.ToCall;
    }
    // A non-zero MaxBet hides All In, but a stack smaller than the call shows it again.
    if (v.MaxBet != "0") setShown(button(AllIn), false);
    const bool shortStack = amountOf(v.MyChips) < amountOf(v.ToCall);
    if (shortStack) setShown(button(AllIn), true);

    // Every turn starts fresh: the smallest bet (nothing to call) or the smallest raise, never
    // what an earlier turn left in the boxes.
    SliderSetup = 1;
    Control& slider = form[AmountSlider];
    slider.enabled = true;
    form[BetAmount].enabled = true;
    const betting::SliderRange range = betting::sliderRange(v.MyChips, limits());
    slider.minimum = static_cast<int>(range.lowest);
    // The maximum never falls below the minimum, so the range is never inverted.
    slider.maximum = static_cast<int>(std::max(range.lowest, range.highest));
    const std::int64_t opening = betting::openingAmount(v.MyChips, limits());
    setBetAmount(std::to_string(opening));
    // SliderSetup is still 1 here, so this only places the slider on the opening amount, clamped
    // into its range.
    sliderMoved(static_cast<int>(std::clamp<std::int64_t>(opening, slider.minimum, slider.maximum)));
    // For example, with chips 30 against ToCall 50, Check is hidden, the amount box holds the
    // all-in text and the slider is locked.
    if (shortStack) {
        setShown(button(Fold), true);
        setShown(button(BetRaise), true);
        setShown(button(Check), false);
        setBetAmount(std::string(action::AllIn));
        slider.enabled = false;
    }
    SliderSetup = 0;
    // A NoRaise of "1" locks the amount; Bet/Raise is hidden only when nothing is to be called.
    if (record[field::NoRaise] == "1") {
        slider.enabled = false;
        form[BetAmount].enabled = false;
        if (amountOf(v.ToCall) == 0) setShown(button(BetRaise), false);
    }

    // The room's seconds left, read from the record through TurnWatch, bound the clock from its
    // start.
    m_clock.start(TurnWatch::secondsLeft(record[field::TurnSecondsLeft]));
    m_timeBank.renew();
    form[TimeBankButton].enabled = m_timeBank.available();
    form.touch();
}

void Betting::closeControls()
{
    WindowModel& form = m_context.form;
    form[StatusLine].text = "Show the Cards";
    form[at(ActionMarkers, 4)].visible = true;
    m_clock.stop();
    form[Countdown].text = "25";
    form[Countdown].backColor = Black;
    form[Countdown].visible = false;
    form[ClockLight].visible = false;
    form[TurnPointer].visible = false;
    form[CountdownBox].visible = false;
    // Quit Table stays: the player may leave at any moment.
    for (int i = Fold; i <= AllIn; ++i)
        setShown(button(i), false);
}

void Betting::endTurn()
{
    WindowModel& form = m_context.form;
    // A stopped clock together with a hidden Fold button means no turn is open, so there is
    // nothing to close.
    if (!m_clock.running() && !isShown(form, button(Fold))) return;
    closeControls();
    form[at(ActionMarkers, 4)].visible = false;
    form[StatusLine].text = "Ready";
    form[TimeBankButton].enabled = false;
    form[CallLabel].visible = false;
    form[ElapsedBar].visible = false;
    form[ElapsedBar].value = 0;
    form.touch();
}

void Betting::dropTurn()
{
    endTurn();
    // Unlike endTurn alone, dropTurn also turns Timer3 back on.
    m_context.timers.Timer3.setEnabled(true);
}

void Betting::sendAmountRule()
{
    WindowModel& form = m_context.form;
    const std::string stack = form[at(StackLabels, 4)].text;
    // The amount rule is applied against the own stack label at display position 4.
    const std::string amount = betting::applyAmountRule(form[BetAmount].text, stack, limits());
    if (amount != form[BetAmount].text) setBetAmount(amount);
}

bool Betting::correctBeforeSending()
{
    WindowModel& form = m_context.form;
    const std::string typed = form[BetAmount].text;
    if (typed == action::AllIn) return false;
    const std::string stack = form[at(StackLabels, 4)].text;
    const std::string corrected = betting::applyAmountRule(typed, stack, limits());
    // Only a canonical number that the rule leaves unchanged is sent as typed. "0100" differs from
    // to_string(100) = "100", so it is corrected and shown first.
    if (std::to_string(amountOf(typed)) == typed && amountOf(corrected) == amountOf(typed)) return false;
    // Outside the limits (or not a plain number): the corrected amount is shown in both boxes
    // and the caption, with the warning that says why; the next press sends it.
    const bool overLimit = amountOf(typed) > amountOf(corrected);
    setBetAmount(std::to_string(amountOf(corrected)));
    // The maximum warning shows when the typed amount was cut down; the minimum warning shows when
    // it was raised.
    if (overLimit)
        form[controls::LimitWarningMaximum].visible = true;
    else
        form[controls::LimitWarningMinimum].visible = amountOf(corrected) > amountOf(typed);
    form.touch();
    return true;
}

void Betting::act(Action action)
{
    WindowModel& form = m_context.form;
    const TransferValues& v = m_context.values;
    if (action == Action::BetRaise) {
        // When the amount was corrected, nothing is sent; the next press sends the corrected
        // amount.
        if (correctBeforeSending()) return;
    } else if (action == Action::Call)
        setBetAmount(v.ToCall);
    else if (action == Action::AllIn)
        setBetAmount(std::string(action::AllIn));

    closeControls();
    form[TimeBankButton].enabled = false;
    form[CallLabel].visible = false;
    form[ElapsedBar].visible = false;
    form[ElapsedBar].value = 0;
    // The all-in text is sent as it is; any other amount first passes the amount rule.
    if (action != Action::AllIn) sendAmountRule();

    std::string code;
    switch (action) {
    case Action::Fold:
        code = action::Fold;
        break;
    case Action::Check:
        code = action::Check;
        break;
    case Action::AllIn:
        code = action::AllIn;
        break;
    default:
        // Bet/Raise and Call send the amount box, which for a call now holds ToCall.
        code = form[BetAmount].text;
        break;
    }
    // The code is stored in the record before the push, so the Action channel carries it.
    m_context.record.set(field::Action, code);
    m_context.link.DataPush(channel::Action);
    if (action == Action::Fold) {
        m_context.sounds.play("fold.wma");
        // A fold also tells the showdown that the own hand is out.
        if (m_context.steps) m_context.steps->showdown.ownHandFolded();
    } else if (action == Action::Check) {
        m_context.sounds.play("check.wma");
    }
    form.touch();
    m_context.timers.Timer3.setEnabled(true);
}

void Betting::takeAction(bool check)
{
    WindowModel& form = m_context.form;
    closeControls();
    form[ElapsedBar].visible = false;
    form[ElapsedBar].value = 0;
    // The amount rule still runs unless the box holds the all-in text, though only a check or fold
    // code is sent.
    if (form[BetAmount].text != action::AllIn) sendAmountRule();
    m_context.record.set(field::Action, std::string(check ? action::Check : action::Fold));
    m_context.link.DataPush(channel::Action);
    m_context.sounds.play(check ? "check.wma" : "fold.wma");
    form.touch();
    m_context.timers.Timer3.setEnabled(true);
}

void Betting::raiseTotalClick()
{
    // Clicking the raise total, like the call label below, acts only while the matching button is
    // shown.
    if (isShown(m_context.form, button(BetRaise))) act(Action::BetRaise);
}

void Betting::callLabelClick()
{
    if (isShown(m_context.form, button(Call))) act(Action::Call);
}

void Betting::chipViewToggle()
{
    WindowModel& form = m_context.form;
    TableState& state = m_context.state;
    // The view switches between bet chips and stack chips; the pot chips are cleared before the
    // redraw.
    const bool toStacks = state.ChipViewMode == ChipStacksDrawing::BetView;
    state.ChipViewMode = toStacks ? ChipStacksDrawing::StackView : ChipStacksDrawing::BetView;
    form[ChipViewLabel].text = toStacks ? "Stack" : "Bet";
    ChipStacksDrawing::hideChips(form, ChipStacksDrawing::PotBase);
    // Without an own seat, only the pot is drawn.
    if (m_context.record.ownSeat() != 0)
        ChipStacksDrawing::drawSeatsAndPot(m_context.record, form, state.ChipViewMode);
    else
        ChipStacksDrawing::ChipShow(form, m_context.record[field::Pot], ChipStacksDrawing::PotBase);
    form.touch();
}

void Betting::quitTable()
{
    WindowModel& form = m_context.form;
    TableState& state = m_context.state;
    // The turn is closed and the offline notice sent before the window hides. The lobby is moved
    // to the window's position before it is shown.
    endTurn();
    m_context.link.sendOfflineNotice();
    state.SitOutMode = 0;
    setShown(controls::SitOutBadge, false);
    setShown(controls::SitOutCount, false);
    if (m_context.steps) {
        m_context.steps->showdown.stopForLeave();
        m_context.steps->showdown.hideHistory();
    }
    m_context.timers.ShowdownTimer.setEnabled(false);
    form.visible = false;
    m_context.lobby.moveLobby(form.place.left, form.place.top);
    state.AtTable = 0;
    state.SeatedFlag = 0;
    m_context.sounds.play("install_complete.wma");
    setShown(button(QuitTable), false);
    form.touch();
    m_context.lobby.showLobby();
}

} // namespace vantor
