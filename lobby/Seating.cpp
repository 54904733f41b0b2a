/*
 * Seats the player at a lobby row. takeSeat checks the buy-in, unless heldSeatRow says the room
 * still holds that seat, and then the multi-room reply. It updates the link, record and state for
 * the row's room, then either moves a table window that is already shown to the new table or
 * enters the table through enterTable. m_gameKind and m_seatedRow keep the last seating for later
 * reads.
 */
#include "lobby/Seating.h"

#include "lobby/LobbyRules.h"
#include "platform/Text.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/entry/TableEntry.h"
#include "table/link/RoomHost.h"
#include "table/link/SeatedPlayers.h"
#include "table/showdown/ShowdownControls.h"

namespace vantor {

namespace {

// The table window's parts arrive from several hands; a control that is not there is skipped.
void setVisible(WindowModel& form, const std::string& name, bool visible)
{
    if (form.has(name)) form[name].visible = visible;
}

} // namespace

int Seating::heldSeatRow(TableWindow& table)
{
    const TableRecord& record = table.record();
    // A table window already shown, or a record with no own seat, means no seat is held.
    if (table.form().visible || record.ownSeat() == 0) return 0;
    const int position = static_cast<int>(record.number(field::TablePosition));
    if (position < 0 || position > 2) return 0;
    const LoginValues& login = table.link().login();
    const std::string keyCode = roomhost::code(login.KeyHost);
    const std::string lobbyCode = roomhost::code(login.LobbyHost);
    const auto digits = [](const std::string& code) {
        return !code.empty() && code.find_first_not_of("0123456789") == std::string::npos;
    };
    // Both room codes must be all digits. Example: key code 12347 and lobby code 12345 give offset
    // 2; with position 1 the row is 2*3+1+1 = 8.
    if (!digits(keyCode) || !digits(lobbyCode)) return 0;
    const long long offset = leadingInt(keyCode) - leadingInt(lobbyCode);
    // Only the lobby's room and the three rooms after it map to rows, so an offset outside 0 to 3
    // gives no row.
    if (offset < 0 || offset > 3) return 0;
    return static_cast<int>(offset) * 3 + position + 1;
}

Seating::Result Seating::takeSeat(TableWindow& table, int selectedRow)
{
    if (selectedRow < 1 || selectedRow > 12) return Result::NoRow;
    const TableListInfo& tables = table.boards().tables();
    // Any kind other than 'C' is treated as practice.
    m_gameKind = tables.TableKind[selectedRow] == 'C' ? 'C' : 'P';
    const std::int64_t minimum = tables.TableMinBuyIn[selectedRow];
    const std::int64_t maximum = tables.TableMaxBuyIn[selectedRow];
    // Going back to a seat the room still holds needs no new buy-in.
    const bool rejoin = heldSeatRow(table) == selectedRow;
    const auto buyIn =
        rejoin ? lobbyrules::BuyIn::Accepted
               : lobbyrules::checkBuyIn(m_gameKind, minimum, maximum, table.record()[field::Balance]);
    // Only BelowMinimum stops here; other buy-in results go on to the multi-room check.
    if (buyIn == lobbyrules::BuyIn::BelowMinimum) {
        m_messages.message(lobbyrules::buyInMessage(buyIn, minimum), lobbyrules::buyInTitle(buyIn));
        return Result::BelowMinimum;
    }

    const std::string reply = multiRoomCheck(m_lobby, table.link().login());
    if (reply.empty()) return Result::NoReply;
    // A reply that seats the player at this same row passes, so the player can go back to that
    // seat.
    if (lobbyrules::alreadyPlaying(reply) && lobbyrules::seatedRow(reply) != selectedRow) {
        m_messages.message("Your already seated at a table in this room, select another room.",
                           "Login Violation Select Again");
        return Result::AlreadySeated;
    }

    m_seatedRow = selectedRow;
    table.state().GameKind = std::string(1, m_gameKind);
    table.seats().SelectedRow = selectedRow; // the markers follow this row's game style
    prepareTable(table);

    LoginValues& login = table.link().login();
    // Row 8 gives (8-1)/3 = 2 rooms after LobbyHost and table position (8-1)%3 = 1.
    login.KeyHost = roomhost::following(login.LobbyHost, (m_seatedRow - 1) / 3);
    table.link().dropOfflineNotice(login.KeyHost);
    table.record().set(field::TableHost, login.KeyHost);
    const std::string choice = std::to_string((m_seatedRow - 1) % 3);
    table.record().set(field::TablePosition, choice);
    // The new position is pushed to the row's room before that room's record is pulled.
    table.link().DataPush(channel::TablePosition);
    table.link().AmPullData(true);

    table.state().SeatRequest = choice;
    // The pending flag with SeatRequest keeps the position for one re-send.
    table.state().SeatRequestPending = 1;
    setVisible(table.form(), controls::DealerStatus, true);

    // A shown window takes the seat without entering, so enterTable's flags, sound and window
    // showing are skipped.
    if (table.form().visible) {
        TableEntry(table.context()).takeSeat(false);
        return Result::Switched;
    }
    enterTable(table);
    return Result::Entered;
}

void Seating::prepareTable(TableWindow& table)
{
    WindowModel& form = table.form();
    setVisible(form, WindowModel::indexed(handctl::ActionButtons, handctl::QuitTable), true);
    setVisible(form, controls::CountdownPanel, false);
    setVisible(form, controls::WinnersPanel, false);
    setVisible(form, handctl::WinnersText, false);
    setVisible(form, controls::TalkMarker, false);
    table.timers().ShowdownTimer.setEnabled(false);
}

void Seating::enterTable(TableWindow& table)
{
    WindowModel& form = table.form();
    table.state().AtTable = 1;
    table.state().SeatedFlag = 1;
    // The at-table and seated flags are set before TableEntry takes the seat, and the window is
    // shown last.
    table.context().sounds.play("all_in.wma");
    setVisible(form, showdown::ProgressBoard, false);
    TableEntry(table.context()).takeSeat(true);
    setVisible(form, controls::TableMonitor, true);
    setVisible(form, controls::ProgressImage, true);
    form.visible = true;
    form.touch();
}

} // namespace vantor
