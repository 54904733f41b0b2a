/*
 * Checks the pull reply built from a player record, and the clock text. Fields are joined with
 * "|", padded to a fixed length, and cut before the overview fields. The tests also cover the idle
 * field values, and whether a reused record and reply string carry anything from one pull into the
 * next. splitReply turns a reply back into its fields so that single fields can be compared.
 */
#include "server/room/PlayerRecord.h"

#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::server {
namespace {

// Splits at every '|' and drops whatever follows the last one. A reply ending in '|' thus gives
// one element per field, so "a|b|" gives {"a","b"}.
std::vector<std::string> splitReply(const std::string& reply)
{
    std::vector<std::string> out(1);
    for (char c : reply) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    out.pop_back(); // text after the last "|"
    return out;
}

TEST(PlayerRecordTest, ReplyIsPaddedToTheMinimumAndStopsBeforeTheOverview)
{
    auto fields = record::idleFields();
    // The '|' and CR LF in the nickname must not survive. The expected field is "Nickname", so a
    // field value can never split the reply.
    fields[field::Nickname] = "Nick|name\r\n";
    // This field lies past PulledCount, so it must not appear in the reply.
    fields[field::OverviewPlayers] = "overview";
    const std::string reply = record::formatReply(fields);
    EXPECT_GE(reply.size(), reply::MinimumPullLength);
    EXPECT_EQ(reply.size(), record::PaddedLength);
    EXPECT_EQ(reply.back(), '|');
    const auto parsed = splitReply(reply);
    ASSERT_EQ(parsed.size(), static_cast<std::size_t>(field::PulledCount));
    EXPECT_EQ(parsed[field::Nickname], "Nickname");
    EXPECT_EQ(parsed[field::seatField(field::SeatNames, 1)], "Empty");
    EXPECT_EQ(parsed[field::BoardStage], "1");
    EXPECT_EQ(parsed[field::seatField(field::SeatFaces, 1)], "0");

    // A record whose fields are long already gets no more than a one-character pad.
    for (int i = field::PlayerId; i < 200; ++i)
        fields[i] = std::string(20, 'x');
    const std::string longReply = record::formatReply(fields);
    // The test reads the pad as the first split field, which must shrink to a single character
    // here.
    EXPECT_EQ(splitReply(longReply)[0].size(), 1u);
}

TEST(PlayerRecordTest, IdleRecordShowsNoCommandNineEmptySeatsAndNoFaces)
{
    const auto fields = record::idleFields();
    ASSERT_EQ(fields.size(), static_cast<std::size_t>(field::Capacity));
    for (int index : {field::HandCommand, field::TurnFlag, field::Logout, field::ResendRequest,
                      field::ChipRefresh, field::SeatToAct, field::OwnSeat, field::Chips})
        EXPECT_EQ(fields[index], "0") << "field " << index;
    for (int seat = 1; seat <= field::SeatCount; ++seat) {
        EXPECT_EQ(fields[field::seatField(field::SeatNames, seat)], "Empty") << seat;
        EXPECT_EQ(fields[field::seatField(field::SeatFaces, seat)], "0") << seat;
        EXPECT_EQ(fields[field::seatField(field::SeatStacks, seat)], "0") << seat;
    }
    EXPECT_EQ(fields[field::PullInterval], "2");
    EXPECT_EQ(fields[field::OverviewPlayers], "");
}

// The pull page keeps one record and one reply text per thread: what one player's pull left in
// them must never show in the next one.
TEST(PlayerRecordTest, AReusedRecordAndReplyTextCarryNothingOver)
{
    // The record is longer than Capacity and every field holds stale text. The reply string
    // already holds 5000 characters, so formatReplyInto must overwrite it rather than append, and
    // must match formatReply.
    std::vector<std::string> fields(field::Capacity + 7, std::string(40, 'z'));
    fields[field::seatField(field::SeatNames, 3)] = "Seated Sam";
    std::string text(5000, 'q');
    record::formatReplyInto(fields, text);
    EXPECT_EQ(text, record::formatReply(fields));

    // resetToIdle must also bring the size back to Capacity, because idleFields has exactly that
    // many entries.
    record::resetToIdle(fields);
    EXPECT_EQ(fields, record::idleFields());
    fields[field::Nickname] = "Idle Ida";
    const std::string expected = record::formatReply(fields);
    record::formatReplyInto(fields, text);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), record::PaddedLength);
    // The seat name left from the earlier record must be gone.
    EXPECT_EQ(splitReply(text)[field::seatField(field::SeatNames, 3)], "Empty");
}

TEST(PlayerRecordTest, ServerClockReadsDateAndTimeOfDay)
{
    // 400 days after the epoch is 1971-02-05 UTC (365 days to 1971-01-01, then 35 more). A
    // time-zone shift of under a day still falls within 1971-02-, so the check holds in any zone.
    const std::string text =
        record::clockText(std::chrono::system_clock::time_point(std::chrono::hours(24 * 400)));
    // 19 characters in the form YYYY-MM-DD HH:MM:SS; the loop checks each separator position and
    // that every other character is a digit.
    ASSERT_EQ(text.size(), 19u) << text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7)
            EXPECT_EQ(text[i], '-') << text;
        else if (i == 10)
            EXPECT_EQ(text[i], ' ') << text;
        else if (i == 13 || i == 16)
            EXPECT_EQ(text[i], ':') << text;
        else
            EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
    }
    EXPECT_EQ(text.substr(0, 8), "1971-02-") << "400 days after 1970 began, in any time zone";
}

} // namespace
} // namespace vantor::server
