#include "lobby/Seating.h"

#include "lobby/LobbyRules.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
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

Seating::Result Seating::takeSeat(TableWindow& table, int selectedRow)
{
    if (selectedRow < 1 || selectedRow > 12) return Result::NoRow;
    const TableListInfo& tables = table.boards().tables();
    m_gameKind = tables.TableKind[selectedRow] == 'C' ? 'C' : 'P';
    const std::int64_t minimum = tables.TableMinBuyIn[selectedRow];
    const std::int64_t maximum = tables.TableMaxBuyIn[selectedRow];
    const auto buyIn = lobbyrules::checkBuyIn(m_gameKind, minimum, maximum, table.record()[field::Balance]);
    if (buyIn != lobbyrules::BuyIn::Accepted) {
        m_messages.message(lobbyrules::buyInMessage(buyIn, minimum, maximum), lobbyrules::buyInTitle(buyIn));
        return buyIn == lobbyrules::BuyIn::BelowMinimum ? Result::BelowMinimum : Result::AboveMaximum;
    }

    const std::string reply = multiRoomCheck(m_lobby, table.link().login());
    if (reply.empty()) return Result::NoReply;
    if (lobbyrules::alreadyPlaying(reply)) {
        m_messages.message("Your already seated at a table in this room, select another room.",
                           "Login Violation Select Again");
        return Result::AlreadySeated;
    }

    m_seatedRow = selectedRow;
    table.state().GameKind = std::string(1, m_gameKind);
    table.seats().SelectedRow = selectedRow; // the markers follow this row's game style
    prepareTable(table);

    LoginValues& login = table.link().login();
    login.KeyHost = roomhost::following(login.LobbyHost, (m_seatedRow - 1) / 3);
    table.record().set(field::TableHost, login.KeyHost);
    const std::string choice = std::to_string((m_seatedRow - 1) % 3);
    table.record().set(field::TablePosition, choice);
    table.link().DataPush(channel::TablePosition);
    table.link().AmPullData(false);

    table.state().SeatRequest = choice;
    table.state().SeatRequestPending = 1;
    setVisible(table.form(), controls::DealerStatus, true);

    if (table.form().visible) {
        table.form().touch();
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
    table.context().sounds.play("all_in.wma");
    setVisible(form, showdown::ProgressBoard, false);
    table.steps().reset.ClearTheTable();
    setVisible(form, controls::TableMonitor, true);
    setVisible(form, controls::ProgressImage, true);
    form.visible = true;
    form.touch();
}

} // namespace vantor
