/*
 * Builds the maker's HTML pages as strings. page() wraps a title and a body into one complete
 * document with its styles inline, and each public function supplies the header, main and footer
 * markup for it. The league and support pages take the support address from the settings and put
 * it in twice, once as the mailto target and once as the link text. The start page builds its
 * links from the protocol's page names, so the links stay in step with the paths that MakerSite
 * routes.
 */
#include "maker/MakerWebPages.h"

#include "platform/Text.h"

#include "protocol/MakerPages.h"

namespace vantor::maker {

namespace {

// The title is escaped here, but the body goes in exactly as given, so each caller must escape any
// value it places in the body, as the league and support pages do with the support address.
std::string page(std::string_view title, std::string_view body)
{
    // The viewport tag makes phones lay the page out at their own width. The style block is
    // inline, so the page loads no other file.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           escapeHtml(title) +
           "</title>\n<style>\n"
           "body { margin: 0; font-family: Verdana, Arial, sans-serif; font-size: 15px; line-height: 1.5;"
           " color: #1d2a22; background: #f4f1e8; }\n"
           "header { background: #0d5c3a; color: #fff; padding: 18px 28px; border-bottom: 4px solid #c9a227; "
           "}\n"
           "header h1 { margin: 0; font-size: 26px; letter-spacing: 1px; }\n"
           "header p { margin: 4px 0 0; color: #e6d9a8; }\n"
           "main { max-width: 760px; padding: 10px 28px 30px; }\n"
           "h2 { color: #0d5c3a; font-size: 18px; margin: 22px 0 6px; border-bottom: 1px solid #d8cfb4; }\n"
           "dt { font-weight: bold; margin-top: 10px; }\n"
           "dd { margin: 2px 0 0 18px; }\n"
           "a { color: #0d5c3a; }\n"
           ".note { background: #fff; border-left: 4px solid #c9a227; padding: 8px 14px; }\n"
           "footer { color: #6b6b5f; font-size: 12px; padding: 0 28px 20px; }\n"
           "</style>\n</head>\n<body>\n" +
           std::string(body) + "</body>\n</html>\n";
}

} // namespace

// The start page takes no settings, so its text is the same for every installation.
std::string startPageHtml()
{
    // The link targets are inserted unescaped. They come from the protocol's page constants and
    // never from settings or requests.
    return page("Vantor Poker Room",
                "<header><h1>Vantor Poker Room</h1><p>The maker's web services</p></header>\n"
                "<main>\n<ul>\n"
                "<li><a href=\"" +
                    std::string(makerpage::League) +
                    "\">Pellion Poker League</a></li>\n"
                    "<li><a href=\"" +
                    std::string(makerpage::Support) +
                    "\">Support and frequently asked questions</a></li>\n"
                    "</ul>\n</main>\n");
}

// Everything here except the support address is fixed text, so changing a rule shown to players
// means editing this string.
std::string leaguePageHtml(const MakerSettings& settings)
{
    // The address is escaped once and used twice, in the mailto href and in the link text, so a
    // settings value that holds markup characters appears as text.
    const std::string support = escapeHtml(settings.supportAddress);
    return page(
        "Pellion Poker League",
        "<header><h1>Pellion Poker League</h1><p>Hold'em at nine-seat tables in privately hosted Vantor "
        "Poker "
        "Rooms</p></header>\n<main>\n"
        "<h2>The league</h2>\n"
        "<p>The Pellion poker league brings together the players of privately hosted Vantor Poker Rooms. "
        "League members play the cash tables of their rooms with money kept in a lock box drawer that the "
        "league runs for them.</p>\n"
        "<h2>Your lock box drawer</h2>\n"
        "<dl>\n"
        "<dt>Register once</dt><dd>Open the Lock Box tab in the lobby and fill in the age verification "
        "form. The league confirms your registration by mail.</dd>\n"
        "<dt>Deposit</dt><dd>Send a Zelle transfer to the league's address and put the drawer text shown in "
        "the lock box into the transfer's memo, exactly as shown.</dd>\n"
        "<dt>Withdraw</dt><dd>Enter the Zelle number to pay to and the amount in the lock box and press "
        "Withdraw. Please allow one hour for processing.</dd>\n"
        "<dt>Balance</dt><dd>Your drawer balance is shown in the lobby and in the lock box.</dd>\n"
        "</dl>\n"
        "<h2>Prize points</h2>\n"
        "<p>Every hand you win earns 100 prize points, shown beside your balance in the lobby.</p>\n"
        "<h2>Fair play</h2>\n"
        "<p class=\"note\">One account per player and room. Playing a room from two programs at once is "
        "refused. Members must be of legal age for gaming where they live.</p>\n"
        "<h2>Contact</h2>\n"
        "<p>Questions about the league or your drawer: <a href=\"mailto:" +
            support + "\">" + support + "</a>.</p>\n</main>\n<footer>Pellion Poker League</footer>\n");
}

// Uses the same page frame and the same support address handling as the league page, and only the
// questions and the contact text differ.
std::string supportPageHtml(const MakerSettings& settings)
{
    // The address is escaped the same way as on the league page. The contact text asks writers for
    // their room code and player id.
    const std::string support = escapeHtml(settings.supportAddress);
    return page(
        "Vantor Poker Room Support",
        "<header><h1>Vantor Poker Room Support</h1><p>Help for players of privately hosted "
        "rooms</p></header>\n<main>\n"
        "<h2>Frequently asked questions</h2>\n<dl>\n"
        "<dt>How do I join a room?</dt><dd>Your host sends you an invitation: the room server's address and "
        "a five-digit room code. Enter it in the start-up window, accept the agreement and register.</dd>\n"
        "<dt>I forgot my password.</dt><dd>Click \"Forgot Your Password\" in the lobby to see its first "
        "four characters.</dd>\n"
        "<dt>How do I show my own picture at the table?</dt><dd>Open the avatar selector (Avatar in the "
        "lobby, or Player Avatars at the table), choose a JPEG picture for a slot and press its send "
        "button.</dd>\n"
        "<dt>How do I invite a friend?</dt><dd>At the table, choose Invite a friend, enter your friend's "
        "e-mail address and both names, and press Send.</dd>\n"
        "<dt>The program says the network failed.</dt><dd>Check your Internet connection; the program "
        "tries again by itself. If the room server is down, ask your host.</dd>\n"
        "<dt>Where is the player manual?</dt><dd>Help in the lobby, or Help &gt; User Manual at the table, "
        "shows your room's player manual.</dd>\n"
        "</dl>\n"
        "<h2>Contact</h2>\n"
        "<p>Write to <a href=\"mailto:" +
            support + "\">" + support +
            "</a> and name your room code and your player id (shown in the lobby).</p>\n</main>\n"
            "<footer>Vantor Poker Room</footer>\n");
}

} // namespace vantor::maker
