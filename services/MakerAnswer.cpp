/*
 * Turns the mail service's HTTP reply into a MakerAnswer a player can read. readMakerAnswer first
 * separates a reply that never came (status 0) and an accepted reply with a body. For anything
 * else it takes the word before ": " on the body's first line and asks refusalSentence for the
 * advice that goes with it. When that word is unknown, it falls back on wording chosen by the HTTP
 * status.
 */
#include "services/MakerAnswer.h"

#include "protocol/MailValues.h"
#include "protocol/MakerPages.h"

#include <array>
#include <utility>

namespace vantor {

namespace {

std::string firstLine(std::string_view text)
{
    // Stops at the first CR or LF. When there is neither, npos makes substr keep the whole text,
    // so a one-line body is read as it is.
    const auto end = text.find_first_of("\r\n");
    return std::string(text.substr(0, end));
}

} // namespace

std::string refusalSentence(std::string_view word)
{
    using namespace makerrefusal;
    // Function-local statics are built once, on the first call, from the mail value limits, so the
    // sentences quote the same character count and minimum age as protocol/MailValues.h.
    static const std::string names = "Names may hold only letters, digits, blanks, apostrophes, hyphens, "
                                     "commas and full stops (no links), at "
                                     "most " +
                                     std::to_string(mailvalue::NameCharacters) + " characters each.";
    static const std::string birth =
        "Please enter your date of birth as MM/DD/YYYY: the league registers players of " +
        std::to_string(mailvalue::MinimumAge) + " years and older.";
    static const std::array<std::pair<std::string_view, std::string>, 16> sentences = {{
        {AccessId, "The mail service does not know this program's access id - ask your room host for the "
                   "MakerAccessId setting."},
        {Throttled, "Too many refused requests came from your address - try again in a few minutes."},
        {Recipient, "Please enter one e-mail address."},
        {Name, names},
        {Room, "This room cannot be named in an invitation - invite your friend from a room's table."},
        {Drawer, "The drawer cannot be named - open the lock box from the lobby of your room."},
        {BirthDate, birth},
        {PlayerEmail, "Please enter your e-mail address (one address)."},
        {ZelleTo, "Zelle To must be a telephone number (10 to 15 digits) or one e-mail address."},
        {Amount, "The amount must be a whole number of dollars."},
        {NotLeague, "The lock box mails only to the league - check the LeagueEmail setting of this program."},
        {AddressLimit,
         "This address had its invitations for today - try again tomorrow or invite another address."},
        {Busy, "The mail service is busy - try again in an hour."},
        {DrawerLimit, "This drawer had its withdrawal orders for today - try again tomorrow."},
        {DrawerTaken, "This drawer was registered from another program - ask the league to release it, then "
                      "register again."},
        {DrawerKey, "This program did not register this drawer - register it from this program first."},
    }};
    // A linear search over the sixteen known words with an exact comparison: a word in other case
    // or with blanks around it finds nothing, and the empty result sends the caller to the status
    // wording.
    for (const auto& [known, sentence] : sentences)
        if (known == word) return sentence;
    return {};
}

MakerAnswer readMakerAnswer(const HttpResult& result)
{
    MakerAnswer answer;
    // Status 0 stands for no reply at all and is tested before the body, so an empty body is never
    // read as a refusal here.
    if (result.status == 0) {
        answer.text = MakerAnswer::Unreachable;
        return answer;
    }
    // Any status ok() accepts with a non-empty body counts as taken, even if that body starts with
    // a refusal word. Refusal words are therefore read only from replies ok() rejects or that came
    // back empty.
    if (result.ok() && !result.body.empty()) {
        answer.taken = true;
        answer.text = result.body;
        return answer;
    }
    const std::string line = firstLine(result.body);
    // Example: status 403 with body "Drawer: unknown\r\n" gives the line "Drawer: unknown", the
    // word "Drawer" and the drawer sentence. "Foo: x" finds no sentence and falls through to the
    // status below.
    const auto colon = line.find(": ");
    if (colon != std::string::npos) {
        std::string sentence = refusalSentence(std::string_view(line).substr(0, colon));
        if (!sentence.empty()) {
            answer.text = std::move(sentence);
            return answer;
        }
    }
    // 429 and 503 are the HTTP statuses for too many requests and an unavailable service. An ok()
    // status reaches this point only with an empty body.
    if (result.status == 429 || result.status == 503)
        answer.text = "The mail service is busy - try again later.";
    else if (result.ok())
        answer.text = "The mail service did not take the order - try again later.";
    else
        answer.text = "The mail service refused the order (HTTP " + std::to_string(result.status) +
                      ") - try again later.";
    return answer;
}

} // namespace vantor
