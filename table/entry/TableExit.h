#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// Leaving the table window for the lobby, and the window's close rule.
//
// Every way of leaving ends a turn still open (nothing is sent for it), sends the offline notice
// (sent again by the tick until the room confirms it), ends sit-out mode (hiding its badge and count),
// hides the table window, moves the lobby to where the table window stood, clears the at-table
// and seated flags, plays "install_complete.wma" and shows the lobby. `TableActive` stays 1, so
// the tick keeps the lobby's table list current. The menu item "&Quit Game" also hides the table
// monitor and the seated-players panel; the countdown panel and the countdown label (only while
// the countdown panel is shown) also stop the showdown at once.
class TableExit
{
public:
    explicit TableExit(TableContext& context) : m_context(context) {}

    void quitGame();
    void leaveByCountdownPanel();
    void leaveByCountdownLabel();
    // A close request is granted only once the program is ending (exit mode 2).
    bool closeAllowed() const { return m_context.state.ExitMode == 2; }

private:
    void leaveTable();
    void stopShowdown();

    TableContext& m_context;
};

} // namespace vantor
