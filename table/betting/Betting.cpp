#include "table/betting/Betting.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableSteps.h"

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
    return {v.MinBet, v.MaxBet, v.ToCall};
}

void Betting::setShown(const std::string& name, bool visible)
{
    handctl::setShown(m_context.form, name, visible);
}

void Betting::logTalk(const std::string& line)
{
    if (m_context.form.has(controls::TalkList)) m_context.form[controls::TalkList].items.push_back(line);
}

void Betting::showPreSelections()
{
    WindowModel& form = m_context.form;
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
    if (PreFold == 0) {
        PreFold = 1;
        PreCheck = 0;
    } else {
        PreFold = 0;
    }
    showPreSelections();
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
}

void Betting::setBetAmount(const std::string& text)
{
    m_context.form[BetAmount].text = text;
    betAmountChanged();
}

void Betting::betAmountChanged()
{
    WindowModel& form = m_context.form;
    form[ActionCaption].text = betting::actionCaption(form[BetAmount].text, m_context.values.ToCall);
    form.touch();
}

void Betting::setRaiseField(const std::string& text)
{
    m_context.form[RaiseField].text = text;
    raiseFieldChanged();
}

void Betting::raiseFieldChanged()
{
    WindowModel& form = m_context.form;
    const betting::RaiseCheck check = betting::checkRaiseField(form[RaiseField].text, limits());
    form[RaiseField].text = check.field;
    form[controls::LimitWarningMinimum].visible = check.minimumWarning;
    if (check.limitWarning >= 0) form[controls::LimitWarningMaximum].visible = check.limitWarning == 1;
    form[RaiseTotal].text = std::to_string(amountOf(m_context.values.ToCall) + amountOf(check.field));
    form.touch();
}

void Betting::sliderMoved(int value)
{
    m_context.form[AmountSlider].value = value;
    if (SliderSetup == 1) return;
    setRaiseField(std::to_string(value));
}

void Betting::presetPicked(const std::string& text)
{
    setRaiseField(text);
    const std::string& maxBet = m_context.values.MaxBet;
    if (maxBet != "0" && amountOf(text) > amountOf(maxBet)) setRaiseField(maxBet);
}

void Betting::BetTheBlind()
{
    WindowModel& form = m_context.form;
    TableRecord& record = m_context.record;
    const TransferValues& v = m_context.values;
    const std::string seat = record[field::OwnSeat];

    if (!form[controls::at(controls::FirstCards, 4)].visible) {
        m_context.state.DealTick = 0;
        m_deal.start();
    }
    form[CallLabel].text = v.ToCall;
    form[RaiseTotal].text = std::to_string(amountOf(form[RaiseField].text) + amountOf(v.ToCall));

    auto closeBetting = [&] {
        form[AmountSlider].enabled = false;
        form[BetAmount].enabled = false;
        setShown(button(BetRaise), false);
    };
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
    if (PreFold == 1) {
        takeAction(false);
        logTalk("Auto Fold Seat " + seat);
        clearPreSelections();
        return;
    }
    if (PreCheck == 1) {
        if (v.ToCall == "0") {
            takeAction(true);
            logTalk("Auto Check Seat " + seat);
            closeBetting();
            clearPreSelections();
            return;
        }
        clearPreSelections();
    }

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
    if (v.ToCall > std::string("0")) {
        setShown(button(Check), false);
        form[CallLabel].visible = true;
        form[CallLabel].text = v.ToCall;
    }
    if (v.MaxBet != "0") setShown(button(AllIn), false);
    const bool shortStack = amountOf(v.MyChips) < amountOf(v.ToCall);
    if (shortStack) setShown(button(AllIn), true);

    setBetAmount(form[BetAmount].text);
    if (v.ToCall != "0" && amountOf(v.ToCall) > amountOf(form[BetAmount].text)) setBetAmount(v.ToCall);

    SliderSetup = 1;
    Control& slider = form[AmountSlider];
    slider.enabled = true;
    form[BetAmount].enabled = true;
    const betting::SliderRange range = betting::sliderRange(v.MyChips, limits());
    slider.minimum = static_cast<int>(range.lowest);
    slider.maximum = static_cast<int>(range.highest);
    sliderMoved(slider.minimum);
    if (shortStack) {
        setShown(button(Fold), true);
        setShown(button(BetRaise), true);
        setShown(button(Check), false);
        setBetAmount(std::string(action::AllIn));
        slider.enabled = false;
    }
    SliderSetup = 0;
    if (record[field::NoRaise] == "1") {
        slider.enabled = false;
        form[BetAmount].enabled = false;
        if (amountOf(v.ToCall) == 0) setShown(button(BetRaise), false);
    }

    m_clock.start();
    form[TimeBankButton].enabled = false;
    m_timeBank.renew();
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
    for (int i = 0; i < 6; ++i)
        setShown(button(i), false);
}

void Betting::sendAmountRule()
{
    WindowModel& form = m_context.form;
    const std::string stack = form[at(StackLabels, 4)].text;
    const std::string amount = betting::applyAmountRule(form[BetAmount].text, stack, limits());
    if (amount != form[BetAmount].text) setBetAmount(amount);
}

void Betting::act(Action action)
{
    WindowModel& form = m_context.form;
    const TransferValues& v = m_context.values;
    if (action == Action::BetRaise)
        setBetAmount(std::to_string(amountOf(v.ToCall) + amountOf(form[RaiseField].text)));
    else if (action == Action::Call)
        setBetAmount(v.ToCall);
    else if (action == Action::AllIn)
        setBetAmount(std::string(action::AllIn));

    closeControls();
    form[TimeBankButton].enabled = false;
    form[CallLabel].visible = false;
    form[ElapsedBar].visible = false;
    form[ElapsedBar].value = 0;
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
        code = form[BetAmount].text;
        break;
    }
    m_context.record.set(field::Action, code);
    m_context.link.DataPush(channel::Action);
    if (action == Action::Fold) {
        m_context.sounds.play("fold.wma");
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
    if (form[BetAmount].text != action::AllIn) sendAmountRule();
    m_context.record.set(field::Action, std::string(check ? action::Check : action::Fold));
    m_context.link.DataPush(channel::Action);
    m_context.sounds.play(check ? "check.wma" : "fold.wma");
    form.touch();
    m_context.timers.Timer3.setEnabled(true);
}

void Betting::raiseTotalClick()
{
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
    const bool toStacks = state.ChipViewMode == ChipStacksDrawing::BetView;
    state.ChipViewMode = toStacks ? ChipStacksDrawing::StackView : ChipStacksDrawing::BetView;
    form[ChipViewLabel].text = toStacks ? "Stack" : "Bet";
    ChipStacksDrawing::hideChips(form, ChipStacksDrawing::PotBase);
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
    m_context.link.sendOfflineNotice();
    state.SitOutMode = 0;
    setShown(controls::SitOutBadge, false);
    setShown(controls::SitOutCount, false);
    if (m_context.steps) m_context.steps->showdown.stopForLeave();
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
