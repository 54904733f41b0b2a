/*
 * Checks the monitor rows of the table list. A click colours the rows and hides the seated panel,
 * and a double click asks the lobby connection who sits at that table.
 */
#include "table/entry/TableListRows.h"

#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/link/RoomUrls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

TEST(TableListRowsTest, ClickColoursTheRows)
{
    WindowRig rig;
    rig.form()[controls::SeatedPanel].visible = true;
    rig.form().events->click("MonitorRow(3)");
    for (int row = 1; row <= 12; ++row) {
        const auto colour = rig.form()[controls::at(controls::MonitorRows, row)].backColor;
        // Row 3 gets 0xC0C0FF; the others alternate by parity, e.g. row 2 gets 0xFFFFFF and row 1
        // gets 0xE0E0E0.
        const std::uint32_t expected = row == 3 ? 0xC0C0FF : row % 2 == 0 ? 0xFFFFFF : 0xE0E0E0;
        EXPECT_EQ(colour, expected) << row;
    }
    EXPECT_FALSE(rig.form()[controls::SeatedPanel].visible);
}

TEST(TableListRowsTest, DoubleClickListsTheSeatedPlayers)
{
    WindowRig rig;
    rig.lobbyConnection.reply("Ann|Bob|");
    rig.form().events->doubleClick("MonitorRow(5)");
    ASSERT_EQ(rig.lobbyConnection.urls().size(), 1u);
    EXPECT_EQ(rig.lobbyConnection.urls()[0], roomurls::seatedPlayers("10.0.0.9/QFX003-00301", 1));
    // The reply "Ann|Bob|" is split at "|", the trailing empty piece is dropped, and each name
    // gets "00 " in front.
    EXPECT_EQ(rig.form()[controls::SeatedList].items, (std::vector<std::string>{"00 Ann", "00 Bob"}));
    EXPECT_TRUE(rig.form()[controls::SeatedPanel].visible);
    EXPECT_EQ(rig.form()[controls::SeatedHeading].text, "Table 5");

    rig.form()[controls::SeatedPanel].visible = false;
    // An empty reply keeps the panel hidden and the earlier two items.
    rig.form().events->doubleClick("MonitorRow(7)"); // empty reply
    EXPECT_FALSE(rig.form()[controls::SeatedPanel].visible);
    EXPECT_EQ(rig.form()[controls::SeatedList].items.size(), 2u);
    rig.form().events->doubleClick("MonitorRow(13)");
    rig.form().events->doubleClick("MonitorRow(x)");
    // Rows 13 and "x" send nothing, so only rows 5 and 7 asked.
    EXPECT_EQ(rig.lobbyConnection.urls().size(), 2u);
}

} // namespace
} // namespace vantor
