/*
 * Tests the lobby's rules with no window or connection. They cover reading the multi-room reply,
 * checking a cash balance against a table's buy-in limits and the texts that follow, and building
 * the forgotten-password hint. Each rule takes plain strings and numbers, so the tests feed it
 * tables of inputs and expected results.
 */
#include "lobby/LobbyRules.h"
#include "lobby/PasswordFile.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using lobbyrules::BuyIn;

TEST(MultiRoomReply, AnyDigitOneToNineMeansAlreadyPlaying)
{
    // Only a digit from 1 to 9 counts; zeros, bars and an empty reply all mean the player is not
    // seated anywhere.
    const std::pair<std::string, bool> cases[] = {{"0|0|0|0|0|0|0|0|0|0|0|0|", false},
                                                  {"", false},
                                                  {"|||", false},
                                                  {"0|0|1|0|", true},
                                                  {"9", true},
                                                  {"00000000", false},
                                                  {"0|0|0|0|0|0|0|0|0|0|0|5|", true}};
    for (const auto& [reply, playing] : cases)
        EXPECT_EQ(lobbyrules::alreadyPlaying(reply), playing) << reply;
}

TEST(LobbyRulesTest, SeatedRowOfTheMultiRoomReply)
{
    // The row is the 1-based position of the first nonzero bar-separated field, or 0 when there is
    // none. A 1 in the eighth field gives 8, and "0|2|1|" gives 2 because the first nonzero field
    // wins.
    const std::pair<std::string, int> cases[] = {{"0|0|0|0|0|0|0|0|0|0|0|0|", 0},
                                                 {"1|0|0|0|0|0|0|0|0|0|0|0|", 1},
                                                 {"0|0|0|0|0|0|0|1|0|0|0|0|", 8},
                                                 {"0|0|0|0|0|0|0|0|0|0|0|5", 12},
                                                 {"", 0},
                                                 {"0|2|1|", 2}};
    for (const auto& [reply, row] : cases)
        EXPECT_EQ(lobbyrules::seatedRow(reply), row) << reply;
}

struct BuyInCase
{
    char kind;
    std::string balance;
    BuyIn result;
};

class BuyInCheckTest : public ::testing::TestWithParam<BuyInCase>
{
};

TEST_P(BuyInCheckTest, CashTablesCheckTheBalanceAgainstTheLimits)
{
    // Every case uses a table minimum of 100 and a maximum of 500.
    EXPECT_EQ(lobbyrules::checkBuyIn(GetParam().kind, 100, 500, GetParam().balance), GetParam().result)
        << GetParam().kind << " " << GetParam().balance;
}

// For kind C the balance must be a plain decimal with optional surrounding spaces; anything else
// ("", "-200", "200.", "1e3") counts as below the minimum. 100 and 500 are both accepted, and
// 500.01 is AtMaximum. Kind P accepts any balance, even an empty one.
INSTANTIATE_TEST_SUITE_P(
    Balances, BuyInCheckTest,
    ::testing::Values(BuyInCase{'C', "99", BuyIn::BelowMinimum}, BuyInCase{'C', "100", BuyIn::Accepted},
                      BuyInCase{'C', "500", BuyIn::Accepted}, BuyInCase{'C', "501", BuyIn::AtMaximum},
                      BuyInCase{'C', "1000", BuyIn::AtMaximum}, BuyInCase{'C', "99.99", BuyIn::BelowMinimum},
                      BuyInCase{'C', "500.01", BuyIn::AtMaximum}, BuyInCase{'C', "", BuyIn::BelowMinimum},
                      BuyInCase{'C', "300 chips", BuyIn::BelowMinimum},
                      BuyInCase{'C', "-200", BuyIn::BelowMinimum}, BuyInCase{'C', " 200 ", BuyIn::Accepted},
                      BuyInCase{'C', "200.", BuyIn::BelowMinimum}, BuyInCase{'C', "1e3", BuyIn::BelowMinimum},
                      BuyInCase{'C', "-", BuyIn::BelowMinimum}, BuyInCase{'C', "250.5", BuyIn::Accepted},
                      BuyInCase{'P', "", BuyIn::Accepted}, BuyInCase{'P', "0", BuyIn::Accepted},
                      BuyInCase{'P', "99999999", BuyIn::Accepted}));

TEST(BuyInCheckLimits, LimitsBeyondSixteenBitsCompareExactly)
{
    // 5000000000 is beyond the 32-bit range, so limits and balance must be compared at full width;
    // 4999999999, one below the maximum, is accepted.
    EXPECT_EQ(lobbyrules::checkBuyIn('C', 40000, 5000000000LL, "39999"), BuyIn::BelowMinimum);
    EXPECT_EQ(lobbyrules::checkBuyIn('C', 40000, 5000000000LL, "4999999999"), BuyIn::Accepted);
    EXPECT_EQ(lobbyrules::checkBuyIn('C', 40000, 5000000000LL, "5000000001"), BuyIn::AtMaximum);
}

TEST(BuyInMessages, TextsAndTitles)
{
    EXPECT_EQ(lobbyrules::buyInMessage(BuyIn::BelowMinimum, 100),
              "Min Buy In is 100 You need more chips to enter this game");
    EXPECT_EQ(lobbyrules::buyInTitle(BuyIn::BelowMinimum), "Additional chips are required");
    // A balance the table takes (all of it, or its maximum) shows no message.
    for (const BuyIn taken : {BuyIn::Accepted, BuyIn::AtMaximum}) {
        EXPECT_EQ(lobbyrules::buyInMessage(taken, 100), "");
        EXPECT_EQ(lobbyrules::buyInTitle(taken), "");
    }
}

TEST(PasswordHint, AHashGivesNoCharactersAway)
{
    // The stored line is a salted hash, so the hint must reveal neither the password nor the start
    // of the hash.
    const std::string stored = PasswordFile::hash("zebra42");
    const std::string hint = lobbyrules::passwordHint(stored);
    EXPECT_EQ(hint.rfind("Password Hint : ", 0), 0u);
    EXPECT_EQ(hint.find("zebr"), std::string::npos);
    EXPECT_EQ(hint.find(stored.substr(0, 4)), std::string::npos);
    // A password an older program kept in the clear shows its first four characters (all of a
    // shorter one).
    EXPECT_EQ(lobbyrules::passwordHint("abc"), "Password Hint : abc");
    EXPECT_EQ(lobbyrules::passwordHint("swordfish"), "Password Hint : swor");
}

} // namespace
} // namespace vantor
