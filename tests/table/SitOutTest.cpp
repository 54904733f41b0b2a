#include "table/betting/SitOut.h"

#include "protocol/PushChannels.h"
#include "support/PushUrl.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/hand/HandFlow.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::pushedChannel;
using test::pushedValue;
using test::WindowRig;

struct SitOutRig : WindowRig
{
    SitOutRig()
    {
        folder.write("sounds/card_shuffle.wma", "wma");
        record().set(field::OwnSeat, "3");
        state().SeatedFlag = 1;
    }
    SitOut& sitOut() { return window.steps().hand.sitOut(); }
    std::vector<std::string> sent(int channel) const
    {
        std::vector<std::string> values;
        for (const auto& url : push.urls())
            if (pushedChannel(url) == channel) values.push_back(pushedValue(url));
        return values;
    }
};

// The count says how many hands the room dealt without this seat: a hand it was still dealt into
// (the mode switched on during it) does not count.
TEST(SitOutTest, CountsTheHandsTheRoomDealtWithoutTheSeat)
{
    struct Case
    {
        int mode;
        const char* dealt;
        int count;
    } const cases[] = {{1, "45", 3}, {1, "", 3}, {1, "345", 2}, {1, "13", 2}, {0, "45", 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.dealt) + " mode " + std::to_string(k.mode));
        SitOutRig rig;
        rig.state().SitOutMode = k.mode;
        rig.state().HandsSatOut = 2;
        rig.record().set(field::DealtSeats, k.dealt);
        rig.window.steps().hand.deal();
        EXPECT_EQ(rig.state().HandsSatOut, k.count);
        if (k.count == 3) {
            EXPECT_EQ(rig.form()[controls::SitOutCount].text, std::to_string(k.count));
        }
    }
}

// After each pull the room's field 77 is compared with the mode; when they differ (a push that was
// lost, a seat taken again that the room still keeps out) the mode is sent again.
TEST(SitOutTest, TheRoomLearnsTheModeAgainWhenItSaysOtherwise)
{
    struct Case
    {
        int mode;
        const char* room;
        int seated;
        std::vector<std::string> sent;
    } const cases[] = {
        {1, "0", 1, {"1"}}, {0, "1", 1, {"0"}}, {1, "1", 1, {}},
        {0, "0", 1, {}},    {1, "", 1, {}}, // a room that does not say
        {1, "0", 0, {}},                    // not seated (left, or not yet back at a held seat)
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " room " + k.room + " seated " + std::to_string(k.seated));
        SitOutRig rig;
        rig.state().SitOutMode = k.mode;
        rig.state().SeatedFlag = k.seated;
        rig.record().set(field::SitOut, k.room);
        rig.push.clear();
        rig.sitOut().matchRoom();
        EXPECT_EQ(rig.sent(channel::SitOut), k.sent);
    }
}

TEST(SitOutTest, TakingASeatEndsTheModeAndItsCount)
{
    SitOutRig rig;
    rig.window.click(handctl::SitOutButton);
    rig.state().HandsSatOut = 5;
    ASSERT_TRUE(rig.form()[controls::SitOutBadge].visible);
    rig.sitOut().reset();
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_EQ(rig.state().HandsSatOut, 0);
    EXPECT_FALSE(rig.form()[controls::SitOutBadge].visible);
    EXPECT_FALSE(rig.form()[controls::SitOutCount].visible);
}

} // namespace
} // namespace vantor
