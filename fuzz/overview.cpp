// The room overview: the eight replies of the four rooms (players, then games) stored from
// fields 261 and 273 on, and every row of the table list read from them.

#include "FuzzCheck.h"

#include "protocol/RecordFields.h"
#include "table/link/RecordParser.h"
#include "table/link/TableRecord.h"
#include "view/StatusBoardText.h"

#include <cstdint>
#include <string_view>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The replies are separated by a byte 0x00 in the input.
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    TableRecord record;
    int players = field::OverviewPlayers;
    int games = field::OverviewGames;
    for (int reply = 0; reply < 8 && !rest.empty(); ++reply) {
        const auto end = rest.find('\0');
        const std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (reply < 4)
            players = storeFields(text, record, players);
        else
            games = storeFields(text, record, games);
    }
    GameDescription game;
    for (int row = 1; row <= field::OverviewRows; ++row) {
        game.read(record[field::rowField(field::OverviewGames, row)]);
        const auto line = boardtext::rowText(row, record[field::rowField(field::OverviewPlayers, row)], game);
        if (line) FUZZ_CHECK(line->find_first_of("|\r\n") == std::string::npos);
        std::int64_t minimum = 0;
        std::int64_t maximum = 0;
        boardtext::readBuyInRange(game.parts[1], minimum, maximum);
        FUZZ_CHECK(game.kind() == 'C' || game.kind() == 'P');
    }
    return 0;
}
