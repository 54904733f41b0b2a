/*
 * Makes the room's table game factory: a description that parses becomes an engine game with its
 * own SodiumDeckRandom and the captured clocks, otherwise null.
 */
#include "server/TableGames.h"

#include "server/EngineTableGame.h"

namespace vantor::server {

TableGameFactory tableGameFactory(TableTiming timing)
{
    return [timing](const std::string& description) -> std::unique_ptr<TableGame> {
        auto settings = parseGameDescription(description);
        if (!settings) return nullptr;
        return std::make_unique<EngineTableGame>(std::move(*settings), std::make_unique<SodiumDeckRandom>(),
                                                 timing);
    };
}

} // namespace vantor::server
