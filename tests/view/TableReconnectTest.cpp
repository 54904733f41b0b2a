#include "protocol/RecordFields.h"
#include "table/TableControls.h"
#include "table/tick/TableTick.h"

#include "support/RecordReply.h"
#include "support/WindowRig.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The room server goes silent and comes back: the fault window counts the attempts while it is
// away; once it answers again, a player it still seats stays at the table, one it dropped is
// told so and finds himself in the lobby.
TEST(TableReconnectTest, TheTableRecoversOrReturnsToTheLobbyWhenTheRoomComesBack)
{
    struct Case
    {
        const char* seatAfter;
        bool backInLobby;
    } const cases[] = {{"3", false}, {"0", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.seatAfter);
        test::WindowRig rig;
        rig.window.DataLogIN();
        rig.form().visible = true;
        rig.state().SeatedFlag = 1;
        rig.pull.script("http://10.0.0.9/QFX003-00300/gameplay/UplayerDN.asp",
                        {test::RecordReply().set(field::OwnSeat, "3").text(), "", "",
                         test::RecordReply().set(field::OwnSeat, k.seatAfter).text()},
                        test::RecordReply().set(field::OwnSeat, "0").text());
        auto workingTick = [&] {
            rig.state().TickCount = rig.state().PullInterval;
            rig.window.tick().onTimer();
        };
        workingTick();
        EXPECT_FALSE(rig.window.faultWindow().shown());
        workingTick();
        workingTick();
        EXPECT_TRUE(rig.window.faultWindow().shown());
        EXPECT_EQ(rig.window.faultWindow().counterLine(), "Reconnect attempts 2");
        EXPECT_TRUE(rig.form().visible); // the table waits for the room
        workingTick();
        EXPECT_FALSE(rig.window.faultWindow().shown());
        EXPECT_EQ(rig.form().visible, !k.backInLobby);
        EXPECT_EQ(rig.lobby.visible, k.backInLobby);
        EXPECT_EQ(rig.state().SeatedFlag, k.backInLobby ? 0 : 1);
        if (k.backInLobby) {
            ASSERT_EQ(rig.lobby.told.size(), 1u);
            EXPECT_EQ(rig.lobby.told[0],
                      std::string(TableTick::LostSeatTitle) + ": " + TableTick::LostSeatMessage);
        } else {
            EXPECT_TRUE(rig.lobby.told.empty());
        }
        // Only once: the next good pull does not tell again.
        workingTick();
        EXPECT_LE(rig.lobby.told.size(), 1u);
    }
}

} // namespace
} // namespace vantor
