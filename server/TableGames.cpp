#include "server/TableGames.h"

#include "server/FieldEchoGame.h"

namespace vantor {

TableGameFactory tableGameFactory()
{
    return [](const std::string&) -> std::unique_ptr<TableGame> { return std::make_unique<FieldEchoGame>(); };
}

} // namespace vantor
