// The values players push on the fourteen channels, in any order and at any time: a table of
// four players takes them, moves on and writes every player's record, and never makes or loses
// a chip.

#include "FuzzCheck.h"

#include "server/holdem/HoldemTable.h"
#include "server/holdem/TalkLine.h"

#include "protocol/RecordFields.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace vantor::server;

// The first bytes pick the game kind, the limit, the deck seed and four stacks; the rest is a run
// of steps, each a player, an operation and a value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    GameSettings settings;
    settings.kind = input.ConsumeBool() ? GameKind::Cash : GameKind::Practice;
    settings.limit = input.ConsumeBool() ? BettingLimit::FixedLimit : BettingLimit::NoLimit;
    settings.smallBet = 2;
    settings.bigBet = 4;
    TableTiming timing;
    // The deck is seeded from the input, so a crashing input replays the same cards.
    HoldemTable table(settings, std::make_unique<SeededDeckRandom>(input.ConsumeIntegral<std::uint32_t>()),
                      timing);
    const std::vector<std::string> players = {"P00001", "P00002", "P00003", "P00004"};
    std::int64_t total = 0;
    for (const auto& player : players) {
        const std::int64_t chips = input.ConsumeIntegralInRange<std::int64_t>(1, 5000);
        // Only chips of a player the table actually seated (seat above 0) count toward the total.
        if (table.seat(player, player, chips) > 0) total += chips;
    }
    TimePoint now{};
    std::int64_t returned = 0;
    std::vector<std::string> fields(vantor::field::Capacity);
    while (input.remaining_bytes() > 0) {
        const std::string& player = players[input.ConsumeIntegralInRange<std::size_t>(0, players.size() - 1)];
        // Operations 0 to 14 go to push as the channel number; 15 leaves, 16 moves the clock, 17
        // records a pull.
        const int operation = input.ConsumeIntegralInRange<int>(0, 17);
        const std::string value = input.ConsumeRandomLengthString(300);
        if (operation == 15) {
            table.leave(player);
        } else if (operation == 16) {
            // The clock only moves forward, by 0 to 60000 ms per step.
            now += std::chrono::milliseconds(input.ConsumeIntegralInRange<int>(0, 60000));
            table.advance(now);
        } else if (operation == 17) {
            table.notePull(player, now);
        } else {
            table.push(player, operation, value, now);
        }
        // Chips leave the table only through events marked as leaving it.
        for (const auto& event : table.takeEvents())
            if (event.leavesTable()) returned += event.chips;
        // Chips are kept: for example, seating 100 and 200 gives a total of 300, and after one
        // player leaves with 120, the table must hold 180.
        FUZZ_CHECK(table.chipsOnTable() + returned == total);
        table.fillRecord(player, fields);
        // No field the table writes may contain '|', CR or LF.
        for (const auto& text : fields)
            FUZZ_CHECK(text.find_first_of("|\r\n") == std::string::npos);
        const std::string line = deliveredTalkLine(player, value);
        // A talk line is either dropped (empty) or starts with the sender's name followed by " :
        // ".
        FUZZ_CHECK(line.empty() || line.rfind(player + " : ", 0) == 0);
    }
    return 0;
}
