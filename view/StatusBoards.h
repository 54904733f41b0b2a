#pragma once

#include "platform/WindowModel.h"
#include "table/tick/TableContext.h"
#include "view/StatusBoardText.h"

namespace vantor {

// The controls of the ante and blinds board on the table window's information panel: caption i
// and value i (0 to 5) for ante, large blind, small blind, next large blind, next small blind and
// the time until the blinds change. All are created hidden and stay hidden; the board keeps
// their values current.
namespace boardcontrols {
constexpr const char* AnteCaptions = "AnteCaption";
constexpr const char* AnteValues = "AnteValue";
} // namespace boardcontrols

// Creates the ante and blinds board's controls in the table window model.
void addStatusBoardControls(WindowModel& form);

// The lobby board, the table monitor and the ante and blinds board, redrawn from the table record
// on every working tick.
//
// The lobby board hands the player's labels (nickname, "ID :" line, "hh:mm ZNT" clock, "$"
// balance, "Pts " points) and the twelve list rows to the lobby, and fills the per-row tables
// (buy-in limits, kind, style) that the seating reads. A row whose text cannot be built (a column
// too wide) is left empty. The table monitor advances the progress image one frame (1, 2, 3, 1,
// ...), writes the same rows into the monitor (a row that cannot be built keeps its text), sets
// the kind of every row and the minimum buy-in only when the whole buy-in text is one number.
// The ante and blinds board copies fields 150 to 155 unchanged.
class StatusBoards : public BoardSteps
{
public:
    explicit StatusBoards(TableContext& context) : m_context(context) {}

    // The lobby board.
    void AmPlasmaUpdate() override;
    // The table monitor.
    void AMPstatusUpdate() override;
    // The ante and blinds board.
    void AmAnteBlindsData() override;

    const TableListInfo& tables() const { return m_tables; }
    const LobbyBoard& lobbyBoard() const { return m_board; }
    int progressFrame() const { return m_progressFrame; }

protected:
    TableContext& m_context;

private:
    TableListInfo m_tables;
    LobbyBoard m_board;
    int m_progressFrame = 0;
};

} // namespace vantor
