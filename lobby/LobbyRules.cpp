/*
 * Holds the lobby's stateless rules. The multi-room reply is scanned for nonzero digits and for
 * the bar-counted row where one appears. A cash balance is validated as a plain decimal and
 * compared with the table limits, which gives a buy-in result. That result turns into refusal
 * text. The password hint is built from the stored password line.
 */
#include "lobby/LobbyRules.h"

#include "lobby/PasswordFile.h"
#include "platform/Text.h"
#include "platform/TextScanner.h"

#include <string>

namespace vantor::lobbyrules {

bool alreadyPlaying(std::string_view reply)
{
    // Any single digit from 1 to 9 anywhere counts, so "0|10|" already means playing.
    for (const char c : reply)
        if (c >= '1' && c <= '9') return true;
    return false;
}

// Trace for "0|0|2|": the bars after the first two fields raise the row to 3, then the 2 marks it,
// and the next bar returns 3. For "0|3" the loop ends marked on row 2, so the final line returns
// 2.
int seatedRow(std::string_view reply)
{
    int row = 1;
    bool marked = false;
    for (const char c : reply) {
        if (c == '|') {
            if (marked) return row;
            ++row;
        } else if (c >= '1' && c <= '9') {
            marked = true;
        }
    }
    return marked ? row : 0;
}

namespace {

// A balance as the room writes it: blanks, an optional minus, digits, optionally a point and more
// digits, blanks.
bool isPlainDecimal(std::string_view text)
{
    // "  -250.75 " passes; "250." fails because a point needs digits after it, and ".5" fails
    // because digits must come first.
    TextScanner scanner(text);
    scanner.blanks();
    scanner.literal('-');
    if (!scanner.digits(1, std::string_view::npos)) return false;
    if (scanner.literal('.') && !scanner.digits(1, std::string_view::npos)) return false;
    scanner.blanks();
    return scanner.atEnd();
}

} // namespace

BuyIn checkBuyIn(char kind, std::int64_t minimum, std::int64_t maximum, std::string_view balance)
{
    // Every kind other than 'C' is accepted, not only 'P'.
    if (kind != 'C') return BuyIn::Accepted;
    const std::string text(balance);
    // Text that is not a plain decimal, including an empty balance, is refused before any
    // conversion.
    if (!isPlainDecimal(text)) return BuyIn::BelowMinimum;
    const long double value = std::stold(text);
    // With a minimum of 100 and a maximum of 1000: "100" and "1000" are Accepted, "99.99" is
    // BelowMinimum, and "1000.01" is AtMaximum.
    if (value < static_cast<long double>(minimum)) return BuyIn::BelowMinimum;
    if (value > static_cast<long double>(maximum)) return BuyIn::AtMaximum;
    return BuyIn::Accepted;
}

std::string buyInMessage(BuyIn result, std::int64_t minimum)
{
    // Accepted and AtMaximum both give an empty message, so only a refusal shows a box.
    if (result != BuyIn::BelowMinimum) return {};
    return "Min Buy In is " + std::to_string(minimum) + " You need more chips to enter this game";
}

std::string buyInTitle(BuyIn result)
{
    return result == BuyIn::BelowMinimum ? "Additional chips are required" : std::string();
}

std::string passwordHint(std::string_view storedLine)
{
    // A hash line gives a fixed sentence; any other line shows up to its first four characters, so
    // "abcdefg" gives "Password Hint : abcd".
    if (PasswordFile::isHash(storedLine))
        return "Password Hint : type the password you chose at registration; once in, Settings can change it";
    return "Password Hint : " + leftText(storedLine, 4);
}

} // namespace vantor::lobbyrules
