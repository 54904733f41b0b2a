/*
 * Reads hands one line at a time, splits each line into blank-separated words, and parses them as
 * seven distinct card codes. It then writes either the hand value with its evaluation entry, or an
 * error that names the line. A bad line is counted and skipped rather than ending the run, so each
 * input line gets exactly one output line. The count of bad lines decides the exit code and the
 * summary written to err.
 */
#include "server/eval/EvalCommand.h"

#include "server/eval/Card.h"
#include "server/eval/EvaluationEntry.h"
#include "server/eval/HandEvaluator.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantor::server {

namespace {

// Unknown codes longer than 16 characters are cut to 16 plus "..." in the error, so a single long
// word cannot flood the output.
constexpr std::size_t longestShownCode = 16;

// The words of a line separated by blanks (spaces and tabs); a carriage return ending the line is dropped.
std::vector<std::string_view> words(std::string_view line)
{
    // getline leaves the carriage return of a CRLF line in place; without dropping it, the last
    // card code would be three characters long and fail to parse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> result;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos) break;
        // find_first_of gives npos after the last word; min turns that into the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        result.push_back(line.substr(start, end - start));
        position = end;
    }
    return result;
}

std::string shown(std::string_view code)
{
    return code.size() <= longestShownCode ? std::string(code)
                                           : std::string(code.substr(0, longestShownCode)) + "...";
}

// The seven cards of a line, board first, or the reason why the line is not a hand.
std::variant<std::array<Card, 7>, std::string> parseHand(std::string_view line)
{
    const auto codes = words(line);
    // A blank line has 0 words and is reported as "found 0".
    if (codes.size() != 7) return "expected 7 card codes, found " + std::to_string(codes.size());
    std::array<Card, 7> cards{};
    // parseCard only yields 0..51, so every card indexes seen directly.
    std::array<bool, cardCount> seen{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto card = parseCard(codes[i]);
        if (!card) return "unknown card code \"" + shown(codes[i]) + "\"";
        // The repeat is shown by its own code, which is the same text as the input, since
        // parseCard accepts only exact upper-case codes.
        if (seen[*card]) return "card " + cardCode(*card) + " appears twice";
        seen[*card] = true;
        cards[i] = *card;
    }
    return cards;
}

} // namespace

int runEvalCommand(std::istream& in, std::ostream& out, std::ostream& err)
{
    std::string line;
    long lineNumber = 0;
    long badLines = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto hand = parseHand(line);
        if (const auto* reason = std::get_if<std::string>(&hand)) {
            ++badLines;
            out << "error: line " << lineNumber << ": " << *reason << '\n';
            continue;
        }
        const auto& cards = std::get<std::array<Card, 7>>(hand);
        // The first five cards are passed as the board and the last two as the hole cards. The
        // value is printed in plain decimal, while the entry repeats it zero-padded to eight
        // digits, followed by the "-" that ends each entry in the field.
        out << evaluate7(cards.data()) << ' ' << evaluationEntry(cards.data(), cards.data() + 5) << "-\n";
    }
    // Flushed so that every result line is written out before the summary goes to err.
    out.flush();
    if (badLines > 0) {
        // lineNumber has counted every line read, so it is the total.
        err << "eval: " << badLines << " of " << lineNumber << " lines were not hands\n";
        return 1;
    }
    return 0;
}

} // namespace vantor::server
