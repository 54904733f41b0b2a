/*
 * Moves the settings and the random source into the HoldemTable member.
 */
#include "server/holdem/EngineTableGame.h"

namespace vantor::server {

EngineTableGame::EngineTableGame(GameSettings settings, std::unique_ptr<DeckRandom> random,
                                 TableTiming timing)
    : m_table(std::move(settings), std::move(random), timing)
{}

} // namespace vantor::server
