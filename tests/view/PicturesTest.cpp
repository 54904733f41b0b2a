/*
 * Checks the picture key scheme, in which every drawable picture is named by a text key. Numbered
 * pictures are family/index within a fixed range, and single pictures each have their own
 * function. A parameterised suite runs each numbered family through its key function and back
 * through keyIndex. Other tests pin special keys such as the card back and the lit table, and
 * check that allKeys holds every key exactly once. A second suite feeds keyIndex malformed and
 * out-of-range keys, for which it must return an empty optional.
 */
#include "view/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace vantor {
namespace {

// One numbered family: its key function, its first and last valid index, and the family text that
// prefixes every key.
struct NumberedCase
{
    const char* name;
    std::function<std::string(int)> key;
    int low;
    int high;
    const char* family;
};

class NumberedKeysTest : public ::testing::TestWithParam<NumberedCase>
{
};

// Inside the range a numbered key is family/index and reads back to the same index; just outside
// both ends it is the empty text, which names no picture.
TEST_P(NumberedKeysTest, NamesEveryIndexInRangeAndNothingOutside)
{
    const auto& c = GetParam();
    for (int i = c.low; i <= c.high; ++i) {
        // For card 12 the key is card/12, and keyIndex reads 12 back from it within the range 0 to
        // 52.
        const std::string key = c.key(i);
        EXPECT_EQ(key, std::string(c.family) + "/" + std::to_string(i));
        EXPECT_EQ(pictures::keyIndex(key, c.family, c.low, c.high), i);
    }
    // One step past either end gives the empty key, so card(53) and seatPlate(0) name no picture.
    EXPECT_EQ(c.key(c.low - 1), "");
    EXPECT_EQ(c.key(c.high + 1), "");
}

// Ranges differ by family: seat plates and progress frames start at 1, cards run to 52 so the back
// is included, and markers and dealer statuses stop at 3. Each instance is named after the case's
// name field.
INSTANTIATE_TEST_SUITE_P(Families, NumberedKeysTest,
                         ::testing::Values(NumberedCase{"card", pictures::card, 0, 52, "card"},
                                           NumberedCase{"table", pictures::table, 0, 9, "table"},
                                           NumberedCase{"chip", pictures::chips, 0, 9, "chip"},
                                           NumberedCase{"digit", pictures::potDigit, 0, 9, "digit"},
                                           NumberedCase{"plate", pictures::seatPlate, 1, 9, "plate"},
                                           NumberedCase{"marker", pictures::marker, 0, 3, "marker"},
                                           NumberedCase{"status", pictures::dealerStatus, 0, 3, "status"},
                                           NumberedCase{"progress", pictures::progressFrame, 1, 3,
                                                        "progress"},
                                           NumberedCase{"action", pictures::actionButton, 0, 5, "action"},
                                           NumberedCase{"toolbar", pictures::toolbarButton, 0, 5, "toolbar"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PicturesTest, CardBackIsPictureFiftyTwo)
{
    // The back follows the 52 faces as index 52 of the card family.
    EXPECT_EQ(pictures::cardBack(), "card/52");
    EXPECT_EQ(pictures::card(0), "card/0");   // 2C
    EXPECT_EQ(pictures::card(51), "card/51"); // AS
}

TEST(PicturesTest, LitTableOfPositionIsVariantOneHigher)
{
    EXPECT_EQ(pictures::tablePlain(), "table/0");
    // A lit table for position p is table variant p + 1, so position 0 gives table/1 and position
    // 8 gives table/9, leaving table/0 as the plain table.
    for (int p = 0; p <= 8; ++p)
        EXPECT_EQ(pictures::tableLit(p), pictures::table(p + 1)) << p;
    // tableLit checks the position itself: -1 + 1 would be 0, which table accepts as the plain
    // table, yet the result must be empty.
    EXPECT_EQ(pictures::tableLit(-1), "");
    EXPECT_EQ(pictures::tableLit(9), "");
}

TEST(PicturesTest, SingleKeysDependOnTheirArgument)
{
    // Only inequality is checked, so each argument must select a different picture whatever the
    // exact keys are.
    EXPECT_NE(pictures::preselection(false), pictures::preselection(true));
    EXPECT_NE(pictures::lobbyTab(pictures::LobbyTab::LockBox, false),
              pictures::lobbyTab(pictures::LobbyTab::LockBox, true));
    EXPECT_NE(pictures::lobbyTab(pictures::LobbyTab::LockBox, true),
              pictures::lobbyTab(pictures::LobbyTab::League, true));
    EXPECT_EQ(pictures::winnerBackdrop("C"), "winner/cash");
    // Only the exact kind letter "C" is a cash game.
    EXPECT_EQ(pictures::winnerBackdrop("P"), "winner/practice");
    EXPECT_EQ(pictures::winnerBackdrop("c"), "winner/practice");
    EXPECT_EQ(pictures::winnerBackdrop(""), "winner/practice");
}

TEST(PicturesTest, CatalogueHoldsEveryKeyOnceAndNoEmptyKey)
{
    const auto keys = pictures::allKeys();
    // A set collapses duplicates, so equal sizes mean allKeys repeats no key. Each numbered key is
    // then looked up in the set to show that the catalogue covers its whole family.
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    EXPECT_EQ(unique.count(""), 0u);
    for (int i = 0; i < pictures::cardCount; ++i)
        EXPECT_EQ(unique.count(pictures::card(i)), 1u) << i;
    for (int v = 0; v < pictures::tableVariantCount; ++v)
        EXPECT_EQ(unique.count(pictures::table(v)), 1u) << v;
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(unique.count(pictures::chips(d)), 1u) << d;
    for (int s = 1; s <= 9; ++s)
        EXPECT_EQ(unique.count(pictures::seatPlate(s)), 1u) << s;
    // Single pictures; preselection and winnerBackdrop are each checked with one argument here.
    for (const auto& key :
         {pictures::foldPlate(), pictures::silhouette(), pictures::sitOutButton(), pictures::timeBankButton(),
          pictures::preselection(true), pictures::minimumBetWarning(), pictures::tableLimitWarning(),
          pictures::boardHeader(), pictures::monitorHeading(), pictures::leftArrow(), pictures::rightArrow(),
          pictures::turnPointer(), pictures::lobbyBackground(), pictures::tableBackground(),
          pictures::winnerBackdrop("C")})
        EXPECT_EQ(unique.count(key), 1u) << key;
}

// One keyIndex row: the key, the family and range to read it against, and the expected index,
// which is empty when the key must be refused.
struct IndexCase
{
    const char* key;
    const char* family;
    int low;
    int high;
    std::optional<int> index;
};

class KeyIndexTest : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(KeyIndexTest, ReadsOnlyWellFormedIndicesInRange)
{
    const auto& c = GetParam();
    EXPECT_EQ(pictures::keyIndex(c.key, c.family, c.low, c.high), c.index) << c.key;
}

// keyIndex accepts only the family name, a slash and a plain decimal within range. card/0 passes
// because a lone zero is not a leading zero. card/012, card/-1, card/1x, card/ 1, an empty index,
// a missing slash and a longer or shorter family name are all refused. plate/0 fails because
// plates start at 1, and an index too large for an int gives an empty result rather than a wrapped
// number.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyIndexTest,
    ::testing::Values(
        IndexCase{"card/12", "card", 0, 52, 12}, IndexCase{"card/0", "card", 0, 52, 0},
        IndexCase{"card/52", "card", 0, 52, 52}, IndexCase{"card/53", "card", 0, 52, std::nullopt},
        IndexCase{"card/012", "card", 0, 52, std::nullopt}, // leading zero
        IndexCase{"card/", "card", 0, 52, std::nullopt}, IndexCase{"card", "card", 0, 52, std::nullopt},
        IndexCase{"card/-1", "card", 0, 52, std::nullopt}, IndexCase{"card/1x", "card", 0, 52, std::nullopt},
        IndexCase{"card/ 1", "card", 0, 52, std::nullopt}, IndexCase{"cards/1", "card", 0, 52, std::nullopt},
        IndexCase{"car/1", "card", 0, 52, std::nullopt}, IndexCase{"plate/0", "plate", 1, 9, std::nullopt},
        IndexCase{"plate/9", "plate", 1, 9, 9},
        IndexCase{"card/99999999999", "card", 0, 52, std::nullopt})); // no overflow

} // namespace
} // namespace vantor
