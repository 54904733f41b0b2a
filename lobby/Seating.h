#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "view/window/TableWindow.h"

#include <string>

namespace vantor {

// Taking a seat at the table of a lobby row (1 to 12). Row r is table position (r - 1) mod 3 of
// the room (r - 1) div 3 rooms after LobbyHost.
//
// A cash table ("C") refuses a balance (field 70) below its minimum buy-in with a message; a
// balance above its maximum buys in for the maximum (the room takes no more, the rest stays in the
// balance); a practice table takes any balance. The multi-room check then refuses a player
// already seated in the room ("Login Violation Select Again"); an empty reply stops silently.
// Otherwise the table window is prepared (Quit Table shown, countdown, winners and talk marker
// hidden, showdown timer off), `KeyHost` and field 191 become the row's room (an offline notice
// still waiting for that room is dropped), the table position is written into field 64 and
// pushed on channel 3 to that room, the new room's record is pulled, the seat request is kept for
// one re-send and the dealer status picture is shown. The window then takes the seat as
// TableEntry says (sit-out off and its count at 0, the names, stacks and markers of the new
// table). When the table window is not shown yet the player enters it: at-table and seated flags
// 1, the all-in sound, progress board hidden, the window cleared of the last table, the table
// monitor and progress image shown.
class Seating
{
public:
    enum class Result
    {
        NoRow,         // no row selected; nothing done
        BelowMinimum,  // message shown; nothing changed
        NoReply,       // the multi-room check gave no reply; nothing changed
        AlreadySeated, // message shown; the take-seat button is to be disabled
        Switched,      // the table window was already shown: it now follows the new table
        Entered,       // the table window is to be shown and the lobby hidden
    };

    Seating(HttpConnection& lobbyConnection, MessageBoxes& messages)
        : m_lobby(lobbyConnection), m_messages(messages)
    {}

    Result takeSeat(TableWindow& table, int selectedRow);

    // The overview row (1 to 12) of the seat the room still holds for this player, as the last
    // pull of the lobby's room tells it (a program that ended without leaving, a crash), or 0.
    // Taking a seat at that row gives the player his seat, stack and hand back.
    static int heldSeatRow(TableWindow& table);

    // "C" or "P": the kind of the table of the last take-seat press that passed the row check.
    char gameKind() const { return m_gameKind; }
    int SeatedRow() const { return m_seatedRow; }

private:
    void prepareTable(TableWindow& table);
    void enterTable(TableWindow& table);

    HttpConnection& m_lobby;
    MessageBoxes& m_messages;
    char m_gameKind = 'P';
    int m_seatedRow = 0;
};

} // namespace vantor
