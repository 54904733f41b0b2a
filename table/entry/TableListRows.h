#pragma once

#include "platform/HttpConnection.h"
#include "table/tick/TableContext.h"

namespace vantor {

// The twelve rows of the table monitor. A click on row i (1 to 12) gives even rows a white and
// odd rows a light grey (E0E0E0) background, row i the selection colour (C0C0FF) and hides the
// seated-players panel. A double-click lists the seated players of that row (asked on the lobby
// connection) in the seated-players panel, with the row number in its heading, and shows it; an
// empty reply leaves the panel as it was.
class TableListRows
{
public:
    static constexpr std::uint32_t White = 0xFFFFFF;
    static constexpr std::uint32_t Grey = 0xE0E0E0;
    static constexpr std::uint32_t Selected = 0xC0C0FF;

    TableListRows(TableContext& context, HttpConnection& lobbyConnection)
        : m_context(context), m_lobbyConnection(lobbyConnection)
    {}

    void select(int row);
    void listSeatedPlayers(int row);

private:
    TableContext& m_context;
    HttpConnection& m_lobbyConnection;
};

} // namespace vantor
