/*
 * Tests AmTableChangeLogout on a WindowRig whose push and pull connections record their URLs. When
 * the record's resend flag is exactly "1" and a seat request is pending, it resends the requested
 * table position, at most once per hand. That resend also ends sit-out. On a server logout it
 * acknowledges on the logout channel, pulls the offline notice, leaves the table and shows the
 * lobby once.
 */
#include "table/tick/TableChangeLogout.h"

#include "protocol/PushChannels.h"
#include "support/PushUrl.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

class ChangeLogoutTest : public ::testing::Test
{
protected:
    // The rig starts seated, at an active table, with a visible form and seat request "2", which
    // is the value resent as the table position.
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
    // Pending 1 arms the resend. After sending it becomes 2, which blocks later sends until the
    // seating flow sets 1 again.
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
    EXPECT_EQ(rig.state().SeatRequestPending, 2);
    // The resend also ends sit-out mode and its count.
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_EQ(rig.state().HandsSatOut, 0);
    EXPECT_FALSE(rig.form()[controls::SitOutBadge].visible); // no badge the room would not bear out
    EXPECT_FALSE(rig.form()[controls::SitOutCount].visible);
    EXPECT_TRUE(rig.form()[controls::DealerStatus].visible);
    // The dealer status shows the first of its pictures.
    EXPECT_EQ(rig.form()[controls::DealerStatus].picture,
              rig.form()[controls::at(controls::DealerStatusPictures, 0)].picture);
    EXPECT_TRUE(rig.form()[controls::ProgressImage].visible);

    run(); // the server still asks: not sent again in this hand
    EXPECT_EQ(rig.push.urls().size(), 1u);

    rig.state().SeatRequestPending = 0; // a new hand
    run();
    // Pending 0 does not arm it.
    EXPECT_EQ(rig.push.urls().size(), 1u); // only the seating flow arms it again
}

TEST_F(ChangeLogoutTest, NoResendWithoutRequest)
{
    rig.state().SeatRequestPending = 1;
    // Only exactly "1" asks for a resend, so "11" and "2" do nothing and pending stays 1.
    for (const char* request : {"0", "", "2", "11"}) {
        rig.record().set(field::ResendRequest, request);
        run();
    }
    EXPECT_TRUE(rig.push.urls().empty());
    EXPECT_EQ(rig.state().SeatRequestPending, 1);
}

TEST_F(ChangeLogoutTest, ServerLogoutAcknowledgedOnceAndBackToTheLobby)
{
    // Live video is switched on so that the logout can be seen to clear it.
    rig.state().LiveVideoFlag = 1;
    rig.record().set(field::Logout, "1");
    run();
    ASSERT_EQ(rig.push.urls().size(), 1u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::Logout);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "0");
    // The record's logout field is set back to "0", which keeps later runs from logging out again.
    EXPECT_EQ(rig.record()[field::Logout], "0");
    ASSERT_EQ(rig.pull.urls().size(), 1u);
    // The offline notice page is pulled once.
    EXPECT_NE(rig.pull.urls()[0].find("/gameplay/UupdateOL.asp?"), std::string::npos);
    EXPECT_EQ(rig.state().AtTable, 0);
    EXPECT_EQ(rig.state().SeatedFlag, 0);
    EXPECT_EQ(rig.state().LiveVideoFlag, 0);
    // TableActive stays 1, while AtTable, SeatedFlag and LiveVideoFlag drop to 0.
    EXPECT_EQ(rig.state().TableActive, 1);
    EXPECT_FALSE(rig.form().visible);
    EXPECT_EQ(rig.lobby.shows, 1);

    // Neither another run nor a DataTableUD tick sends, pulls or shows the lobby again.
    run();
    rig.window.tick().DataTableUD();
    EXPECT_EQ(rig.push.urls().size(), 1u);
    EXPECT_EQ(rig.pull.urls().size(), 1u);
    EXPECT_EQ(rig.lobby.shows, 1);
}

} // namespace
} // namespace vantor
