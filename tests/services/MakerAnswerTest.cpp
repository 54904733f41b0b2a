/*
 * Checks how readMakerAnswer turns a service reply into a taken flag and a sentence the player can
 * act on. The word before the first ':' in the body picks a sentence through refusalSentence. A
 * body without a known word falls back on the status: 0 means unreachable, 429 and 503 mean busy,
 * and any other status is named in the sentence. A 200 reply counts as taken only when its body is
 * not empty.
 */
#include "services/MakerAnswer.h"

#include "protocol/MakerPages.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// One reply, whether it should count as taken, and the exact text the player should see.
struct Row
{
    HttpResult result;
    bool taken;
    std::string words;
};

TEST(MakerAnswer, EveryAnswerBecomesWordsThePlayerCanActOn)
{
    const Row rows[] = {
        {{200, "Withdraw order received"}, true, "Withdraw order received"},
        {{0, ""}, false, MakerAnswer::Unreachable},
        {{200, ""}, false, "The mail service did not take the order - try again later."},
        {{429, "address-limit: this address had its invitations for today\n"},
         false,
         "This address had its invitations for today - try again tomorrow or invite another address."},
        {{400, "name: your name (admin_name) may hold at most 40 characters\n"},
         false,
         "Names may hold only letters, digits, blanks, apostrophes, hyphens, commas and full stops (no "
         "links), at most "
         "40 characters each."},
        {{503, "throttled: too many wrong access ids came from your address; try again later\n"},
         false,
         "Too many refused requests came from your address - try again in a few minutes."},
        {{409, "drawer-taken: this drawer is registered already\n"},
         false,
         "This drawer was registered from another program - ask the league to release it, then register "
         "again."},
        {{403, "drawer-key: this drawer is not registered\n"},
         false,
         "This program did not register this drawer - register it from this program first."},
        {{400, "birth-date: the birth date must be a real date\n"},
         false,
         "Please enter your date of birth as MM/DD/YYYY: the league registers players of 21 years and "
         "older."},
        {{429, "drawer-limit: ...\n"},
         false,
         "This drawer had its withdrawal orders for today - try again tomorrow."},
        {{400, "amount: ...\n"}, false, "The amount must be a whole number of dollars."},
        // Answers the program has no words for are told by their status.
        {{429, "Too many requests\n"}, false, "The mail service is busy - try again later."},
        {{503, ""}, false, "The mail service is busy - try again later."},
        {{500, "something broke: really\n"},
         false,
         "The mail service refused the order (HTTP 500) - try again later."},
        {{404, "Not found: /x\n"}, false, "The mail service refused the order (HTTP 404) - try again later."},
    };
    for (const auto& row : rows) {
        // Both the status and the body are printed on failure, since several rows share a status.
        const MakerAnswer answer = readMakerAnswer(row.result);
        EXPECT_EQ(answer.taken, row.taken) << row.result.status << " " << row.result.body;
        EXPECT_EQ(answer.text, row.words) << row.result.status << " " << row.result.body;
    }
}

TEST(MakerAnswer, EveryRefusalWordOfTheMakerHasItsSentence)
{
    // Each refusal word the maker sends must map to a non-empty sentence; an empty one is what an
    // unknown word gets.
    for (std::string_view word :
         {makerrefusal::AccessId, makerrefusal::Throttled, makerrefusal::Recipient, makerrefusal::Name,
          makerrefusal::Room, makerrefusal::Drawer, makerrefusal::BirthDate, makerrefusal::PlayerEmail,
          makerrefusal::ZelleTo, makerrefusal::Amount, makerrefusal::NotLeague, makerrefusal::AddressLimit,
          makerrefusal::Busy, makerrefusal::DrawerLimit, makerrefusal::DrawerTaken, makerrefusal::DrawerKey})
        EXPECT_FALSE(refusalSentence(word).empty()) << word;
    EXPECT_TRUE(refusalSentence("unheard-of").empty());
}

} // namespace
} // namespace vantor
