/*
 * Checks card codes against picture indexes, and how field 160 of a record switches the board
 * images and street markers. The index of a valid code is rank times four plus suit, with ranks
 * 2..A and suits C, D, H, S in that order; "00" maps to 52. An invalid code leaves the previous
 * index in place. Board stages 2, 3 and 4 only switch images on, and only stage 1 hides them.
 */
#include "table/cards/Cards.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct CodeCase
{
    const char* code;
    int index;
};

class CardIndexTest : public ::testing::TestWithParam<CodeCase>
{
};

// The index starts at 17, so every invalid code is expected to read 17 afterwards. Example: 9C is
// rank 7 times 4 plus club 0, giving 28, and JH is 9 times 4 plus heart 2, giving 38.
TEST_P(CardIndexTest, CodeGivesPictureIndex)
{
    CardLookup lookup;
    lookup.CardImageIndex = 17;
    lookup.CardToShow = GetParam().code;
    lookup.ShowTheCard();
    EXPECT_EQ(lookup.CardImageIndex, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Codes, CardIndexTest,
                         ::testing::Values(CodeCase{"AS", 51}, CodeCase{"2C", 0}, CodeCase{"2S", 3},
                                           CodeCase{"3C", 4}, CodeCase{"9C", 28}, CodeCase{"TC", 32},
                                           CodeCase{"TD", 33}, CodeCase{"JH", 38}, CodeCase{"QS", 43},
                                           CodeCase{"KD", 45}, CodeCase{"00", 52},
                                           // not a code: the previous index (17) stays
                                           CodeCase{"as", 17}, CodeCase{"", 17}, CodeCase{"-", 17},
                                           CodeCase{"A", 17}, CodeCase{"1C", 17}, CodeCase{"AX", 17},
                                           CodeCase{"ASX", 17}, CodeCase{"0", 17}, CodeCase{"10C", 17}));

// The 52 codes plus "00" must cover indexes 0..52 with no index reached twice.
TEST(CardLookup, EveryPictureIndexHasExactlyOneCode)
{
    std::vector<int> seen(53, 0);
    for (const char rank : std::string("23456789TJQKA"))
        for (const char suit : std::string("CDHS")) {
            const auto index = cardPictureIndex(std::string{rank, suit});
            ASSERT_TRUE(index);
            ++seen[static_cast<std::size_t>(*index)];
        }
    ++seen[static_cast<std::size_t>(*cardPictureIndex("00"))];
    for (int count : seen)
        EXPECT_EQ(count, 1);
}

// "kh" is invalid, so show() returns the previous 46, yet CardToShow still records the text as
// given.
TEST(CardLookup, UnknownCodeKeepsThePictureOfThePreviousCard)
{
    CardLookup lookup;
    EXPECT_EQ(lookup.show("KH"), 46);
    EXPECT_EQ(lookup.show("kh"), 46);
    EXPECT_EQ(lookup.CardToShow, "kh");
    EXPECT_EQ(lookup.show("2D"), 1);
    EXPECT_EQ(cardPicture(lookup.CardImageIndex), "card/1");
}

// Visibility of board images 0-4 and street markers 0-2 as a string of 8 flags.
std::string visibility(const WindowModel& window)
{
    std::string flags;
    for (int i = 0; i < 5; ++i)
        flags += window[BoardVisibility::boardImage(i)].visible ? '1' : '0';
    flags += ' ';
    for (int i = 0; i < 3; ++i)
        flags += window[BoardVisibility::streetMarker(i)].visible ? '1' : '0';
    return flags;
}

struct StageStep
{
    const char* field160;
    const char* visible; // board images, blank, street markers
    int boardStage;
};

struct StageCase
{
    const char* name;
    std::vector<StageStep> steps;
};

class BoardStageTest : public ::testing::TestWithParam<StageCase>
{
};

// Stage starts at 1, and each step sets only the stage field. Stage 2 shows three images and the
// first marker, stage 3 adds the fourth image and second marker, and stage 4 shows all. Going from
// 4 back to 3 lowers the stage but leaves the fifth image and third marker on. Texts other than 1
// to 4, including " 2", change nothing.
TEST_P(BoardStageTest, StagesSwitchImagesOnAndOnlyStageOneHides)
{
    WindowModel window("Form1", "", {});
    BoardVisibility::addControls(window);
    int stage = 1;
    for (const StageStep& step : GetParam().steps) {
        TableRecord record;
        record.set(field::BoardStage, step.field160);
        stage = BoardVisibility::AmUpdateCardVis(record, window, stage);
        EXPECT_EQ(visibility(window), step.visible) << "field 160 = '" << step.field160 << "'";
        EXPECT_EQ(stage, step.boardStage) << "field 160 = '" << step.field160 << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BoardStageTest,
    ::testing::Values(
        StageCase{
            "Streets",
            {{"2", "11100 100", 2}, {"3", "11110 110", 3}, {"4", "11111 111", 4}, {"1", "00000 000", 1}}},
        // going back from the river to the turn leaves image 5 and marker 3 as they were
        StageCase{"TurnAfterRiver", {{"4", "11111 111", 4}, {"3", "11111 111", 3}}},
        StageCase{"OtherTextsChangeNothing",
                  {{"3", "11110 110", 3},
                   {"0", "11110 110", 3},
                   {"", "11110 110", 3},
                   {"5", "11110 110", 3},
                   {" 2", "11110 110", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// addControls adds the board images and street markers the window lacks, up to Image2(4) and
// Image20(2), and leaves an existing control's place as it was.
TEST(BoardVisibility, AddControlsKeepsControlsTheWindowAlreadyHas)
{
    WindowModel window("Form1", "", {});
    window.add("Image2(0)", ControlKind::Picture, {100, 200, 300, 400});
    BoardVisibility::addControls(window);
    EXPECT_EQ(window["Image2(0)"].place.left, 100);
    EXPECT_TRUE(window.has("Image2(4)"));
    EXPECT_TRUE(window.has("Image20(2)"));
}

} // namespace
} // namespace vantor
