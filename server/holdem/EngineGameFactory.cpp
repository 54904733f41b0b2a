/*
 * Builds a factory lambda that parses each description and returns a new engine table with its own
 * libsodium source, or null when parsing fails.
 */
#include "server/holdem/EngineGameFactory.h"

#include "server/holdem/EngineTableGame.h"
#include "server/holdem/GameSettings.h"

namespace vantor::server {

TableGameFactory engineGameFactory(TableTiming timing)
{
    return [timing](const std::string& description) -> std::unique_ptr<TableGame> {
        auto settings = parseGameDescription(description);
        if (!settings) return nullptr;
        return std::make_unique<EngineTableGame>(std::move(*settings), std::make_unique<SodiumDeckRandom>(),
                                                 timing);
    };
}

} // namespace vantor::server
