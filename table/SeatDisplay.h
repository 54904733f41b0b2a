#pragma once

#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "table/PokerFaces.h"
#include "table/TableContext.h"

#include <string>

namespace vantor {

// The seats: names, stacks and plates at the start of each hand, the players' faces every thirty
// seconds, and the dealer and blind disks. A step object of the table window: the tick and the
// hand flow call these methods by name. The faces are downloaded over the table's pull connection
// into the program folder; a display made without them shows no downloaded faces.
class SeatDisplay
{
public:
    explicit SeatDisplay(TableContext& context) : m_context(context), m_faces(nullptr, std::nullopt) {}
    SeatDisplay(TableContext& context, HttpConnection& faceConnection, ProgramFolder programFolder)
        : m_context(context), m_faces(&faceConnection, std::move(programFolder))
    {}
    virtual ~SeatDisplay() = default;

    // Adds the name labels, faces and disks and places the stack labels (see SeatDisplayControls.h).
    static void addControls(WindowModel& form);

    // Refresh the player faces.
    virtual void AmPokerFaces();
    // The name, stack and plate pass.
    virtual void AmShowNamesImage();
    // The dealer and blind disks, at the start of a hand and when the cards are dealt.
    virtual void AmBlindDiskPlace();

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
    PokerFaces m_faces;
};

} // namespace vantor
