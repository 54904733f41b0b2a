/*
 * Builds the HTML pages of the player program's browser as plain strings. page() wraps a full page
 * in the shared stylesheet, while lobbyBackdrop() puts a narrow text column over a bare
 * background. tableRows() turns each TableLine's description into a row of the club page, with
 * labelledPart() picking the fields out of the description and readTableStakes() telling cash
 * tables from practice ones. Seated names and description parts are escaped here before they reach
 * the markup.
 */
#include "server/room/WebPages.h"

#include "platform/Text.h"

#include "server/holdem/TableStakes.h"

namespace vantor::server::webpages {

namespace {

// Inserted into the head of every page() result; td.seated styles the last column that tableRows
// writes.
const char* Style = R"(<style>
body{font-family:Verdana,Arial,sans-serif;background:#0b3d2e;color:#f2f2f2;margin:0;padding:24px}
main{max-width:760px;margin:0 auto;background:#11523d;border-radius:10px;padding:20px 28px;box-shadow:0 2px 12px #0008}
h1{color:#ffd75e;margin-top:0}h2{color:#ffd75e;font-size:1.1em;margin-top:1.4em}
table{border-collapse:collapse;width:100%}th,td{padding:6px 8px;text-align:left;border-bottom:1px solid #2e7a5c}
th{color:#ffd75e}td.seated{font-size:.9em;color:#cde}p,li{line-height:1.45}
</style>)";

// Only the title is escaped here; the body goes in as given, so each caller escapes the outside
// text it puts into the body.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapeHtml(title) +
           "</title>" + Style + "</head><body><main>\n" + body + "\n</main></body></html>\n";
}

// The lobby window shows the room's page behind its panels: only the column right of the main
// panel and the strip below the tabs stay in view. So a lobby page is a backdrop in the room's
// colours with its text in that right-hand column (x from 912 px, as the window's 15465 twips are
// 1031 px at 15 twips a pixel), cut at the window's height, never behind the panels or the tabs.
std::string lobbyBackdrop(const std::string& title, const std::string& column)
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapeHtml(title) +
           "</title><style>\n"
           "body{font-family:Verdana,Arial,sans-serif;background:#0b3d2e;color:#f2f2f2;margin:0;overflow:"
           "hidden}\n"
           "aside{position:absolute;left:912px;top:12px;width:108px;max-height:calc(100vh - 24px);"
           "overflow:hidden;font-size:11px;line-height:1.35}\n"
           "h1{color:#ffd75e;font-size:15px;margin:0 0 8px}h2{color:#ffd75e;font-size:12px;margin:10px 0 4px}"
           "p{margin:0 0 8px}\n"
           "</style></head><body><aside>\n" +
           column + "\n</aside></body></html>\n";
}

// The names seated at a table, escaped and joined by commas; empty when no one sits there.
std::string seatedNames(const TableLine& line)
{
    std::string names;
    // The first name gets no separator because names is still empty then, so {"Ann", "Bo"} gives
    // "Ann, Bo".
    for (const auto& name : line.seated)
        names += (names.empty() ? "" : ", ") + escapeHtml(name);
    return names;
}

// The index-th '-'-separated part of description, cut after its first ':' when it has one; empty
// when there are fewer than index dashes. For "a-B:5-C", index 1 gives "5", index 2 gives "C" and
// index 3 gives "".
std::string labelledPart(const std::string& description, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        // Each pass moves start past one more dash, so index 0 keeps the text before the first
        // dash.
        start = description.find('-', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last part find returns npos, and npos - start wraps to a huge length, so substr
    // takes the rest of the text.
    std::string part = description.substr(start, description.find('-', start) - start);
    const auto colon = part.find(':');
    return colon == std::string::npos ? part : part.substr(colon + 1);
}

std::string tableRows(const std::vector<TableLine>& tables)
{
    std::string rows =
        "<table><tr><th>Table</th><th>Game</th><th>Buy-In</th><th>Limit</th><th>Blind / Ante</th>"
        "<th>Seated</th></tr>\n";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& line = tables[i];
        // The stakes may fail to parse; only a parse that reports cash makes the row a "Cash
        // game", and everything else shows as "Practice game".
        const auto stakes = readTableStakes(line.description);
        // Already escaped by seatedNames, so it goes into the cell as it is.
        std::string seated = seatedNames(line);
        if (seated.empty()) seated = "no one yet";
        // "NL" shows as "No limit"; any other part, such as "10/20", shows as "Fixed 10/20", and
        // an empty part shows as "Fixed ".
        const std::string limit = labelledPart(line.description, 2);
        // Tables are numbered from 1 by their position in the vector; parts 3 and 4 fill the Blind
        // / Ante cell as "part3 (part4)".
        rows += "<tr><td>" + std::to_string(i + 1) + "</td><td>" +
                (stakes && stakes->cash ? "Cash game" : "Practice game") + "</td><td>" +
                escapeHtml(labelledPart(line.description, 1)) + "</td><td>" +
                escapeHtml(limit == "NL" ? "No limit" : "Fixed " + limit) + "</td><td>" +
                escapeHtml(labelledPart(line.description, 3)) + " (" +
                escapeHtml(labelledPart(line.description, 4)) + ")</td><td class=\"seated\">" + seated +
                "</td></tr>\n";
    }
    return rows + "</table>";
}

// Appended to the end of the player manual, below its own sections.
const char* HouseRules = R"(<h2>House rules</h2><ul>
<li>Texas hold'em at nine-seat tables. The cards are shuffled by the room server with a cryptographically secure random source.</li>
<li>You have 23 seconds to act; the server checks or folds for a player who does not act.</li>
<li>Cash tables play for your room balance: the buy-in moves from your balance to the table and back when you leave.
If the server stops in the middle of a hand, that hand is void and every stack goes back to its balance.</li>
<li>Practice tables give you a play stack and never touch your balance.</li>
<li>Every hand you win earns you 100 prize points.</li>
<li>One seat per player in a room. Be polite in the table talk.</li></ul>)";

} // namespace

std::string serverLobby()
{
    // Fixed text with nothing from outside, so nothing here needs escaping.
    return lobbyBackdrop("Vantor Privately Hosted Poker Room",
                         "<h1>Vantor Poker Room</h1>"
                         "<p>Choose one of your room keys and type your password to enter a room.</p>"
                         "<p>New here? Ask your host for the room's IP address and five-digit room code.</p>"
                         "<p>The house rules and the player manual are under Help.</p>");
}

std::string roomLobby(const std::string& code, const std::vector<TableLine>& tables)
{
    // Only tables where someone sits get a paragraph, each keeping its 1-based table number, so an
    // empty table 2 leaves a gap between "Table 1" and "Table 3".
    std::string seated;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::string names = seatedNames(tables[i]);
        if (!names.empty()) seated += "<p><b>Table " + std::to_string(i + 1) + "</b><br>" + names + "</p>";
    }
    // When every table is empty, a single line stands in for the list.
    if (seated.empty()) seated = "<p>No one is seated yet.</p>";
    // The code is escaped in the heading, and lobbyBackdrop escapes the title it goes into.
    return lobbyBackdrop("Room " + code, "<h1>Room " + escapeHtml(code) + "</h1><h2>At the tables</h2>" +
                                             seated + "<p>The house rules are under Help.</p>");
}

std::string roomClub(const std::string& code, const std::vector<TableLine>& tables)
{
    // page() escapes the title; the heading escapes the code itself, and tableRows escapes what it
    // takes from each line.
    return page("Club of room " + code, "<h1>The club of room " + escapeHtml(code) +
                                            "</h1><p>Members meet at these tables:</p>" + tableRows(tables) +
                                            "<p>Ask your host about club evenings and tournaments.</p>");
}

std::string roomCharity(const std::string& code)
{
    // The code appears twice, in the title that page() escapes and in the heading that is escaped
    // here.
    return page("Room " + code + " cares",
                "<h1>Room " + escapeHtml(code) +
                    " cares</h1><p>Our host supports local charities. Ask at the table how you can help.</p>"
                    "<p>Good luck at the table!</p>");
}

std::string playerManual()
{
    return page(
        "Player manual",
        "<h1>Player manual</h1>"
        "<h2>Joining a room</h2><p>Your host gives you the room server's IP address and a five-digit "
        "room code. Type both into the start-up window, accept the licence agreement and press Enter. "
        "The program registers your account, stores a room key and asks for a login password.</p>"
        "<h2>The lobby</h2><p>Type your password, pick a room key and enter the room. The table list "
        "shows twelve tables of four rooms: kind (C cash, P practice), seated players, buy-in, limits, "
        "blinds and ante. Select a row and press Take Seat.</p>"
        "<h2>At the table</h2><p>When it is your turn the action buttons light up and the bet clock "
        "runs 23 seconds: Fold, Check, Call, Bet or Raise (choose the amount with the slider) and All "
        "In. Your own seat is always drawn at the bottom.</p>"
        "<h2>Showdown and history</h2><p>At the showdown the winners' five cards are shown; the hand "
        "history keeps the last twelve hands.</p>"
        "<h2>Talk, avatars and leaving</h2><p>Type a line to talk to the table. Upload an avatar picture "
        "from the Player Avatars menu. Quit Table takes you back to the lobby; your chips go back to "
        "your balance after the hand in play.</p>" +
            std::string(HouseRules));
}

std::string gateCheck(const std::string& code)
{
    // A bare page without the stylesheet; the room code is escaped in both places it appears.
    return "<html><head><title>Room " + escapeHtml(code) + "</title></head><body>Room " + escapeHtml(code) +
           " is open.</body></html>\n";
}

} // namespace vantor::server::webpages
