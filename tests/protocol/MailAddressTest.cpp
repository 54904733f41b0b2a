/*
 * Checks that isMailAddress accepts one bare address and refuses text that could carry a second
 * recipient, a display name, a header line, quoting, malformed dots or hyphens, or a part of the
 * wrong length. Each case pairs a text with whether it must pass.
 */
#include "protocol/MailAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

struct AddressCase
{
    std::string text;
    bool valid;
};

TEST(MailAddress, TakesExactlyOneAddress)
{
    // A 63-character label is the longest accepted and 64 the first refused. The local part is
    // likewise accepted at 64 and refused at 65.
    const std::string longLabel(63, 'a');
    const std::string tooLongLabel(64, 'a');
    const AddressCase cases[] = {
        {"friend@example.com", true},
        {"First.Last+poker@mail.example.org", true},
        {"o'brien@example.ie", true},
        {"x@localhost", true},
        {"a@" + longLabel + ".com", true},
        {std::string(64, 'l') + "@example.com", true},
        {"", false},
        {"friend", false},
        {"@example.com", false},
        {"friend@", false},
        {"friend@@example.com", false},
        {"a@b@example.com", false},
        {"friend@example.com\r\nBcc: victim@example.net", false}, // a header line slipped in
        {"friend@example.com\n", false},
        {"friend@exam\rple.com", false},
        {"friend@example.com,second@example.com", false}, // a second recipient
        {"friend@example.com second@example.com", false},
        {"friend@example.com;second@example.com", false},
        {"Friend <friend@example.com>", false},
        {"<friend@example.com>", false},
        {"\"friend\"@example.com", false},
        {"friend @example.com", false},
        {".friend@example.com", false},
        {"friend.@example.com", false},
        {"fr..iend@example.com", false},
        {"friend@-example.com", false},
        {"friend@example-.com", false},
        {"friend@example..com", false},
        {"friend@example.com.", false},
        {"friend@exa_mple.com", false},
        {"a@" + tooLongLabel + ".com", false},
        {std::string(65, 'l') + "@example.com", false},
        {"a@" + longLabel + "." + longLabel + "." + longLabel + "." + longLabel, false}, // 257 bytes
        {std::string("fri\0end@example.com", 19), false},
        {"fr\xc3\xa9"
         "d@example.com",
         false},
    };
    // The text is printed inside quotes so that trailing blanks or line ends show in a failure
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(isMailAddress(c.text), c.valid) << "\"" << c.text << "\"";
}

} // namespace
} // namespace vantor
