/*
 * Drives the live video panel through the window's click and play-state handlers. The fixture
 * stores a dealer address and one address per seat in the record and gives each position's name
 * label a traceable text. idleLook captures the closed state: player, close link and mute link
 * hidden, with the dealer plate and video frame shown. Clicking the dealer plate or a name label
 * opens the player on the matching address. The close link or a stopped-playback report restores
 * the idle look, and the mute link toggles a volume that carries over from one video to the next.
 */
#include "view/LiveVideo.h"

#include "protocol/RecordFields.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "view/SeatDisplayControls.h"
#include "view/window/TableMenus.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;
using namespace videoctl;

class LiveVideoTest : public ::testing::Test
{
protected:
    LiveVideoTest()
    {
        // Seat k's video address is record field 77 + k, so seats 1 to 9 fill fields 78 to 86. The
        // labels read Name0 to Name8 so a link caption can be traced back to its position.
        rig.record().set(field::DealerVideo, "http://10.0.0.9/live/Dealer.mp4");
        for (int seat = 1; seat <= 9; ++seat)
            rig.record().set(77 + seat, "http://10.0.0.9/live/Seat" + std::to_string(seat) + ".mp4");
        for (int p = 0; p < 9; ++p)
            rig.form()[WindowModel::indexed(seatctl::NameLabels, p)].text = "Name" + std::to_string(p);
    }
    Control& player() { return rig.form()[videoctl::LiveVideo]; }
    Control& link() { return rig.form()[LiveVideoLink]; }
    Control& mute() { return rig.form()[MuteLink]; }
    // This is the state every close path must return to; checking for an empty player text shows
    // that closing also drops the address rather than just hiding the player.
    bool idleLook()
    {
        return !player().visible && player().text.empty() && !link().visible && !mute().visible &&
               rig.form()[DealerPlate].visible && rig.form()[VideoFrame].visible;
    }
    // Stores the text flag as a number on the window state; only 1 lets the dealer plate open its
    // video in these tests.
    void liveDealer(const char* flag) { rig.state().LiveDealerFlag = std::atoi(flag); }

    WindowRig rig;
};

TEST_F(LiveVideoTest, DealerPlateOpensTheDealerVideoAndTheLinkClosesIt)
{
    ASSERT_TRUE(idleLook());
    liveDealer("1");
    // With LiveDealerFlag 1 the plate opens the dealer video: the plate and the frame hide, the
    // link names the dealer feed, and both DealerVideoFlag and SeatVideoFlag become 1.
    rig.window.click(DealerPlate);
    EXPECT_TRUE(player().visible);
    EXPECT_EQ(player().text, "http://10.0.0.9/live/Dealer.mp4");
    EXPECT_EQ(link().text, "Live DEALER Feed  |Close");
    EXPECT_TRUE(link().visible);
    EXPECT_TRUE(mute().visible);
    EXPECT_FALSE(rig.form()[DealerPlate].visible);
    EXPECT_FALSE(rig.form()[VideoFrame].visible);
    EXPECT_EQ(rig.state().DealerVideoFlag, 1);
    EXPECT_EQ(rig.window.video().SeatVideoFlag, 1);

    // Closing through the link clears DealerVideoFlag and restores the idle look.
    rig.window.click(LiveVideoLink);
    EXPECT_TRUE(idleLook());
    EXPECT_EQ(rig.state().DealerVideoFlag, 0);
}

TEST_F(LiveVideoTest, NoLiveDealerOrARoomVideoKeepsTheDealerVideoClosed)
{
    // LiveDealerFlag 0 and 2 both leave the dealer plate inert.
    for (const char* flag : {"0", "2"}) {
        liveDealer(flag);
        rig.form()[controls::TalkPanel].visible = true;
        rig.form()[controls::InvitePanel].visible = true;
        rig.form()[controls::NoticePanel].visible = true;
        rig.window.click(DealerPlate);
        EXPECT_TRUE(idleLook()) << flag;
        // The camera button still hides the three panels.
        rig.window.click(WindowModel::indexed(menuctl::Toolbar, 4));
        EXPECT_TRUE(idleLook()) << flag;
        EXPECT_FALSE(rig.form()[controls::TalkPanel].visible);
        EXPECT_FALSE(rig.form()[controls::InvitePanel].visible);
        EXPECT_FALSE(rig.form()[controls::NoticePanel].visible);
    }
    liveDealer("1");
    // With a room video running (LiveVideoFlag 1), neither the camera button nor a name label
    // opens a video, even with LiveDealerFlag 1.
    rig.state().LiveVideoFlag = 1;
    rig.window.click(WindowModel::indexed(menuctl::Toolbar, 4));
    EXPECT_TRUE(idleLook());
    rig.window.click(WindowModel::indexed(seatctl::NameLabels, 2));
    EXPECT_TRUE(idleLook()) << "a room video keeps the seat videos closed too";
}

TEST_F(LiveVideoTest, SeatVideoFieldFollowsTheOwnSeat)
{
    struct Case
    {
        int ownSeat, position, seat;
    } cases[] = {{5, 0, 1}, {1, 0, 6}, {5, 4, 5}, {9, 8, 4}, {3, 5, 4}};
    for (const auto& c : cases) {
        rig.record().set(field::OwnSeat, std::to_string(c.ownSeat));
        rig.window.click(WindowModel::indexed(seatctl::NameLabels, c.position));
        EXPECT_EQ(player().text, "http://10.0.0.9/live/Seat" + std::to_string(c.seat) + ".mp4")
            << "own seat " << c.ownSeat << " position " << c.position;
        // The caption takes the clicked label's text, and WatchedPosition keeps the display
        // position, not the seat number.
        EXPECT_EQ(link().text, "Name" + std::to_string(c.position) + " Poker Face  |Close");
        EXPECT_EQ(rig.window.video().WatchedPosition, c.position);
        EXPECT_EQ(rig.state().DealerVideoFlag, 0);
        EXPECT_EQ(rig.window.video().SeatVideoFlag, 1);
    }
}

TEST_F(LiveVideoTest, EmptySeatFieldOpensAnEmptyPlayerThatTheLinkCloses)
{
    rig.record().set(field::OwnSeat, "5");
    // With own seat 5, position 0 is seat 1, whose video field is 78. An empty address still opens
    // the player, with no address, and the close link still closes it.
    rig.record().set(78, "");
    rig.window.click(WindowModel::indexed(seatctl::NameLabels, 0));
    EXPECT_TRUE(player().visible);
    EXPECT_EQ(player().text, "");
    EXPECT_TRUE(link().visible);
    rig.window.click(LiveVideoLink);
    EXPECT_TRUE(idleLook());
}

TEST_F(LiveVideoTest, EndOfPlaybackClosesThePlayerButKeepsTheFlags)
{
    liveDealer("1");
    rig.window.click(DealerPlate);
    // Only the stopped state closes the player; state 3 leaves it as it is.
    rig.window.playStateChange(videoctl::LiveVideo, 3); // playing: nothing changes
    EXPECT_TRUE(player().visible);
    rig.window.playStateChange("SomeOtherPlayer", LiveVideo::PlayStateStopped);
    EXPECT_TRUE(player().visible) << "another player's reports are ignored";
    // Stopping closes the player like the link does, but both video flags stay at 1, whereas the
    // close link clears DealerVideoFlag.
    rig.window.playStateChange(videoctl::LiveVideo, LiveVideo::PlayStateStopped);
    EXPECT_TRUE(idleLook());
    EXPECT_EQ(rig.state().DealerVideoFlag, 1);
    EXPECT_EQ(rig.window.video().SeatVideoFlag, 1);
}

TEST_F(LiveVideoTest, MuteIsKeptAcrossVideos)
{
    liveDealer("1");
    rig.window.click(DealerPlate);
    EXPECT_EQ(mute().text, "Mute");
    // The player value is 100 while the link offers Mute and 0 while it offers Listen.
    EXPECT_EQ(player().value, 100);
    rig.window.click(MuteLink);
    EXPECT_EQ(mute().text, "Listen");
    EXPECT_EQ(player().value, 0);
    rig.window.click(LiveVideoLink);
    // Closing one video and opening a seat video keeps the muted value at 0; the next click brings
    // it back to 100.
    rig.window.click(WindowModel::indexed(seatctl::NameLabels, 1));
    EXPECT_EQ(mute().text, "Listen");
    EXPECT_EQ(player().value, 0);
    rig.window.click(MuteLink);
    EXPECT_EQ(mute().text, "Mute");
    EXPECT_EQ(player().value, 100);
}

} // namespace
} // namespace vantor
