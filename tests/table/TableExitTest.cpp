/*
 * Checks what leaving a table does, through the quit menu item, the countdown panel and the
 * countdown label. The fixture puts the window in a seated, active, sat-out state, with a running
 * showdown timer, a nonzero showdown tick, several panels shown and the form placed at 300,450.
 * expectCommonLeave holds what every leave shares: one offline notice pulled, sit-out cleared, the
 * form hidden, the lobby moved to the form's corner and shown once, and one sound played. Each
 * test then checks what only its path clears, or leaves alone. Further tests cover ending a turn
 * that is under way, sending an unconfirmed notice again, and muted sounds.
 */
#include "table/entry/TableExit.h"

#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/link/RoomUrls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

class TableExitTest : public ::testing::Test
{
protected:
    TableExitTest()
    {
        // Gives the rig a real file, so the one played path can be compared with this file in the
        // temp folder.
        rig.folder.write("sounds/install_complete.wma", "wma");
        rig.state().TableActive = 1;
        rig.state().SeatedFlag = 1;
        rig.state().AtTable = 1;
        rig.state().SitOutMode = 1;
        // A nonzero tick lets the countdown tests see it reset to 0, and lets the menu test see it
        // left alone.
        rig.window.steps().showdown.sequence().ShowdownTick = 9;
        rig.form().visible = true;
        // Only the first two values matter here: expectCommonLeave expects the lobby to be moved
        // to this left and top.
        rig.form().place = Twips{300, 450, 19410, 10860};
        for (const char* name :
             {controls::SitOutBadge, controls::SitOutCount, controls::TableMonitor, controls::SeatedPanel,
              controls::WinnersPanel, controls::DealerStatus, controls::CountdownPanel})
            rig.form()[name].visible = true;
        rig.window.timers().ShowdownTimer.setEnabled(true);
    }
    void expectCommonLeave()
    {
        // Exactly one pull URL, and it must be the offline notice built from the rig's login:
        // leaving sends nothing else on the pull connection.
        ASSERT_EQ(rig.pull.urls().size(), 1u);
        EXPECT_EQ(rig.pull.urls()[0], roomurls::offlineNotice(rig.window.link().login()));
        EXPECT_EQ(rig.state().SitOutMode, 0);
        EXPECT_FALSE(rig.form()[controls::SitOutBadge].visible);
        EXPECT_FALSE(rig.form()[controls::SitOutCount].visible);
        EXPECT_FALSE(rig.form().visible);
        EXPECT_EQ(rig.lobby.movedLeft, 300);
        EXPECT_EQ(rig.lobby.movedTop, 450);
        EXPECT_EQ(rig.state().AtTable, 0);
        EXPECT_EQ(rig.state().SeatedFlag, 0);
        // TableActive was 1 in the fixture and stays 1, while AtTable and SeatedFlag drop to 0.
        EXPECT_EQ(rig.state().TableActive, 1);
        ASSERT_EQ(rig.player.played.size(), 1u);
        EXPECT_EQ(rig.player.played[0], rig.folder.path() / "sounds" / "install_complete.wma");
        EXPECT_EQ(rig.lobby.shows, 1);
    }
    WindowRig rig;
};

TEST_F(TableExitTest, QuitGameMenu)
{
    rig.form().events->click(controls::QuitGameItem);
    expectCommonLeave();
    // Unlike the countdown label, the menu also hides the table monitor and the seated panel.
    EXPECT_FALSE(rig.form()[controls::TableMonitor].visible);
    EXPECT_FALSE(rig.form()[controls::SeatedPanel].visible);
    EXPECT_TRUE(rig.window.timers().ShowdownTimer.enabled()); // the menu does not touch the showdown
    EXPECT_TRUE(rig.form()[controls::WinnersPanel].visible);
}

TEST_F(TableExitTest, CountdownPanel)
{
    rig.form().events->click(controls::CountdownPanel);
    expectCommonLeave();
    // The countdown panel stops the showdown outright: the tick goes back to 0 and its timer is
    // disabled.
    EXPECT_EQ(rig.window.steps().showdown.sequence().ShowdownTick, 0);
    EXPECT_FALSE(rig.window.timers().ShowdownTimer.enabled());
    for (const char* name : {controls::WinnersPanel, controls::DealerStatus, controls::CountdownPanel,
                             controls::TableMonitor, controls::SeatedPanel})
        EXPECT_FALSE(rig.form()[name].visible) << name;
}

TEST_F(TableExitTest, CountdownLabelStopsTheShowdownAndKeepsTheMonitor)
{
    rig.form().events->click(controls::CountdownLabel);
    expectCommonLeave();
    EXPECT_EQ(rig.window.steps().showdown.sequence().ShowdownTick, 0);
    EXPECT_FALSE(rig.window.timers().ShowdownTimer.enabled());
    for (const char* name : {controls::WinnersPanel, controls::DealerStatus, controls::CountdownPanel})
        EXPECT_FALSE(rig.form()[name].visible) << name;
    // The label hides the same showdown panels as the panel click but leaves the table monitor
    // shown.
    EXPECT_TRUE(rig.form()[controls::TableMonitor].visible);
}

TEST_F(TableExitTest, CountdownControlsDoNothingWhileThePanelIsHidden)
{
    // With the countdown panel hidden, neither of its controls reacts: no notice, the form stays
    // up and the showdown timer keeps running.
    rig.form()[controls::CountdownPanel].visible = false;
    rig.form().events->click(controls::CountdownPanel);
    rig.form().events->click(controls::CountdownLabel);
    EXPECT_TRUE(rig.pull.urls().empty());
    EXPECT_TRUE(rig.form().visible);
    EXPECT_EQ(rig.lobby.shows, 0);
    EXPECT_TRUE(rig.window.timers().ShowdownTimer.enabled());
}

// Leaving in the middle of the own turn ends the turn: no clock runs on behind the lobby to send a
// time-out, and the next table does not find the turn's buttons lit.
TEST_F(TableExitTest, LeavingDuringTheTurnEndsIt)
{
    // Own seat 3 shows at display position 4, so its first card is lit to make this a dealt player
    // whose turn can start.
    rig.record().set(field::OwnSeat, "3");
    rig.form()[controls::at(controls::FirstCards, 4)].visible = true;
    rig.window.values().ToCall = "20";
    rig.window.values().MinBet = "10";
    rig.window.values().MaxBet = "0";
    rig.window.values().MyChips = "500";
    // Sit-out must be off for BetTheBlind to begin the turn and start the bet clock checked just
    // below.
    rig.state().SitOutMode = 0;
    rig.window.steps().hand.betting().BetTheBlind();
    ASSERT_TRUE(rig.window.timers().BetClockTimer.enabled());
    rig.push.clear();
    rig.player.played.clear();
    rig.form().events->click(controls::QuitGameItem);
    expectCommonLeave();
    EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
    for (int i = handctl::Fold; i <= handctl::AllIn; ++i)
        EXPECT_FALSE(rig.form()[handctl::at(handctl::ActionButtons, i)].visible) << i;
    EXPECT_NE(rig.form()[handctl::StatusLine].text, "Your Bet Please");
    // Thirty more clock ticks after leaving must push nothing, which shows no time-out is sent for
    // the abandoned turn.
    for (int second = 0; second < 30; ++second)
        rig.window.timers().BetClockTimer.tick();
    EXPECT_TRUE(rig.push.urls().empty());
}

// The tick sends an offline notice that the room did not confirm again, at each working tick, until
// the room confirms it.
TEST_F(TableExitTest, AnUnconfirmedNoticeIsSentAgainByTheTick)
{
    // An empty reply does not confirm the notice, so it stays owed.
    rig.pull.setFallback("");
    rig.form().events->click(controls::QuitGameItem);
    const std::string notice = roomurls::offlineNotice(rig.window.link().login());
    ASSERT_EQ(rig.pull.urls(), std::vector<std::string>{notice});
    // With PullInterval at 1, the next Timer3 tick is expected to send the same notice again as
    // the second pull URL.
    rig.state().PullInterval = 1;
    rig.window.timers().Timer3.tick();
    ASSERT_GE(rig.pull.urls().size(), 2u);
    EXPECT_EQ(rig.pull.urls()[1], notice);
    // Once the room replies "DONE OL", one more tick takes the confirmation; after the log is
    // cleared, later ticks must not send the notice.
    rig.pull.setFallback("DONE OL");
    rig.window.timers().Timer3.tick();
    rig.pull.clear();
    rig.window.timers().Timer3.tick();
    for (const auto& url : rig.pull.urls())
        EXPECT_NE(url, notice);
}

TEST_F(TableExitTest, MutedSoundsAreNotPlayed)
{
    // Muting suppresses only the sound: the leave still shows the lobby.
    rig.state().SoundsMuted = 1;
    rig.form().events->click(controls::QuitGameItem);
    EXPECT_TRUE(rig.player.played.empty());
    EXPECT_EQ(rig.lobby.shows, 1);
}

} // namespace
} // namespace vantor
