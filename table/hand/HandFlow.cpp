/*
 * Runs a hand on the table window. Each hand command step acknowledges its command first and then
 * redraws. The turn flag hands the turn to betting. Clicks, key presses and entry changes are
 * routed by control name to the betting, clock, time bank, sit-out and peek parts. The bet clock's
 * time-out calls Betting::takeAction, and its watch asks the room through watchTurn. The handlers
 * catch std::exception, so a failing step still reports the control as handled.
 */
#include "table/hand/HandFlow.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/ActionKeys.h"
#include "table/betting/BettingControls.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/showdown/ShowdownControls.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableSteps.h"
#include "table/tick/TableTick.h"

#include <exception>

namespace vantor {

using namespace handctl;

// Members are built in declaration order, so m_betting is built after m_clock. The lambda only
// captures this and reaches m_betting when the clock fires.
HandFlow::HandFlow(TableContext& context)
    : m_context(context), m_deal(context),
      m_clock(context, [this](bool check) { m_betting.takeAction(check); }), m_timeBank(context),
      m_betting(context, m_clock, m_timeBank, m_deal), m_sitOut(context), m_peek(context), m_watch(context)
{
    m_clock.setWatch([this] { return watchTurn(); });
}

bool HandFlow::watchTurn()
{
    // No answer keeps the turn going. An answer that the room no longer waits drops the turn
    // without sending an action. Otherwise the clock takes the room's remaining seconds.
    const auto answer = m_watch.ask();
    if (!answer) return true;
    if (!answer->waiting) {
        m_betting.dropTurn();
        return false;
    }
    m_clock.roomSays(answer->secondsLeft);
    return true;
}

void HandFlow::acknowledge()
{
    // Every hand command step calls this first: it writes handCommand::None to the command field
    // and pushes its channel.
    m_context.record.set(field::HandCommand, std::to_string(handCommand::None));
    m_context.link.DataPush(channel::HandCommand);
}

void HandFlow::hideBadgeUnlessSittingOut()
{
    if (m_context.state.SitOutMode == 0) setShown(m_context.form, controls::SitOutBadge, false);
}

void HandFlow::turnFlag()
{
    TableRecord& record = m_context.record;
    // Any other value, including an already acknowledged one, leaves the turn alone. The flag is
    // reset before BetTheBlind, so the next tick does not set the turn up twice.
    if (record[field::TurnFlag] != turnFlag::ToAct) return;
    record.set(field::TurnFlag, std::string(turnFlag::Idle));
    m_context.link.DataPush(channel::TurnFlag);
    m_context.form[controls::DealerStatus].visible = false;
    m_betting.BetTheBlind();
}

void HandFlow::newHand()
{
    WindowModel& form = m_context.form;
    TableState& state = m_context.state;
    TableRecord& record = m_context.record;
    TableSteps* steps = m_context.steps;
    // A dealt-seat text of one character means only this player was dealt. The table monitor then
    // stays up and the quit button is offered.
    const bool alone = record[field::DealtSeats].size() == 1;

    if (steps) steps->showdown.resetForNewHand();
    form[controls::TableMonitor].visible = alone;
    if (!alone) form[controls::SeatedPanel].visible = false;
    m_betting.clearPreSelections();
    form[controls::ProgressImage].visible = false;
    form[controls::DealerStatus].picture = showdown::dealerStatusPicture(form, 1);
    form[controls::DealerStatus].visible = true;
    m_context.timers.ShowdownTimer.setEnabled(false);
    acknowledge();
    if (!form.visible) {
        form.visible = true;
        m_context.lobby.hideLobby();
    }
    if (alone) form[at(ActionButtons, QuitTable)].visible = true;
    state.HandDealt = 0;
    // When no deal was seen since the last one, the tick's DataTableUD runs with the chip refresh
    // field set to redraw. MotionHold and HandDealt are 1 for that call, then both go back to 0.
    if (state.DealSeen == 0) {
        state.HandDealt = 1;
        state.MotionHold = 1;
        record.set(field::ChipRefresh, std::to_string(chipRefresh::Redraw));
        if (m_context.tick) m_context.tick->DataTableUD();
        state.MotionHold = 0;
        state.HandDealt = 0;
    }
    m_context.sounds.play("card_shuffle.wma");
    if (steps) steps->indicator.IndicatorHold = 0;
    state.MotionHold = 1;
    if (steps) {
        steps->reset.ClearNoPot();
        steps->seats.AmShowNamesImage();
    }
    hideBadgeUnlessSittingOut();
    form[controls::DealerStatus].visible = false;
    m_context.link.setPeekCount(0);
    m_context.link.DataPush(channel::PeekCounter);
    // Until the next turn the entries show the smallest bet, which the caption names.
    const std::string& minimum = record[field::MinimumBet];
    form[ActionCaption].text = "Bet " + minimum + " Chips";
    form[BetAmount].text = minimum;
    form[RaiseField].text = minimum;
    form[RaiseTotal].text = minimum;
    state.SeatRequestPending = 0;
    if (steps) steps->seats.AmBlindDiskPlace();
    form.touch();
}

void HandFlow::deal()
{
    WindowModel& form = m_context.form;
    TableState& state = m_context.state;
    acknowledge();
    form[controls::DealerStatus].visible = false;
    form[controls::DealerStatus].picture = showdown::dealerStatusPicture(form, 0);
    form[controls::ProgressImage].visible = true;
    // In bet view the pot's chip group is hidden at the deal; in stack view it stays.
    if (state.ChipViewMode == ChipStacksDrawing::BetView)
        ChipStacksDrawing::hideChips(form, ChipStacksDrawing::PotBase);
    hideBadgeUnlessSittingOut();
    m_sitOut.countHand();
    // DealSeen is 0 while the deal steps run and 1 after. A newHand that comes with no deal since
    // then redraws the chips itself.
    state.DealSeen = 0;
    if (m_context.steps) m_context.steps->seats.AmBlindDiskPlace();
    DealTheBlind();
    state.MotionHold = 0;
    state.DealSeen = 1;
    state.HandDealt = 1;
    form.touch();
}

void HandFlow::DealTheBlind()
{
    WindowModel& form = m_context.form;
    form[StatusLine].text = "Dealing New Hand";
    if (m_context.record[field::SponsorRotation] == "2") {
        // A slot of 0 starts at 1. With SponsorSlot 5 the feed uses SponsorMedia[4], and the slot
        // then wraps from 6 to 1.
        if (SponsorSlot == 0) SponsorSlot = 1;
        FeedAddress = m_context.values.SponsorMedia[static_cast<std::size_t>(SponsorSlot - 1)];
        // While live video plays, the slot and caption stay, so the same sponsor address is taken
        // again at the next deal.
        if (m_context.state.LiveVideoFlag == 0) {
            ++SponsorSlot;
            if (SponsorSlot == 6) SponsorSlot = 1;
            FeedCaption = "Message from our Sponsor";
        }
    }
    m_deal.start();
    form.touch();
}

void HandFlow::showBoard(int cards, int markers)
{
    acknowledge();
    WindowModel& form = m_context.form;
    // Cards and markers are only shown, never hidden here, so the flop's three cards stay when the
    // turn shows four.
    for (int i = 0; i < cards; ++i)
        setShown(form, controls::at(controls::BoardCards, i), true);
    for (int i = 0; i < markers; ++i)
        setShown(form, at(StreetMarkers, i), true);
    form.touch();
}

void HandFlow::flopShown()
{
    showBoard(3, 1);
}

void HandFlow::turnShown()
{
    showBoard(4, 2);
}

void HandFlow::riverShown()
{
    showBoard(5, 3);
}

void HandFlow::clearTable()
{
    acknowledge();
    if (m_context.steps) m_context.steps->reset.ClearTheTable();
    hideBadgeUnlessSittingOut();
}

void HandFlow::dealAnimationTick()
{
    m_deal.tick();
}

void HandFlow::betClockTick()
{
    m_clock.tick();
}

bool HandFlow::click(const std::string& control)
{
    try {
        // byButton is indexed by i - Fold, so the button constants Fold to AllIn must stay
        // consecutive and in this order.
        const Betting::Action byButton[] = {Betting::Action::Fold, Betting::Action::Check,
                                            Betting::Action::BetRaise, Betting::Action::Call,
                                            Betting::Action::AllIn};
        for (int i = Fold; i <= AllIn; ++i)
            if (control == at(ActionButtons, i)) {
                m_betting.act(byButton[i - Fold]);
                return true;
            }
        if (control == at(ActionButtons, QuitTable))
            m_betting.quitTable();
        else if (control == RaiseTotal)
            m_betting.raiseTotalClick();
        else if (control == CallLabel)
            m_betting.callLabelClick();
        else if (control == TimeBankButton)
            m_timeBank.click(m_clock);
        else if (control == SitOutButton) {
            m_sitOut.buttonClick();
            // Sitting out during the own turn answers it at once, as every later turn will be.
            if (m_context.state.SitOutMode == 1 && m_clock.running())
                m_betting.takeAction(m_context.values.ToCall == "0");
        } else if (control == controls::SitOutBadge || control == controls::SitOutCount)
            m_sitOut.badgeClick();
        else if (control == PreFoldBox)
            m_betting.preFoldClick();
        else if (control == PreCheckBox)
            m_betting.preCheckClick();
        else if (control == Presets)
            m_betting.presetPicked(m_context.form[Presets].text);
        else if (control == ChipViewImage)
            m_betting.chipViewToggle();
        else
            return false;
    } catch (const std::exception&) {
        // A failing step is skipped, as every handler of the window does.
    }
    // Reaching here, even after a caught exception, reports the control as handled.
    return true;
}

namespace {

// The display position of a seat card image ("Image1(4)" or "Image6(4)" gives 4), or -1.
int cardImagePosition(const std::string& control)
{
    // First and second card images share a display position, so either card of a seat gives the
    // same peek position.
    for (int p = 0; p < 9; ++p)
        if (control == controls::at(controls::FirstCards, p) ||
            control == controls::at(controls::SecondCards, p))
            return p;
    return -1;
}

} // namespace

bool HandFlow::mousePress(const std::string& control)
{
    if (control == at(FaceUpCards, 0) || control == at(FaceUpCards, 1)) {
        m_peek.faceUpPressed();
        return true;
    }
    const int position = cardImagePosition(control);
    if (position < 0) return false;
    m_peek.ownCardPressed(position);
    return true;
}

bool HandFlow::mouseRelease(const std::string& control)
{
    const int position = cardImagePosition(control);
    if (position < 0) return false;
    try {
        m_peek.ownCardReleased(position);
    } catch (const std::exception&) {
        // A failing push is skipped, as every handler of the window does.
    }
    return true;
}

bool HandFlow::actionKey(int key)
{
    const WindowModel& form = m_context.form;
    // The key's buttons are tried in order. The first that exists, is visible and is enabled is
    // clicked, and its result is returned, so later buttons are not tried.
    for (const int button : actionkeys::buttonsOf(key)) {
        const std::string name = at(ActionButtons, button);
        if (form.has(name) && form[name].visible && form[name].enabled) return click(name);
    }
    return false;
}

bool HandFlow::changed(const std::string& control)
{
    try {
        WindowModel& form = m_context.form;
        // Presets is handled here as in click, so picking from the list works whether the window
        // reports a click or a change.
        if (control == RaiseField)
            m_betting.raiseFieldChanged();
        else if (control == BetAmount)
            m_betting.betAmountChanged();
        else if (control == AmountSlider)
            m_betting.sliderMoved(form[AmountSlider].value);
        else if (control == Presets)
            m_betting.presetPicked(form[Presets].text);
        else
            return false;
    } catch (const std::exception&) {
        // A failing step is skipped, as every handler of the window does.
    }
    return true;
}

} // namespace vantor
