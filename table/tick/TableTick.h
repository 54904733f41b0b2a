#pragma once

#include "table/tick/TableContext.h"
#include "table/tick/TableSteps.h"

#include <functional>

namespace vantor {

// The table tick (`Timer3`, every second). It does nothing at all unless `TableActive` is 1.
// Before the first deal since loading it keeps table motion idle. It counts timer events and,
// every `PullInterval` events, turns itself off and runs one working tick: hide the two bet
// warnings, send an offline notice the room has not confirmed yet, pull (with the room overview
// while the lobby or the table monitor is shown), copy the working values, tell the room the
// sit-out mode again when it says otherwise, deliver table talk, table motion, peek report, chip stacks, last
// bets, the server's re-send and logout commands, take the next pull interval from field 185 (0 or not a
// number: every event), acknowledge the seating once in field 186 on channel 7, the boards, pot,
// action light, board cards, ante and blinds, show the lobby's table list if it is hidden, the
// hand dispatch (turn flag first, then the hand command), the faces every thirty seconds, and
// turns itself on again. A step that fails is skipped and the tick goes on with the next.
class TableTick
{
public:
    TableTick(TableContext& context, TableSteps& steps) : m_context(context), m_steps(steps) {}

    static constexpr const char* LostSeatMessage =
        "The connection to the room was lost and the room no longer holds your seat. Take a seat again "
        "from the lobby.";
    static constexpr const char* LostSeatTitle = "Connection restored";

    // The timer event.
    void onTimer();
    // The display steps of a working tick without a pull (`DataTableUD`): talk, motion, peeks,
    // chip stacks, last bets, re-send and logout.
    void DataTableUD();
    // The hand dispatch: the turn flag, then the branch of the hand command copied at the pull.
    void handDispatch();

private:
    void workingTick();
    // After the room came back: a player the room no longer seats is told so and goes back to
    // the lobby; otherwise the steps of this tick redraw the table from the record.
    void reconnected();
    void guarded(const std::function<void()>& step);

    TableContext& m_context;
    TableSteps& m_steps;
};

} // namespace vantor
