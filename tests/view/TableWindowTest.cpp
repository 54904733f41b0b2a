/*
 * Checks the table window on its own rig: what loading sets up (size, timers, control places,
 * canned chat lines), how logging in turns the seat plates around the player's own seat, and how
 * activation, resizing, close requests and the pull and face timers behave. Each test builds a
 * fresh WindowRig, which already hands over a loaded window, as the first test shows by reading it
 * without calling load(). The test then drives the window through window calls or form events and
 * reads the form model and the shared table state.
 */
#include "view/window/TableWindow.h"

#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/link/RoomUrls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::RecordReply;
using test::WindowRig;

// Nothing is called after the rig is built, so every value checked here is what construction and
// load leave behind.
TEST(TableWindowTest, LoadSetsUpTheWindow)
{
    WindowRig rig;
    TableWindow& window = rig.window;
    WindowModel& form = rig.form();
    EXPECT_EQ(form.name(), "Form1");
    EXPECT_EQ(form.place, (Twips{0, 0, 19410, 10860}));
    // Of the five timers on the form, only Timer3 and Timer6 are running after load; the deal, bet
    // clock and showdown timers start disabled.
    EXPECT_TRUE(window.timers().Timer3.enabled());
    EXPECT_TRUE(window.timers().Timer6.enabled());
    EXPECT_FALSE(window.timers().DealTimer.enabled());
    EXPECT_FALSE(window.timers().BetClockTimer.enabled());
    EXPECT_FALSE(window.timers().ShowdownTimer.enabled());
    EXPECT_EQ(rig.state().TableActive, 0);
    EXPECT_EQ(form.timers().size(), 5u);

    struct Place
    {
        const char* name;
        int left;
        int top;
    } places[] = {{controls::TableMonitor, 4185, -30},
                  {controls::EvaluationPanel, 4200, 0},
                  {controls::TalkPanel, 5550, -30},
                  {controls::InvitePanel, 4260, -30},
                  {controls::NoticePanel, 4290, 0},
                  {"Image1(0)", 11160, 330},
                  {"Image1(3)", 11385, 7140},
                  {"Image1(5)", 3540, 7170},
                  {"Image1(8)", 3345, 300},
                  {"Image2(0)", 4845, 3600},
                  {"Image2(4)", 9330, 3600}};
    // Each entry pins only left and top; the name is streamed so a failing row can be told apart.
    for (const auto& p : places) {
        EXPECT_EQ(form[p.name].place.left, p.left) << p.name;
        EXPECT_EQ(form[p.name].place.top, p.top) << p.name;
    }
    EXPECT_EQ(form[controls::EvaluationPanel].place.height, 1890);
    const Control& bottom = form[controls::EvaluationBottom];
    // The bottom strip must end exactly at the panel's height, so it sits flush with the panel's
    // lower edge.
    EXPECT_EQ(bottom.place.top + bottom.place.height, 1890);
    // All five board card images share one size.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form[controls::at(controls::BoardCards, i)].place.width, 1035);
        EXPECT_EQ(form[controls::at(controls::BoardCards, i)].place.height, 1365);
    }
    EXPECT_TRUE(form[controls::FeltwiseLabel].visible);
    EXPECT_EQ(form[controls::FeltwiseLabel].text, "Feltwise Kit");
    const auto& canned = form[controls::CannedComments].items;
    // The canned list is pinned by its size and three sample entries: first, index 12 and last.
    ASSERT_EQ(canned.size(), 21u);
    EXPECT_EQ(canned.front(), "Be right back");
    EXPECT_EQ(canned[12], "Nice play / no problem!");
    EXPECT_EQ(canned.back(), "You are welcome!");
    EXPECT_EQ(form[controls::QuitGameItem].text, "&Quit Game");
}

TEST(TableWindowTest, LoadClearsTheStartFlags)
{
    WindowRig rig;
    TableState& s = rig.state();
    s.DealSeen = s.HandDealt = s.MotionHold = s.DealTick = s.SitOutMode = 1;
    s.LiveDealerFlag = s.DealerVideoFlag = s.ChipViewMode = s.Peeking = s.TableActive = 1;
    rig.window.timers().ShowdownTimer.setEnabled(true);
    // load() runs a second time after every start flag is set to 1 and the showdown timer is
    // started, to show that load resets them itself rather than relying on fresh state.
    rig.window.load();
    for (int value : {s.DealSeen, s.HandDealt, s.MotionHold, s.DealTick, s.SitOutMode, s.LiveDealerFlag,
                      s.DealerVideoFlag, s.ChipViewMode, s.Peeking, s.TableActive})
        EXPECT_EQ(value, 0);
    EXPECT_FALSE(rig.window.timers().ShowdownTimer.enabled());
}

// One plate expectation: the own seat written to the record, the plate position read back, and the
// seat number its picture must show.
struct PlateCase
{
    const char* ownSeat;
    int position;
    int seatShown;
};

TEST(TableWindowTest, DataLogInTurnsTheSeatPlates)
{
    // The cases fit one rule: the own seat is drawn at position 4 and the plate at position p
    // shows seat ((own - 1 + p - 4) mod 9) + 1; for own seat 1 at position 0 that is (0 - 4) mod 9
    // = 5, plus 1, seat 6.
    const PlateCase cases[] = {{"1", 4, 1}, {"1", 0, 6}, {"1", 8, 5}, {"9", 0, 5}, {"7", 4, 7}, {"7", 0, 3}};
    for (const auto& c : cases) {
        WindowRig rig;
        rig.record().set(field::OwnSeat, c.ownSeat);
        rig.window.DataLogIN();
        EXPECT_EQ(rig.form()[controls::at(controls::SeatPlates, c.position)].picture,
                  "plate/" + std::to_string(c.seatShown))
            << c.ownSeat << " at " << c.position;
        // Login marks the table active whether or not the plates were turned.
        EXPECT_EQ(rig.state().TableActive, 1);
    }
}

TEST(TableWindowTest, DataLogInWithoutSeatLeavesThePlates)
{
    // Empty, zero, out-of-range and non-numeric seats all leave the plates untouched, so only
    // seats 1 to 9 turn them.
    for (const char* seat : {"", "0", "10", "abc"}) {
        WindowRig rig;
        rig.form()["SeatPlate(2)"].picture = "earlier";
        rig.record().set(field::OwnSeat, seat);
        rig.window.DataLogIN();
        EXPECT_EQ(rig.form()["SeatPlate(2)"].picture, "earlier") << seat;
        EXPECT_EQ(rig.state().TableActive, 1);
    }
}

TEST(TableWindowTest, ActivationShowsTheCharityPage)
{
    WindowRig rig;
    // The activation event is fired straight on the form's event sink.
    rig.form().events->activated();
    EXPECT_EQ(rig.state().AtTable, 1);
    EXPECT_TRUE(rig.form()[controls::Browser].visible);
    EXPECT_EQ(rig.form()[controls::Browser].text, "http://10.0.0.9/QFX003-00300/branding/QXcharity/");
}

TEST(TableWindowTest, SizeRule)
{
    WindowRig rig;
    rig.form().place = Twips{100, 200, 5000, 3000};
    rig.form().events->resized();
    // Resizing keeps the window's left and top but forces width and height back to fixed values.
    EXPECT_EQ(rig.form().place, (Twips{100, 200, 19410, 10860}));
    rig.form()[controls::NarrowArrow].visible = true;
    rig.form().events->resized();
    // With the narrow arrow visible the forced width is the smaller one; the height does not
    // change.
    EXPECT_EQ(rig.form().place, (Twips{100, 200, 15420, 10860}));
}

TEST(TableWindowTest, ClosesOnlyWhenTheProgramEnds)
{
    WindowRig rig;
    // Every exit mode other than 2 vetoes the close request.
    for (int mode : {0, 1, 3}) {
        rig.state().ExitMode = mode;
        EXPECT_FALSE(rig.form().events->closeRequested()) << mode;
    }
    rig.state().ExitMode = 2;
    EXPECT_TRUE(rig.form().events->closeRequested());
}

TEST(TableWindowTest, TickThroughTheWindow)
{
    WindowRig rig;
    RecordReply reply;
    // The record gives own seat 3 a peek count, a new pull interval and one talk entry ending in a
    // semicolon.
    reply.set(field::OwnSeat, "3")
        .set(field::seatField(field::SeatPeeks, 3), "2")
        .set(field::PullInterval, "2")
        .set(field::TalkState, "2")
        .set(field::TalkBlock, "hi;");
    rig.pull.setFallback(reply.text());
    // PullInterval 1 and DealSeen 1 are set before login so that the first Timer3 tick already
    // pulls.
    rig.state().PullInterval = 1;
    rig.state().DealSeen = 1;
    rig.window.DataLogIN();
    rig.window.timers().Timer3.tick();
    EXPECT_EQ(rig.record()[0], "v0");
    // The pulled interval overwrites the local one.
    EXPECT_EQ(rig.state().PullInterval, 2);
    // Seat 3's peek count lands on PeekLabel(4) because the own seat is drawn at position 4.
    EXPECT_EQ(rig.form()["PeekLabel(4)"].text, "2");
    // The semicolon ends the entry and is not kept in the list.
    EXPECT_EQ(rig.form()[controls::TalkList].items, std::vector<std::string>{"hi"});
    // The tick leaves its timer running for the next pull.
    EXPECT_TRUE(rig.window.timers().Timer3.enabled());

    // the face timer counts seconds for the face refresh
    for (int i = 0; i < 3; ++i)
        rig.window.timers().Timer6.tick();
    // Each Timer6 tick adds one to FaceCounter.
    EXPECT_EQ(rig.state().FaceCounter, 3);
}

TEST(TableWindowTest, EmptyPullShowsTheFaultWindow)
{
    WindowRig rig;
    rig.state().PullInterval = 1;
    rig.window.DataLogIN();
    // Nothing is scripted here, so both pulls come back empty; two empty pulls open the fault
    // window with a count of 2.
    rig.window.timers().Timer3.tick();
    rig.window.timers().Timer3.tick();
    EXPECT_TRUE(rig.window.faultWindow().shown());
    EXPECT_EQ(rig.window.faultWindow().counterLine(), "Reconnect attempts 2");
    // A well-formed record, even one with no fields set, ends the fault and hides the window.
    rig.pull.setFallback(RecordReply().text());
    rig.window.timers().Timer3.tick();
    EXPECT_FALSE(rig.window.faultWindow().shown());
}

} // namespace
} // namespace vantor
