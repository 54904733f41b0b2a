/*
 * Tests RoomLink, which pulls the table record over one connection and pushes single fields over
 * another; FakeConnection queues replies and records each requested URL. A pull replaces the
 * record only when it has at least 1000 characters. A shorter or empty reply is counted in
 * PullFailCount, and an empty one also shows the NetworkFaultWindow with its reconnect counter.
 * AmPullData(true) then reads player and game overviews from four consecutive rooms. Pushes
 * succeed only when the reply contains "DONE UL". Offline notices go on the pull connection and
 * are kept per room until a reply carries "DONE OL".
 */
#include "table/link/RoomLink.h"

#include "protocol/PushChannels.h"
#include "protocol/ReplyText.h"
#include "support/FakeConnection.h"
#include "support/RecordReply.h"
#include "table/link/NetworkFaultWindow.h"
#include "table/link/RoomUrls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::FakeConnection;
using test::RecordReply;

// The default host's room code, 00412, is the first of the four overview rooms.
LoginValues sampleLogin(const std::string& host = "10.1.2.3/QFX003-00412")
{
    return LoginValues::fromKey("4711", "pn", "pp", host);
}

class RoomLinkTest : public ::testing::Test
{
protected:
    RoomLinkTest() : link(record, pull, push, fault) { link.setLogin(sampleLogin()); }

    TableRecord record;
    FakeConnection pull;
    // The push connection is built with "DONE UL", the reply a push needs to count as sent.
    FakeConnection push{"DONE UL"};
    NetworkFaultWindow fault;
    RoomLink link;
};

TEST_F(RoomLinkTest, PullLengthRule)
{
    // 999 characters are rejected and counted; exactly 1000 are accepted.
    record.set(0, "old0");
    // After the rejected 999-character reply every field keeps its old value except the nine seat
    // face fields, which read "0".
    record.set(200, "old200");
    for (int seat = 0; seat < 9; ++seat)
        record.set(field::seatField(field::SeatFaces, seat + 1), "http://face");
    std::string shortReply = "new0|new1|";
    shortReply += std::string(999 - shortReply.size(), 'y');
    pull.reply(shortReply);
    EXPECT_FALSE(link.DataPull());
    EXPECT_EQ(link.PullFailCount(), 1);
    EXPECT_EQ(record[0], "old0");
    EXPECT_EQ(record[200], "old200");
    for (int seat = 0; seat < 9; ++seat)
        EXPECT_EQ(record[field::seatField(field::SeatFaces, seat + 1)], "0") << seat;
    EXPECT_FALSE(fault.shown());
    EXPECT_EQ(link.LastResponse(), shortReply);

    std::string exact = "new0|new1|";
    exact += std::string(1000 - exact.size(), 'y');
    pull.reply(exact);
    EXPECT_TRUE(link.DataPull());
    // The URL log holds one request per pull, the first being roomurls::pull for this login.
    EXPECT_EQ(link.PullFailCount(), 1); // a good pull does not reset the count
    EXPECT_EQ(record[0], "new0");
    EXPECT_EQ(record[1], "new1");
    EXPECT_EQ(record[2], ""); // the padding after the last bar is dropped
    EXPECT_EQ(record[200], "old200");
    ASSERT_EQ(pull.urls().size(), 2u);
    EXPECT_EQ(pull.urls()[0], roomurls::pull(link.login()));
}

TEST_F(RoomLinkTest, PullCleansFields)
{
    RecordReply reply(10);
    reply.set(3, "  two words  ").set(4, "ab\r\ncd").set(5, "\re\nf\r\n");
    std::string text = reply.text();
    // A leading CRLF is dropped with the other line breaks, so field 0 still reads "v0".
    text.insert(0, "\r\n");
    pull.reply(text);
    ASSERT_TRUE(link.DataPull());
    EXPECT_EQ(record[0], "v0");
    EXPECT_EQ(record[3], "two words");
    EXPECT_EQ(record[4], "abcd");
    EXPECT_EQ(record[5], "ef");
    EXPECT_EQ(record[9], "v9");
    EXPECT_EQ(record[10], "");
}

TEST_F(RoomLinkTest, FaultWindowCountsReconnectAttempts)
{
    EXPECT_EQ(fault.model().caption, "Vantor Poker VPN II Tunnel is not found");
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 0");
    EXPECT_FALSE(fault.shown());
    record.set(7, "kept");

    pull.reply("");
    // AmPullData returns false on a failed pull and keeps field 7, as a good pull overwrites it.
    EXPECT_FALSE(link.AmPullData(false));
    EXPECT_TRUE(fault.shown());
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 1");
    pull.reply("");
    link.AmPullData(false);
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 2");
    EXPECT_EQ(link.PullFailCount(), 2);

    pull.reply("short|reply|");
    link.AmPullData(false);
    EXPECT_EQ(link.PullFailCount(), 3);
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 2"); // a short reply is counted silently
    EXPECT_TRUE(fault.shown());
    pull.reply("");
    link.AmPullData(false);
    // An empty reply sets the counter to the full PullFailCount: two empties and a short reply
    // make 3, and the next empty shows 4.
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 4");
    EXPECT_EQ(record[7], "kept");

    pull.reply(RecordReply().text());
    EXPECT_TRUE(link.AmPullData(false));
    // A stored pull hides the fault window but leaves the fail count as it was.
    EXPECT_FALSE(fault.shown());
    EXPECT_EQ(record[7], "v7");
}

TEST_F(RoomLinkTest, EmptyThenShortThenEmpty)
{
    pull.reply("");
    link.DataPull();
    pull.reply("x|");
    link.DataPull();
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 1");
    EXPECT_EQ(link.PullFailCount(), 2);
    pull.reply("");
    link.DataPull();
    // Here empty, short, empty give fail counts 1, 2, 3; the counter shows 1, stays at 1, then
    // jumps to 3.
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 3");
}

TEST_F(RoomLinkTest, FaultWindowLines)
{
    const WindowModel& model = fault.model();
    EXPECT_EQ(model.name(), "Form9");
    EXPECT_EQ(model["Label1"].text, "Vantor Poker Rooms - Network Alert - Your Connection ");
    EXPECT_EQ(model["Label2"].text, "A Network Fault has been detected ERR 308 ");
    EXPECT_EQ(model["Label3"].text,
              "This monitor panel will check the server status and connect automaticly when the "
              "Server is available. Check your Internet connection for proper operation.");
    EXPECT_EQ(model["Label4"].text, "Reconnect attempts 0");
}

// Builds fields numbered from 0, each followed by a bar, so ("a", 3) gives "a0|a1|a2|".
std::string overviewReply(const std::string& tag, int fields)
{
    std::string text;
    for (int i = 0; i < fields; ++i)
        text += tag + std::to_string(i) + "|";
    return text;
}

TEST_F(RoomLinkTest, OverviewAcrossFourRooms)
{
    pull.reply(RecordReply().text());
    for (int room = 0; room < 4; ++room)
        pull.reply(overviewReply("p" + std::to_string(room) + "-", 3));
    for (int room = 0; room < 4; ++room)
        pull.reply(overviewReply("g" + std::to_string(room) + "-", 3));
    ASSERT_TRUE(link.AmPullData(true));
    // One pull, then four player pages for rooms 00412 to 00415, then four game pages.
    ASSERT_EQ(pull.urls().size(), 9u);
    const std::string codes[] = {"00412", "00413", "00414", "00415"};
    for (int room = 0; room < 4; ++room) {
        const std::string host = "10.1.2.3/QFX003-" + codes[room];
        EXPECT_EQ(pull.urls()[1 + room], roomurls::overviewPlayers(link.login(), host));
        EXPECT_EQ(pull.urls()[5 + room], roomurls::overviewGames(link.login(), host));
        for (int position = 0; position < 3; ++position) {
            // Rows run from 1 to 12; players fill 260 + row and games 272 + row, so room 2
            // position 1 is row 8, fields 268 and 280.
            const int row = room * 3 + position + 1;
            EXPECT_EQ(record[260 + row], "p" + std::to_string(room) + "-" + std::to_string(position)) << row;
            EXPECT_EQ(record[272 + row], "g" + std::to_string(room) + "-" + std::to_string(position)) << row;
        }
    }
    EXPECT_EQ(record[285], "v285"); // the pull's own field, not overwritten by the overview
}

TEST_F(RoomLinkTest, OverviewReplyWithFourFieldsShiftsTheRest)
{
    pull.reply(RecordReply().text());
    pull.reply(overviewReply("a", 4));
    pull.reply(overviewReply("b", 3));
    pull.reply(overviewReply("c", 3));
    pull.reply(overviewReply("d", 3));
    pull.reply(overviewReply("g", 3)); // the games pages start again at 273
    ASSERT_TRUE(link.AmPullData(true));
    // Player pages append in sequence, so a four-field first page pushes the next rooms up by one
    // and d's last field reaches 273.
    EXPECT_EQ(record[264], "a3");
    EXPECT_EQ(record[265], "b0");
    EXPECT_EQ(record[272], "d1");
    // The game pages always start at 273 and overwrite it.
    EXPECT_EQ(record[273], "g0"); // overwritten again by the first games reply
    EXPECT_EQ(record[276], "v276");
}

TEST_F(RoomLinkTest, EmptyOverviewReplyEndsTheOverview)
{
    pull.reply(RecordReply().text());
    pull.reply(overviewReply("a", 3));
    pull.reply("");
    ASSERT_TRUE(link.AmPullData(true));
    // The empty second player page stops the overview: no game pages are requested, nothing is
    // counted and no fault is shown.
    EXPECT_EQ(pull.urls().size(), 3u);
    EXPECT_EQ(record[261], "a0");
    EXPECT_EQ(record[264], "v264");
    EXPECT_EQ(link.PullFailCount(), 0);
    EXPECT_FALSE(fault.shown());
}

TEST_F(RoomLinkTest, OverviewOnlyWhenAskedAndAfterAStoredPull)
{
    pull.reply(RecordReply().text());
    link.AmPullData(false);
    // The overview needs the flag and a stored pull; an empty or short pull sends no overview
    // request.
    EXPECT_EQ(pull.urls().size(), 1u);
    pull.clear();
    pull.reply("");
    link.AmPullData(true);
    EXPECT_EQ(pull.urls().size(), 1u);
    pull.clear();
    pull.reply("x|");
    link.AmPullData(true);
    EXPECT_EQ(pull.urls().size(), 1u);
}

TEST_F(RoomLinkTest, RoomCodeAfter99999Has6Digits)
{
    link.setLogin(sampleLogin("10.1.2.3/QFX003-99998"));
    pull.setFallback("x|");
    pull.reply(RecordReply().text());
    link.AmPullData(true);
    ASSERT_EQ(pull.urls().size(), 9u);
    // From 99998 the codes run 99999, 100000, 100001, growing to six digits.
    EXPECT_NE(pull.urls()[2].find("http://10.1.2.3/QFX003-99999/"), std::string::npos);
    EXPECT_NE(pull.urls()[3].find("http://10.1.2.3/QFX003-100000/"), std::string::npos);
    EXPECT_NE(pull.urls()[4].find("http://10.1.2.3/QFX003-100001/"), std::string::npos);
}

TEST_F(RoomLinkTest, EveryChannelSendsItsField)
{
    // Indexed by channel; channel 10 has no field (-1) and sends the peek count, 3, instead.
    const int fields[] = {0, 2, 76, 64, 188, 3, 7, 186, 63, 77, -1, 159, 161, 162, 170};
    for (int i = 0; i < TableRecord::Capacity; ++i)
        record.set(i, "f" + std::to_string(i));
    link.setPeekCount(3);
    for (int ch = 1; ch <= 14; ++ch) {
        push.clear();
        // Each push sends one URL on the push connection carrying the field's value.
        EXPECT_TRUE(link.DataPush(ch)) << ch;
        ASSERT_EQ(push.urls().size(), 1u);
        const std::string expected = ch == 10 ? "3" : "f" + std::to_string(fields[ch]);
        EXPECT_EQ(push.urls()[0], roomurls::push(link.login(), ch, expected)) << ch;
        EXPECT_EQ(channel::fieldOf(ch), fields[ch]);
    }
    EXPECT_TRUE(pull.urls().empty()); // pushes go on the push connection only
}

TEST_F(RoomLinkTest, ChannelsOutsideOneToFourteenSendNothing)
{
    // Outside 1 to 14 DataPush returns false without sending, and fieldOf gives -1.
    for (int ch : {-1, 0, 15, 100}) {
        EXPECT_FALSE(link.DataPush(ch));
        EXPECT_EQ(channel::fieldOf(ch), -1);
    }
    EXPECT_TRUE(push.urls().empty());
}

TEST_F(RoomLinkTest, PushSuccessNeedsDoneUl)
{
    struct Row
    {
        const char* reply;
        bool success;
    } rows[] = {{"DONE UL", true},
                {"<html>ok DONE UL</html>", true},
                {"", false},
                {"DONE", false},
                {"done ul", false}};
    record.set(field::TurnFlag, "0");
    for (const auto& row : rows) {
        push.reply(row.reply);
        EXPECT_EQ(link.DataPush(channel::TurnFlag), row.success) << row.reply;
        EXPECT_EQ(link.LastResponse(), row.reply);
        EXPECT_EQ(record[field::TurnFlag], "0");
    }
}

TEST_F(RoomLinkTest, OfflineNoticeGoesOnThePullConnection)
{
    pull.reply("DONE OL");
    // The confirmed notice is not kept, and a retry with nothing kept returns true without
    // sending.
    EXPECT_TRUE(link.sendOfflineNotice());
    ASSERT_EQ(pull.urls().size(), 1u);
    EXPECT_EQ(pull.urls()[0], roomurls::offlineNotice(link.login()));
    EXPECT_TRUE(push.urls().empty());
    EXPECT_FALSE(link.offlineNoticePending());
    EXPECT_TRUE(link.retryOfflineNotice()); // nothing waits: nothing is sent
    EXPECT_EQ(pull.urls().size(), 1u);
}

// A notice the room did not confirm is sent again, for the room it was meant for, until the room
// confirms it; taking a seat in that room again drops it, a seat in another room does not.
TEST_F(RoomLinkTest, AnUnconfirmedOfflineNoticeIsSentAgainUntilTheRoomConfirmsIt)
{
    const std::string notice = roomurls::offlineNotice(link.login());
    for (const char* lost : {"", "<html>busy</html>"}) {
        SCOPED_TRACE(lost);
        pull.clear();
        pull.reply(lost);
        // An unconfirmed notice stays pending; the retry still sends the URL for room 00412 though
        // the login now names 00413.
        EXPECT_FALSE(link.sendOfflineNotice());
        EXPECT_TRUE(link.offlineNoticePending());
        link.setLogin(sampleLogin("10.1.2.3/QFX003-00413")); // the player moves on meanwhile
        pull.reply("");
        EXPECT_FALSE(link.retryOfflineNotice());
        pull.reply("DONE OL");
        EXPECT_TRUE(link.retryOfflineNotice());
        EXPECT_FALSE(link.offlineNoticePending());
        // After confirmation the retry sends nothing, so the log holds the notice three times.
        EXPECT_TRUE(link.retryOfflineNotice());
        EXPECT_EQ(pull.urls(), (std::vector<std::string>{notice, notice, notice}));
        link.setLogin(sampleLogin());
    }

    pull.reply("");
    link.sendOfflineNotice();
    // Dropping a notice for another room keeps it; naming its own room removes it.
    link.dropOfflineNotice("10.1.2.3/QFX003-00413"); // another room: kept
    EXPECT_TRUE(link.offlineNoticePending());
    link.dropOfflineNotice("10.1.2.3/QFX003-00412");
    EXPECT_FALSE(link.offlineNoticePending());

    // Notices for two rooms are kept apart: a confirmed one for the one room leaves the other's.
    const std::string other = roomurls::offlineNotice(sampleLogin("10.1.2.3/QFX003-00414"));
    pull.clear();
    pull.reply("");
    link.sendOfflineNotice();
    link.setLogin(sampleLogin("10.1.2.3/QFX003-00414"));
    pull.reply("");
    link.sendOfflineNotice();
    link.setLogin(sampleLogin());
    pull.reply("DONE OL");
    // Confirming room 00412's notice again leaves room 00414's pending, and the retry then
    // confirms that one.
    EXPECT_TRUE(link.sendOfflineNotice());
    EXPECT_TRUE(link.offlineNoticePending());
    pull.reply("DONE OL");
    EXPECT_TRUE(link.retryOfflineNotice());
    EXPECT_EQ(pull.urls(), (std::vector<std::string>{notice, other, notice, other}));
}

} // namespace
} // namespace vantor
