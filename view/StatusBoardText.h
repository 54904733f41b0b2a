#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The game description of an overview row (fields 273 to 284): parts separated by "-", each
// trimmed of blanks and, when it holds ":", cut to the text after its first ":" (so
// "Game:Cash-Buy:100/500-Lim:2/4-Amt:4-Style:blinds" reads Cash, 100/500, 2/4, 4, blinds).
// Part 1 "Cash" makes a cash game ("C"), anything else a practice game ("P"); part 2 is the
// buy-in range minimum "/" maximum; part 3 the Min / Max column; part 4 the large blind of a
// blinds game or the ante of any other; part 5 the game style ("blinds" in any letter case marks
// a blinds game). Only five parts are kept; a description with fewer leaves the higher parts as
// the previous row had them.
struct GameDescription
{
    std::array<std::string, 5> parts;

    // Overwrites the parts the description names and keeps the others.
    void read(std::string_view description);
    char kind() const { return parts[0] == "Cash" ? 'C' : 'P'; }
    bool blindsGame() const;
};

// The per-row tables of the table list, indexed by overview row 1 to 12 (index 0 unused). The
// buy-in limits are 64-bit: room descriptions may name limits far above 32767.
struct TableListInfo
{
    std::array<std::int64_t, 13> TableMinBuyIn{};
    std::array<std::int64_t, 13> TableMaxBuyIn{};
    std::array<char, 13> TableKind{};
    std::array<std::string, 13> TableStyle{};
};

namespace boardtext {

// A text that is a whole number and nothing else ("100", "-5"); nothing for "", "1.5", "10x" or
// a number beyond 64 bits.
std::optional<std::int64_t> wholeNumber(std::string_view text);

// The shortest decimal form of a number (2 gives "2", 2.5 gives "2.5").
std::string shortestDecimal(double value);

// The fixed-width row text of overview row r (1 to 12) with the seated count and the parsed
// description: Table (12 characters), C / P (7), Seated (9), Buy-In (12), Min / Max (11), Blinds
// (9) and Ante. Nothing when a padded column's text is wider than its column.
std::optional<std::string> rowText(int row, std::string_view seated, const GameDescription& game);

// "ID :" + the first six characters of the player id + two blanks.
std::string idLine(std::string_view playerId);

// The room server's clock as "hh:mm ZNT" (24-hour). Accepted forms: "YYYY-MM-DD hh:mm[:ss]",
// "M/D/YYYY h:mm[:ss] [AM|PM]" and a time alone; any other text is shown unchanged + " ZNT".
std::string clockLine(std::string_view clock);

// Fills min and max of row r from part 2 ("100/500"): the text before the first "/" and the text
// after it (the whole text when there is no "/"), each only when it is a whole number.
void readBuyInRange(std::string_view range, std::int64_t& minimum, std::int64_t& maximum);

} // namespace boardtext

} // namespace vantor
