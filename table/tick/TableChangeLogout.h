#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// The server's table-change and logout commands (`AmTableChangeLogout`).
//
// Re-send: when field 158 is "1" and the seating flow's table position may still be re-sent
// (`SeatRequestPending` 1), it is written into field 64 and pushed on channel 3 once; pending
// becomes 2 until the next hand. Sit-out mode ends (its badge and count hidden, the count back to
// 0), and the dealer status picture (with its first picture and the progress image) is shown.
//
// Logout: when field 159 is "1" it is acknowledged ("0" pushed on channel 11) before anything
// else, so the next tick cannot run it again; then a turn still open ends, the offline notice is
// sent, this player counts
// as neither seated nor at the table, no room video counts as playing, the table window is hidden and the
// lobby shown.
class TableChangeLogout
{
public:
    explicit TableChangeLogout(TableContext& context) : m_context(context) {}
    virtual ~TableChangeLogout() = default;
    virtual void AmTableChangeLogout();

private:
    void resendTablePosition();
    void serverLogout();

    TableContext& m_context;
};

} // namespace vantor
