/*
 * Table tests for parseRequestTarget. It splits a request target into a percent-decoded path and
 * an ordered list of name/value pairs. It refuses targets that do not start with '/', broken or
 * zero percent escapes, and raw NUL bytes. Other tests check the round trip through percentEncode,
 * and that lookup ignores case and keeps the first value.
 */
#include "server/http/RequestTarget.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

// path is only compared for valid rows, so invalid rows leave it empty.
struct TargetCase
{
    std::string target;
    bool valid;
    const char* path;
    std::vector<std::pair<std::string, std::string>> query;
};

TEST(RequestTarget, SplitsAndDecodesPathAndQuery)
{
    // In the query, '+' decodes to a space. An empty pair between "&&" is skipped, a name without
    // '=' gets an empty value, and only the first '=' splits a pair. The path is percent-decoded
    // too.
    const std::vector<TargetCase> cases = {
        {"/QFX003-00113/gameplay/UplayerDN.asp?UbrowserID=123&UbrowserPN=a&UbrowserPP=b",
         true,
         "/QFX003-00113/gameplay/UplayerDN.asp",
         {{"UbrowserID", "123"}, {"UbrowserPN", "a"}, {"UbrowserPP", "b"}}},
        {"/a?URT1=x%26y%23z%20w", true, "/a", {{"URT1", "x&y#z w"}}},
        {"/a?URT1=one+two", true, "/a", {{"URT1", "one two"}}},
        {"/a?URT1=&URT2=2", true, "/a", {{"URT1", ""}, {"URT2", "2"}}},
        {"/a?flag&&x=1", true, "/a", {{"flag", ""}, {"x", "1"}}},
        {"/a?x=1=2", true, "/a", {{"x", "1=2"}}},
        {"/VNlobby/", true, "/VNlobby/", {}},
        {"/with%20space", true, "/with space", {}},
        {"", false, "", {}},
        {"relative/path", false, "", {}},
        {"http://host/a", false, "", {}},
        {"/a?x=%2", false, "", {}},
        {"/a?x=%zz", false, "", {}},
        {"/a?x=%00", false, "", {}},
        {"/a%2", false, "", {}},
        // Found by fuzzing: a NUL byte sent as it is passed where "%00" did not.
        {std::string("/a\0b", 4), false, "", {}},
        {std::string("/a?x=1\0", 8), false, "", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.target);
        const auto parsed = parseRequestTarget(row.target);
        // ASSERT ends the test at the first row whose validity is wrong.
        ASSERT_EQ(parsed.has_value(), row.valid);
        if (!parsed) continue;
        EXPECT_EQ(parsed->path, row.path);
        EXPECT_EQ(parsed->query, row.query);
    }
}

TEST(RequestTarget, PercentEncodedValuesComeBackUnchanged)
{
    // The values include '%', '+', the other query delimiters, non-ASCII UTF-8 and a long run. The
    // following "&next=1" shows that the encoded value does not swallow the next pair.
    const std::vector<std::string> values = {
        "Ann : hi & bye #1", "100%", "a+b=c", "  spaced  ", "ä ö ü €", "?&=#%+/\\", std::string(200, 'x')};
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        const auto parsed = parseRequestTarget("/p?URT1=" + percentEncode(value) + "&next=1");
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->value("URT1"), value);
        EXPECT_EQ(parsed->value("next"), "1");
    }
}

TEST(RequestTarget, QueryNamesAreFoundWithoutCaseAndFirstValueWins)
{
    // The two names are the same apart from case, and the first value, 7, must win. find gives
    // nullptr for an absent name, while value gives "".
    const auto parsed = parseRequestTarget("/p?ubrowserid=7&UbrowserID=8");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->value("UbrowserID"), "7");
    EXPECT_EQ(parsed->find("missing"), nullptr);
    EXPECT_EQ(parsed->value("missing"), "");
}

} // namespace
} // namespace vantor::server
