// Game descriptions, as the admin sets them and the overview sends them: the stakes the room
// reads, the settings the engine reads, and the engine made of them.

#include "FuzzCheck.h"

#include "server/holdem/EngineGameFactory.h"
#include "server/holdem/GameSettings.h"
#include "server/holdem/TableStakes.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto stakes = vantor::server::readTableStakes(text);
    if (stakes) {
        FUZZ_CHECK(stakes->minBuyIn > 0 && stakes->minBuyIn <= stakes->maxBuyIn);
        FUZZ_CHECK(text.size() <= 120);
    }
    if (const auto settings = vantor::server::parseGameDescription(text)) {
        FUZZ_CHECK(settings->minBuyIn > 0 && settings->minBuyIn <= settings->maxBuyIn);
        FUZZ_CHECK(settings->minimumBet() >= 1);
        // What the room writes back reads back as the same game; only an empty style text comes
        // back as "ante", the style it stands for.
        auto again = vantor::server::parseGameDescription(vantor::server::formatGameDescription(*settings));
        FUZZ_CHECK(again);
        if (settings->styleText.empty()) {
            FUZZ_CHECK(again->styleText == "ante");
            again->styleText.clear();
        }
        FUZZ_CHECK(*again == *settings);
    }
    static const auto factory = vantor::server::engineGameFactory();
    if (auto game = factory(text)) {
        FUZZ_CHECK(game->chipsOnTable() == 0);
        FUZZ_CHECK(game->seatedNames().empty());
    }
    return 0;
}
