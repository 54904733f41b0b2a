#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// The peek report (`AmPeekReport`): the peek-count label of each display position shows the peek
// count of the seat drawn there (fields 174 to 182, turned around this player's seat). Without
// an own seat number 1 to 9 in field 18 the labels keep what they show.
class PeekReport
{
public:
    explicit PeekReport(TableContext& context) : m_context(context) {}
    virtual ~PeekReport() = default;
    virtual void AmPeekReport();

private:
    TableContext& m_context;
};

} // namespace vantor
