#pragma once

#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "table/tick/TableContext.h"
#include "view/PokerFaces.h"
#include "view/StatusBoardText.h"

#include <string>

namespace vantor {

// The seats: names, stacks and plates at the start of each hand, the players' faces every thirty
// seconds, and the dealer and blind disks. A step object of the table window: the tick and the
// hand flow call these methods by name. The faces are downloaded over the table's pull connection
// into the program folder; a display made without them shows no downloaded faces. The game styles
// of the table list rows come from the status boards' per-row tables; without them every game
// counts as one without blinds.
class SeatDisplay : public SeatSteps
{
public:
    explicit SeatDisplay(TableContext& context, const TableListInfo* tables = nullptr)
        : m_context(context), m_tables(tables), m_faces(nullptr, std::nullopt)
    {}
    SeatDisplay(TableContext& context, const TableListInfo* tables, HttpConnection& faceConnection,
                ProgramFolder programFolder)
        : m_context(context), m_tables(tables), m_faces(&faceConnection, std::move(programFolder))
    {}

    // Adds the name labels, faces and disks and places the stack labels (see SeatDisplayControls.h).
    static void addControls(WindowModel& form);

    // Refresh the player faces.
    void AmPokerFaces() override;
    // The name, stack and plate pass.
    void AmShowNamesImage() override;
    // The dealer and blind disks, at the start of a hand and when the cards are dealt.
    void AmBlindDiskPlace() override;

    // The table list row (1 to 12) of the table the player sat down at, whose game style decides
    // between blinds and ante disks; 0 while none is known (a game without blinds). Set by the
    // seating.
    int SelectedRow = 0;
    // The game style of the selected row ("blinds" marks a blinds game).
    std::string TableStyle() const;

    PokerFaces& faces() { return m_faces; }

protected:
    TableContext& m_context;

private:
    const TableListInfo* m_tables;
    PokerFaces m_faces;
};

} // namespace vantor
