/*
 * Checks three handler steps that read the table record and answer on the push connection. Talk
 * delivery splits the room's talk block into lines, appends them to the talk list and
 * acknowledges. The peek report fills the labels, turned around the own seat. The change-logout
 * step resends the table position and handles a logout from the server. The tests count push URLs
 * and read each one's channel and value with pushedChannel and pushedValue.
 */
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/TableFakes.h"
#include "table/tick/TalkDelivery.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

struct TalkCase
{
    std::string block;
    std::vector<std::string> lines;
};

// A block is cut at each ";" and text after the last ";" is dropped. Each message is chopped into
// 38-byte pieces without splitting a character, and "a;;b;" keeps its empty line. In the last
// case, 38 bytes that do not form complete characters stay one line.
TEST(TalkLinesTest, CutsMessagesAt38)
{
    const std::string fifty(50, 'm');
    const std::string exactly38(38, 'e');
    const TalkCase cases[] = {
        {"Ann : hi;" + fifty + ";trailing", {"Ann : hi", fifty.substr(0, 38), fifty.substr(38)}},
        {exactly38 + ";", {exactly38}},
        {exactly38 + "x;", {exactly38, "x"}},
        {std::string(100, 'z') + ";", {std::string(38, 'z'), std::string(62, 'z')}},
        {"no end", {}},
        {"", {}},
        {"a;;b;", {"a", "", "b"}},
        // 37 letters and two "é": the cut falls after the first "é", never inside it
        {std::string(37, 'e') + "\xC3\xA9\xC3\xA9;", {std::string(37, 'e') + "\xC3\xA9", "\xC3\xA9"}},
        {std::string(38, '\xE2') + ";", {std::string(38, '\xE2')}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TalkDelivery::talkLines(c.block), c.lines) << c.block;
}

class TalkDeliveryTest : public ::testing::Test
{
protected:
    WindowRig rig;
    Control& list() { return rig.form()[controls::TalkList]; }
};

TEST_F(TalkDeliveryTest, DeliversAndAcknowledges13Then12)
{
    // TalkState "2" is the only value that makes the step deliver.
    rig.record().set(field::TalkState, "2");
    rig.record().set(field::TalkBlock, "Bob : hello;" + std::string(50, 'q') + ";rest");
    rig.form()[controls::TalkSend].enabled = false;
    rig.form()[controls::TalkInput].enabled = false;
    rig.form()[controls::TalkInput].text = "typed";
    list().items = {"earlier"};
    // The 50 q's come out as 38 and 12, and "rest" has no ";" so it is dropped. The input is
    // opened and emptied, and the step acknowledges by pushing " " (sent as %20) on the talk-line
    // channel before "0" on the talk-state channel.
    rig.window.steps().talk.AmMessageBlockMT();

    EXPECT_EQ(list().items, (std::vector<std::string>{"earlier", "Bob : hello", std::string(38, 'q'),
                                                      std::string(12, 'q')}));
    EXPECT_TRUE(rig.form()[controls::TalkMarker].visible);
    EXPECT_TRUE(rig.form()[controls::TalkSend].enabled);
    EXPECT_TRUE(rig.form()[controls::TalkInput].enabled);
    EXPECT_EQ(rig.form()[controls::TalkInput].text, "");
    EXPECT_EQ(rig.record()[field::TalkState], "0");
    EXPECT_EQ(rig.record()[field::TalkLine], " ");
    ASSERT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::TalkLine);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "%20");
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[1]), channel::TalkState);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[1]), "0");
}

TEST_F(TalkDeliveryTest, ListIsEmptiedAboveFortyLines)
{
    struct Row
    {
        int before;
        std::size_t after;
    } rows[] = {{41, 1}, {40, 41}, {0, 1}};
    for (const auto& row : rows) {
        list().items.assign(static_cast<std::size_t>(row.before), "old");
        rig.record().set(field::TalkState, "2");
        rig.record().set(field::TalkBlock, "new;");
        rig.window.steps().talk.AmMessageBlockMT();
        EXPECT_EQ(list().items.size(), row.after) << row.before;
        EXPECT_EQ(list().items.back(), "new");
    }
}

TEST_F(TalkDeliveryTest, NothingUnlessStateIsTwo)
{
    // The comparison is exact: "22" does not count, and neither the list, the state nor the push
    // log changes.
    for (const char* talkState : {"0", "1", "", "22"}) {
        rig.record().set(field::TalkState, talkState);
        rig.record().set(field::TalkBlock, "x;");
        rig.window.steps().talk.AmMessageBlockMT();
        EXPECT_TRUE(list().items.empty()) << talkState;
        EXPECT_EQ(rig.record()[field::TalkState], talkState);
    }
    EXPECT_TRUE(rig.push.urls().empty());
}

TEST_F(TalkDeliveryTest, EmptyBlockStillReopensAndAcknowledges)
{
    rig.record().set(field::TalkState, "2");
    // An empty block appends nothing, so the marker stays hidden and 45 old lines are not emptied,
    // yet the input opens and both acknowledgements go out.
    rig.record().set(field::TalkBlock, "");
    list().items.assign(45, "old");
    rig.window.steps().talk.AmMessageBlockMT();
    EXPECT_EQ(list().items.size(), 45u);
    EXPECT_FALSE(rig.form()[controls::TalkMarker].visible);
    EXPECT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(rig.record()[field::TalkState], "0");
}

TEST(PeekReportTest, LabelsFollowTheTurnedSeats)
{
    WindowRig rig;
    for (int seat = 1; seat <= 9; ++seat)
        rig.record().set(field::seatField(field::SeatPeeks, seat), "peeks of " + std::to_string(seat));
    rig.record().set(field::OwnSeat, "3");
    // With own seat 3, label p shows seat (p + 3 + 4) % 9 + 1: position 4 shows seat 3 and
    // position 0 shows seat 8.
    rig.window.steps().peeks.AmPeekReport();
    auto label = [&](int p) { return rig.form()[controls::at(controls::PeekLabels, p)].text; };
    EXPECT_EQ(label(4), rig.record()[field::seatField(field::SeatPeeks, 3)]);
    EXPECT_EQ(label(0), rig.record()[field::seatField(field::SeatPeeks, 8)]);
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(label(p), "peeks of " + std::to_string((p + 3 + 4) % 9 + 1)) << p;

    // Without a valid own seat the step leaves the labels as they were, so label 4 keeps "peeks of
    // 3" even though the record changed.
    for (const char* noSeat : {"", "0", "10", "x"}) {
        rig.record().set(field::OwnSeat, noSeat);
        rig.record().set(field::seatField(field::SeatPeeks, 3), "changed");
        rig.window.steps().peeks.AmPeekReport();
        EXPECT_EQ(label(4), "peeks of 3") << noSeat;
    }
}

class ChangeLogoutTest : public ::testing::Test
{
protected:
    ChangeLogoutTest()
    {
        rig.state().SeatRequest = "2";
        rig.state().SeatedFlag = 1;
        rig.state().AtTable = 1;
        rig.state().TableActive = 1;
        rig.form().visible = true;
    }
    void run() { rig.window.steps().changeLogout.AmTableChangeLogout(); }
    WindowRig rig;
};

TEST_F(ChangeLogoutTest, TablePositionIsResentOncePerHand)
{
    // Pending 1 arms the resend and ResendRequest "1" is the server's ask; the seat request "2"
    // goes out on the table-position channel and is stored in the record.
    rig.state().SeatRequestPending = 1;
    rig.state().SitOutMode = 1;
    rig.state().HandsSatOut = 4;
    rig.record().set(field::ResendRequest, "1");
    rig.record().set(field::TablePosition, "0");
    run();
    ASSERT_EQ(rig.push.urls().size(), 1u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::TablePosition);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "2");
    EXPECT_EQ(rig.record()[field::TablePosition], "2");
    // Pending moves to 2, which blocks a second send in the same hand.
    EXPECT_EQ(rig.state().SeatRequestPending, 2);
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_EQ(rig.state().HandsSatOut, 0);
    EXPECT_TRUE(rig.form()[controls::SitOutBadge].visible);
    EXPECT_TRUE(rig.form()[controls::DealerStatus].visible);
    EXPECT_EQ(rig.form()[controls::DealerStatus].picture,
              rig.form()[controls::at(controls::DealerStatusPictures, 0)].picture);
    EXPECT_TRUE(rig.form()[controls::ProgressImage].visible);

    run(); // the server still asks: not sent again in this hand
    EXPECT_EQ(rig.push.urls().size(), 1u);

    // Pending 0 is not re-armed by this step, so nothing is sent.
    rig.state().SeatRequestPending = 0; // a new hand
    run();
    EXPECT_EQ(rig.push.urls().size(), 1u); // only the seating flow arms it again
}

TEST_F(ChangeLogoutTest, NoResendWithoutRequest)
{
    rig.state().SeatRequestPending = 1;
    // Only "1" asks for a resend; "0", "", "2" and "11" leave pending at 1 and push nothing.
    for (const char* request : {"0", "", "2", "11"}) {
        rig.record().set(field::ResendRequest, request);
        run();
    }
    EXPECT_TRUE(rig.push.urls().empty());
    EXPECT_EQ(rig.state().SeatRequestPending, 1);
}

TEST_F(ChangeLogoutTest, ServerLogoutAcknowledgedOnceAndBackToTheLobby)
{
    rig.state().LiveVideoFlag = 1;
    // A logout "1" is answered with "0" on the logout channel, the record is reset to "0", the
    // offline notice is pulled, and the window leaves for the lobby.
    rig.record().set(field::Logout, "1");
    run();
    ASSERT_EQ(rig.push.urls().size(), 1u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::Logout);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "0");
    EXPECT_EQ(rig.record()[field::Logout], "0");
    ASSERT_EQ(rig.pull.urls().size(), 1u);
    EXPECT_NE(rig.pull.urls()[0].find("/gameplay/UupdateOL.asp?"), std::string::npos);
    EXPECT_EQ(rig.state().AtTable, 0);
    EXPECT_EQ(rig.state().SeatedFlag, 0);
    EXPECT_EQ(rig.state().LiveVideoFlag, 0);
    EXPECT_EQ(rig.state().TableActive, 1);
    EXPECT_FALSE(rig.form().visible);
    EXPECT_EQ(rig.lobby.shows, 1);

    // Because the record now holds "0", neither a second run nor a tick sends again or shows the
    // lobby again.
    run();
    rig.window.tick().DataTableUD();
    EXPECT_EQ(rig.push.urls().size(), 1u);
    EXPECT_EQ(rig.pull.urls().size(), 1u);
    EXPECT_EQ(rig.lobby.shows, 1);
}

} // namespace
} // namespace vantor
