/*
 * Checks how chip amounts are drawn as digit images in groups of seven, and how a chip refresh
 * request in the table record is handled. Each test builds a window with the chip controls, five
 * card pictures and a hidden Picture16. It then draws with ChipShow or AmChipViewUpdate and reads
 * each group back as a string through group(). RecordingHost captures each push together with the
 * refresh field's value at that moment, so an acknowledgement can be checked against the record's
 * state when it was sent.
 */
#include "table/chips/ChipStacksDrawing.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

class RecordingHost : public ChipRefreshHost
{
public:
    explicit RecordingHost(const TableRecord& record) : m_record(record) {}
    // Reads the refresh field through the held reference at push time, so a recorded {4, "0"}
    // means the field was already reset when the acknowledgement went out.
    void push(int channel) override { pushes.push_back({channel, m_record[field::ChipRefresh]}); }
    void clearTableExtras() override { ++clears; }

    std::vector<std::pair<int, std::string>> pushes;
    int clears = 0;

private:
    // Refers to the caller's record, which must outlive the host.
    const TableRecord& m_record;
};

WindowModel chipWindow()
{
    WindowModel window("Form1", "", {});
    ChipStacksDrawing::addControls(window);
    for (int i = 0; i < 5; ++i)
        window.add(WindowModel::indexed("Image2", i), ControlKind::Picture, {});
    // Starts hidden so the "2" request test can see it being shown.
    window.add("Picture16", ControlKind::Picture, {}).visible = false;
    return window;
}

// The seven images of a group: "." hidden, "?" shown with a picture not set by a digit, else
// the digit of the chip picture shown.
std::string group(const WindowModel& window, int base)
{
    std::string state;
    for (int i = base; i < base + 7; ++i) {
        const Control& image = window[ChipStacksDrawing::chipImage(i)];
        if (!image.visible)
            state += '.';
        else if (image.picture.rfind("chip/", 0) == 0)
            state += image.picture.substr(5);
        else
            state += '?';
    }
    return state;
}

struct ShowCase
{
    const char* amount;
    const char* group;
};

class ChipShowTest : public ::testing::TestWithParam<ShowCase>
{
};

TEST_P(ChipShowTest, DrawsEachDigitInItsPlace)
{
    WindowModel window = chipWindow();
    // Draws into the group at base 14; the neighbouring groups at 7 and 21 start hidden and must
    // stay so.
    ChipStacksDrawing::ChipShow(window, GetParam().amount, 14);
    EXPECT_EQ(group(window, 14), GetParam().group);
    EXPECT_EQ(group(window, 7), ".......") << "the group before is not touched";
    EXPECT_EQ(group(window, 21), ".......") << "the group after is not touched";
}

// Digits fill the images from the left. A zero amount, an empty one or one starting with a letter
// leaves all seven images hidden. A non-digit after a digit is shown with a non-chip picture. In
// "007" the first image stays hidden while the second zero is drawn.
INSTANTIATE_TEST_SUITE_P(Amounts, ChipShowTest,
                         ::testing::Values(ShowCase{"350", "350...."}, ShowCase{"0", "......."},
                                           ShowCase{"105", "105...."}, ShowCase{"1234567", "1234567"},
                                           ShowCase{"12345678", "1234567"}, // eighth digit not drawn
                                           ShowCase{"A", "......."}, ShowCase{"A5000", "......."},
                                           ShowCase{"", "......."}, ShowCase{"3x5", "3?5...."},
                                           ShowCase{"007", ".07...."}));

TEST(ChipShow, ImagesBeyondTheAmountKeepTheirState)
{
    WindowModel window = chipWindow();
    ChipStacksDrawing::ChipShow(window, "98765", 0);
    // Only two images are redrawn and the last three digits of the earlier amount remain, so
    // ChipShow does not hide the rest of the group.
    ChipStacksDrawing::ChipShow(window, "12", 0);
    EXPECT_EQ(group(window, 0), "12765..");
}

TEST(ChipStacks, GroupBasesFollowDisplayPositions)
{
    // Group bases for display positions 0 to 8; each is a multiple of 7, so the nine groups of
    // seven images cover indices 0 to 62 without overlap.
    const std::vector<int> bases = {7, 0, 56, 28, 35, 42, 49, 21, 14};
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(ChipStacksDrawing::groupBase(p), bases[static_cast<std::size_t>(p)]);
}

TableRecord seatedRecord(const char* refresh)
{
    TableRecord record;
    record.set(field::OwnSeat, "1");
    record.set(field::ChipRefresh, refresh);
    for (int seat = 1; seat <= 9; ++seat) {
        // Distinct bet and stack values for each seat let a group's digits show which seat and
        // which amount were drawn.
        record.set(field::SeatLastBets + seat - 1, std::to_string(seat * 11)); // bets 11, 22, ...
        record.set(field::SeatStacks + seat - 1, std::to_string(seat * 100));  // stacks 100, 200, ...
    }
    record.set(field::Pot, "4750");
    return record;
}

struct SeatCase
{
    int chipViewMode;
    int seat;
    int base;
    const char* group;
};

class OwnSeatOneTest : public ::testing::TestWithParam<SeatCase>
{
};

TEST_P(OwnSeatOneTest, SeatAmountsGoToTheGroupOfTheirDisplayPosition)
{
    TableRecord record = seatedRecord("1");
    WindowModel window = chipWindow();
    RecordingHost host(record);
    ASSERT_TRUE(ChipStacksDrawing::AmChipViewUpdate(record, window, GetParam().chipViewMode, host));
    EXPECT_EQ(group(window, GetParam().base), GetParam().group) << "seat " << GetParam().seat;
    // The pot group is drawn in either view mode.
    EXPECT_EQ(group(window, ChipStacksDrawing::PotBase), "4750...");
}

// With own seat 1, seat 1 lands at display position 4 (base 35), seat 5 at 8 (base 14), seat 6 at
// 0 (base 7), seat 7 at 1 (base 0) and seat 8 at 2 (base 56). View mode 0 draws the last bets and
// mode 1 the stacks.
INSTANTIATE_TEST_SUITE_P(Seats, OwnSeatOneTest,
                         ::testing::Values(SeatCase{0, 1, 35, "11....."}, SeatCase{0, 7, 0, "77....."},
                                           SeatCase{0, 8, 56, "88....."}, SeatCase{0, 6, 7, "66....."},
                                           SeatCase{1, 1, 35, "100...."}, SeatCase{1, 7, 0, "700...."},
                                           SeatCase{1, 8, 56, "800...."}, SeatCase{1, 5, 14, "500...."}));

TEST(AmChipViewUpdate, NoRequestTouchesNothing)
{
    // Both "0" and an empty field mean no request: nothing is drawn, pushed or reset, and the call
    // returns false.
    for (const char* refresh : {"0", ""}) {
        TableRecord record = seatedRecord(refresh);
        WindowModel window = chipWindow();
        ChipStacksDrawing::ChipShow(window, "9", 21);
        RecordingHost host(record);
        EXPECT_FALSE(ChipStacksDrawing::AmChipViewUpdate(record, window, 0, host));
        EXPECT_TRUE(host.pushes.empty());
        EXPECT_EQ(group(window, 21), "9......");
        EXPECT_EQ(group(window, ChipStacksDrawing::PotBase), ".......");
        EXPECT_EQ(record[field::ChipRefresh], refresh);
    }
}

TEST(AmChipViewUpdate, RedrawHidesOldChipsAndAcknowledgesOnChannelFour)
{
    // "5" and "00" trigger a redraw just as "1" does.
    for (const char* refresh : {"1", "5", "00"}) {
        TableRecord record = seatedRecord(refresh);
        record.set(field::SeatLastBets, "7");
        WindowModel window = chipWindow();
        // Fills seat 1's group at base 35 so the test can see the old digits hidden before the
        // shorter bet "7" is drawn.
        ChipStacksDrawing::ChipShow(window, "1234567", 35);
        window["Image2(0)"].visible = true;
        RecordingHost host(record);
        EXPECT_TRUE(ChipStacksDrawing::AmChipViewUpdate(record, window, 0, host));
        EXPECT_EQ(host.pushes, (std::vector<std::pair<int, std::string>>{{4, "0"}})) << refresh;
        EXPECT_EQ(group(window, 35), "7......") << refresh;
        EXPECT_EQ(host.clears, 0);
        EXPECT_TRUE(window["Image2(0)"].visible) << "only a \"2\" request clears the cards";
    }
}

TEST(AmChipViewUpdate, RequestTwoClearsTheTableThenRedrawsInTheSameCall)
{
    // A "2" request hides the five card images, shows Picture16 and calls clearTableExtras once.
    // It then still redraws and acknowledges like any other request.
    TableRecord record = seatedRecord("2");
    WindowModel window = chipWindow();
    for (int i = 0; i < 5; ++i)
        window[WindowModel::indexed("Image2", i)].visible = true;
    RecordingHost host(record);
    EXPECT_TRUE(ChipStacksDrawing::AmChipViewUpdate(record, window, 0, host));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(window[WindowModel::indexed("Image2", i)].visible);
    EXPECT_TRUE(window["Picture16"].visible);
    EXPECT_EQ(window["Picture16"].picture, "status/1");
    EXPECT_EQ(host.clears, 1);
    EXPECT_EQ(host.pushes, (std::vector<std::pair<int, std::string>>{{4, "0"}}));
    EXPECT_EQ(group(window, 35), "11.....");
    EXPECT_EQ(group(window, ChipStacksDrawing::PotBase), "4750...");
}

TEST(AmChipViewUpdate, DealerStatusTakesThePictureOfItsSecondImage)
{
    TableRecord record = seatedRecord("2");
    WindowModel window = chipWindow();
    // When Picture23(1) exists, Picture16 copies its picture instead of the "status/1" seen in the
    // test above.
    window.add("Picture23(1)", ControlKind::Picture, {}).picture = "status/ante";
    RecordingHost host(record);
    ChipStacksDrawing::AmChipViewUpdate(record, window, 0, host);
    EXPECT_EQ(window["Picture16"].picture, "status/ante");
}

} // namespace
} // namespace vantor
