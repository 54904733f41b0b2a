#pragma once

#include "table/tick/TableContext.h"

#include <optional>
#include <string_view>

namespace vantor {

// What the room says of the player's turn while the bet clock runs. The table tick is off during
// the turn (the record and its copies stay as the turn began), so the watch pulls a record of its
// own, kept apart from the table record. The room still waits for this seat while its seat to act
// (field 189) names the own seat; field 63 gives the whole seconds the room leaves before it acts
// for him. A failed pull says nothing, so a moment without the room never ends a turn.
class TurnWatch
{
public:
    struct Answer
    {
        bool waiting = true;
        std::optional<int> secondsLeft;
    };

    explicit TurnWatch(TableContext& context) : m_context(context) {}

    // Asks the room; nothing when it did not answer.
    std::optional<Answer> ask();

    // What a record says of the turn of the player in ownSeat (1 to 9).
    static Answer read(const TableRecord& record, int ownSeat);
    // Field 63 as the seconds the room leaves: plain digits (at most four), else nothing (a room
    // that does not say).
    static std::optional<int> secondsLeft(std::string_view text);

private:
    TableContext& m_context;
};

} // namespace vantor
