/*
 * Drives the table from Timer3. `onTimer` counts the timer events and, once `PullInterval` is
 * reached, runs `workingTick` with the timer switched off. `workingTick` pulls, copies the record
 * into the working values, and then runs the display steps and the hand dispatch in a fixed order.
 * Each step is wrapped in `guarded`, so one step that throws does not keep the later ones from
 * running.
 */
#include "table/tick/TableTick.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"

#include <exception>

namespace vantor {

void TableTick::guarded(const std::function<void()>& step)
{
    // Only exceptions derived from `std::exception` are caught here.
    try {
        step();
    } catch (const std::exception&) {
        // A failing step is skipped; the tick goes on with the next one.
    }
}

void TableTick::onTimer()
{
    TableState& state = m_context.state;
    if (state.TableActive != 1) return;
    // Until the first deal has been seen, every event clears `HandDealt` and holds motion again.
    if (state.DealSeen == 0) {
        state.HandDealt = 0;
        state.MotionHold = 1;
    }
    ++state.TickCount;
    // With `PullInterval` 5, the fifth event runs the working tick. With 0 or a negative value, 1
    // < 0 is false, so every event runs one.
    if (state.TickCount < state.PullInterval) return;

    Timer& timer = m_context.timers.Timer3;
    // With the timer off, no event can start a second working tick while this one runs.
    timer.setEnabled(false);
    guarded([&] { workingTick(); });
    timer.setEnabled(true);
}

void TableTick::reconnected()
{
    TableState& state = m_context.state;
    if (state.SeatedFlag != 1 || m_context.record.ownSeat() != 0) return;
    m_steps.hand.betting().quitTable();
    m_context.lobby.tellPlayer(LostSeatMessage, LostSeatTitle);
}

void TableTick::workingTick()
{
    TableState& state = m_context.state;
    TableRecord& record = m_context.record;
    WindowModel& form = m_context.form;

    guarded([&] {
        form[controls::LimitWarningMinimum].visible = false;
        form[controls::LimitWarningMaximum].visible = false;
        form.touch();
    });
    // The count restarts here, so the next working tick is `PullInterval` events after this one.
    state.TickCount = 0;

    guarded([&] { m_context.link.retryOfflineNotice(); });
    guarded([&] {
        // The room overview is asked for while the lobby or the table monitor is on screen.
        const bool overview = m_context.lobby.lobbyVisible() || form[controls::TableMonitor].visible;
        m_context.link.AmPullData(overview);
    });
    guarded([&] {
        if (m_context.link.takeReconnected()) reconnected();
    });
    // The values must be copied before `handDispatch`, which switches on the `HandCommand` copied
    // here.
    guarded([&] { m_steps.transfer.AmMajorTransfer(); });
    guarded([&] { m_steps.hand.sitOut().matchRoom(); });
    // `DataTableUD` is not guarded as a whole, but each of its own steps is.
    DataTableUD();
    // This runs unguarded, straight after the pull. A field that reads as 0 makes every following
    // event a working tick.
    state.PullInterval = static_cast<int>(record.number(field::PullInterval));
    guarded([&] {
        // Comparing with "1" first pushes the acknowledgement only while the record does not
        // already hold it.
        if (state.SeatedFlag == 1 && record[field::SeatedAck] != "1") {
            record.set(field::SeatedAck, "1");
            m_context.link.DataPush(channel::SeatedAck);
        }
    });
    guarded([&] { m_steps.boards.AmPlasmaUpdate(); });
    guarded([&] {
        if (form[controls::TableMonitor].visible) m_steps.boards.AMPstatusUpdate();
    });
    guarded([&] { m_steps.pot.AmPotBetsCards(); });
    guarded([&] { m_steps.indicator.AmActiveLight(); });
    guarded([&] { m_steps.cards.AmUpdateCardVis(); });
    guarded([&] { m_steps.boards.AmAnteBlindsData(); });
    guarded([&] {
        if (m_context.lobby.lobbyVisible() && !m_context.lobby.tableListPanelVisible())
            m_context.lobby.showTableListPanel();
    });
    handDispatch();
    guarded([&] {
        // `FaceCounter` is only read and reset here. At 30 seconds, 30 > 29 redraws the faces and
        // starts the count again.
        if (state.FaceCounter > 29) {
            state.FaceCounter = 0;
            m_steps.seats.AmPokerFaces();
        }
    });
}

void TableTick::DataTableUD()
{
    guarded([&] { m_steps.talk.AmMessageBlockMT(); });
    guarded([&] { m_steps.motion.AmTableVisualMov(); });
    guarded([&] { m_steps.peeks.AmPeekReport(); });
    guarded([&] { m_steps.chips.AmChipViewUpdate(); });
    guarded([&] { m_steps.indicator.AmLastBetUserMoney(); });
    guarded([&] { m_steps.changeLogout.AmTableChangeLogout(); });
}

void TableTick::handDispatch()
{
    // The turn flag is handled before the hand command, in its own guard, so a failure in one does
    // not stop the other.
    guarded([&] { m_steps.hand.turnFlag(); });
    guarded([&] {
        // The command is the one copied at this tick's pull. A value that matches no case changes
        // nothing.
        switch (m_context.values.HandCommand) {
        case handCommand::NewHand:
            m_steps.hand.newHand();
            break;
        case handCommand::Showdown:
            m_steps.showdown.showdownStart();
            break;
        case handCommand::Deal:
            m_steps.hand.deal();
            break;
        case handCommand::FlopShown:
            m_steps.hand.flopShown();
            break;
        case handCommand::TurnShown:
            m_steps.hand.turnShown();
            break;
        case handCommand::RiverShown:
            m_steps.hand.riverShown();
            break;
        case handCommand::Clear:
            m_steps.hand.clearTable();
            break;
        default:
            break;
        }
    });
}

} // namespace vantor
