/*
 * Checks the constants and text helpers of the reply protocol. It covers which record field each
 * push channel sends, how seat and row fields count from their base, how a reply splits into
 * bar-ended fields, how field text is cleaned and vetted, and how text is cut by UTF-8 characters.
 * The fixed server replies are checked to stand safely in a field and to stay apart under the
 * substring test the program applies.
 */
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(PushChannelsTest, EachChannelSendsItsField)
{
    // Each pair is a channel and its field. A field of -1 means the channel sends none, as for
    // channel 10 and for 0 and 15 beyond the listed channels.
    const std::vector<std::pair<int, int>> rows = {
        {1, 2},  {2, 76},  {3, 64},   {4, 188},  {5, 3},    {6, 7},    {7, 186}, {8, 63},
        {9, 77}, {10, -1}, {11, 159}, {12, 161}, {13, 162}, {14, 170}, {0, -1},  {15, -1},
    };
    for (const auto& [channel, field] : rows)
        EXPECT_EQ(channel::fieldOf(channel), field) << "channel " << channel;
}

TEST(RecordFieldsTest, SeatAndRowRangesCountFromTheirBase)
{
    // Seat fields run on consecutively from the range's base: seat 1 of SeatNames is 22 and seat 9
    // is 30, eight further on.
    EXPECT_EQ(field::seatField(field::SeatNames, 1), 22);
    EXPECT_EQ(field::seatField(field::SeatNames, 9), 30);
    EXPECT_EQ(field::seatField(field::SeatPeeks, 3), 176);
    EXPECT_EQ(field::seatField(field::SeatVideos, 1), 78);
    EXPECT_EQ(field::rowField(field::OverviewPlayers, 12), 272);
    EXPECT_EQ(field::rowField(field::OverviewGames, 1), 273);
    // Only the order of these constants is checked: the pulled count lies below the overview rows,
    // and fields in use never exceed capacity.
    EXPECT_LT(field::PulledCount, field::OverviewPlayers);
    EXPECT_LE(field::InUse, field::Capacity);
}

struct SplitRow
{
    std::string reply;
    std::vector<std::string> fields;
};

TEST(ReplyTextTest, SplitFollowsTheReplyGrammar)
{
    // Empty fields survive, as the || row and the row holding only a line break show, so later
    // fields keep their positions.
    const std::vector<SplitRow> rows = {
        {"", {}},
        {"a|b|c", {"a", "b"}},        // text after the last bar is dropped
        {"  a b  |", {"a b"}},        // outer blanks go, inner ones stay
        {"a\r\nb|c\n|", {"ab", "c"}}, // line breaks are removed and the parts joined
        {"||", {"", ""}},
        {"\r\n|x|", {"", "x"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(reply::splitFields(row.reply), row.fields) << row.reply;
}

TEST(ReplyTextTest, FieldSafeTextDropsBarsAndLineBreaks)
{
    // fieldSafe returns a cleaned copy and makeFieldSafe edits in place; both drop bars and line
    // breaks. isPlainFieldText only tests, and it also refuses a tab or DEL while letting UTF-8
    // bytes pass.
    EXPECT_EQ(reply::fieldSafe("a|b\r\nc"), "abc");
    std::string value = "x|\ny";
    reply::makeFieldSafe(value);
    EXPECT_EQ(value, "xy");
    EXPECT_TRUE(reply::isPlainFieldText("Poker Player \xc3\xa9"));
    EXPECT_FALSE(reply::isPlainFieldText("a|b"));
    EXPECT_FALSE(reply::isPlainFieldText("a\tb"));
    EXPECT_FALSE(reply::isPlainFieldText("a\x7f"));
}

TEST(ReplyTextTest, PlainFieldCharsHoldNoBarAndNoControlCharacter)
{
    // Bytes from 0x80 up count as plain so UTF-8 text passes. The bar, the control bytes tested
    // here and DEL do not.
    const std::vector<std::pair<char, bool>> rows = {
        {'a', true},   {' ', true},   {'~', true},   {'\xc3', true},  {'|', false},    {'\t', false},
        {'\r', false}, {'\n', false}, {'\0', false}, {'\x1f', false}, {'\x7f', false},
    };
    for (const auto& [c, plain] : rows)
        EXPECT_EQ(reply::isPlainFieldChar(c), plain) << static_cast<int>(static_cast<unsigned char>(c));
}

TEST(ReplyTextTest, ServerRepliesStandInAFieldAndOnlyAnAcceptedPushReadsAsOne)
{
    for (std::string_view text :
         {reply::PushAccepted, reply::PositionRefused, reply::SeatRefused, reply::OfflineAccepted,
          reply::RegistrationAccepted, reply::NoSeatedPlayers})
        EXPECT_TRUE(reply::isPlainFieldText(text)) << text;
    // The program takes a push for stored when its reply contains PushAccepted.
    for (std::string_view refused : {reply::PositionRefused, reply::SeatRefused, reply::OfflineAccepted})
        EXPECT_EQ(refused.find(reply::PushAccepted), std::string_view::npos) << refused;
    // The program reads the player id of a registration number reply up to the first ",".
    ASSERT_FALSE(reply::RegistrationNumberEnd.empty());
    // Joining values with FieldEnd and splitting them again gives the values back, so FieldEnd is
    // what splitFields ends a field on.
    EXPECT_EQ(reply::RegistrationNumberEnd.front(), ',');
    EXPECT_EQ(reply::splitFields(std::string("a") + reply::FieldEnd + "b" + reply::FieldEnd),
              (std::vector<std::string>{"a", "b"}));
}

TEST(ReplyTextTest, CutsCountCharactersNotBytes)
{
    const std::string text = "a\xc3\xa9\xe2\x82\xac"
                             "b"; // a, e acute, euro sign, b
    // utf8PrefixLength gives the bytes taken by the first n characters. With a, e acute (2 bytes),
    // euro (3 bytes) and b, two characters take 3 bytes and three take 6, and a count past the end
    // gives the whole size.
    EXPECT_EQ(reply::utf8PrefixLength(text, 0), 0u);
    EXPECT_EQ(reply::utf8PrefixLength(text, 1), 1u);
    EXPECT_EQ(reply::utf8PrefixLength(text, 2), 3u);
    EXPECT_EQ(reply::utf8PrefixLength(text, 3), 6u);
    EXPECT_EQ(reply::utf8PrefixLength(text, 9), text.size());
    // cutToCharacters keeps exactly the bytes counted above, so it never splits a character.
    EXPECT_EQ(reply::cutToCharacters(text, 2), "a\xc3\xa9");
}

TEST(Utf8Prefix, CutsBetweenCharacters)
{
    struct Row
    {
        std::string text;
        std::size_t count;
        std::size_t bytes;
    };
    // Malformed input still advances one byte at a time: a stray continuation byte counts as one
    // character, and a lead byte cut off at the end gives just its own byte.
    const Row rows[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"", 3, 0},
        {"\xC3\xA9t\xC3\xA9", 1, 2}, // "été": é is two bytes
        {"\xC3\xA9t\xC3\xA9", 3, 5},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, 3}, // "€€"
        {"\xF0\x9F\x82\xA1x", 1, 4},        // a four-byte card symbol
        {"\x80\x80"
         "a",
         2, 2},         // stray continuation bytes count one each
        {"\xC3", 1, 1}, // a lead byte cut off at the end
    };
    for (const auto& row : rows)
        EXPECT_EQ(reply::utf8PrefixLength(row.text, row.count), row.bytes) << row.text;
}

} // namespace
} // namespace vantor
