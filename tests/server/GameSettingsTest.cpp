/*
 * Tests reading and writing of a table description made of six dash-separated parts: kind, buy-in
 * range, betting limit, amount and style, each optionally labelled. parseGameDescription returns
 * an empty optional for any broken description. formatGameDescription writes the labelled form,
 * and the two must round-trip to an equal GameSettings. minimumBet is checked separately.
 */
#include "server/holdem/GameSettings.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

struct DescriptionRow
{
    const char* text;
    GameKind kind;
    std::int64_t minBuyIn, maxBuyIn;
    BettingLimit limit;
    GameStyle style;
    std::int64_t smallBlind, bigBlind, ante, smallBet, bigBet;
};

TEST(GameSettingsTest, ParsesDescriptionsRowByRow)
{
    // Per these rows, a blinds amount becomes the big blind, and half of it, rounded down but at
    // least 1, becomes the small blind. NL or "no limit" gives NoLimit, and a small/big pair gives
    // FixedLimit with those bets. In ante style the amount is the ante and both blinds are 0; ante
    // and stud both read as Ante.
    const DescriptionRow rows[] = {
        {"Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds", GameKind::Cash, 100, 500, BettingLimit::NoLimit,
         GameStyle::Blinds, 2, 4, 0, 0, 0},
        // Unlabelled parts, blanks around them, a capital style.
        {" Cash - 20/200 - 2/4 - 5 - Blinds ", GameKind::Cash, 20, 200, BettingLimit::FixedLimit,
         GameStyle::Blinds, 2, 5, 0, 2, 4},
        {"Game:Practice-Buy:10/10-Lim:no limit-Amt:1-Style:blinds", GameKind::Practice, 10, 10,
         BettingLimit::NoLimit, GameStyle::Blinds, 1, 1, 0, 0, 0},
        {"Game:Free-Buy:50/1000-Lim:NL-Amt:3-Style:ante", GameKind::Practice, 50, 1000, BettingLimit::NoLimit,
         GameStyle::Ante, 0, 0, 3, 0, 0},
        // "cash" in lower case is a practice table: the kind is compared exactly.
        {"cash-100/500-10/20-2-stud", GameKind::Practice, 100, 500, BettingLimit::FixedLimit, GameStyle::Ante,
         0, 0, 2, 10, 20},
    };
    for (const DescriptionRow& row : rows) {
        SCOPED_TRACE(row.text);
        const auto settings = parseGameDescription(row.text);
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->kind, row.kind);
        EXPECT_EQ(settings->minBuyIn, row.minBuyIn);
        EXPECT_EQ(settings->maxBuyIn, row.maxBuyIn);
        EXPECT_EQ(settings->limit, row.limit);
        EXPECT_EQ(settings->style, row.style);
        EXPECT_EQ(settings->smallBlind, row.smallBlind);
        EXPECT_EQ(settings->bigBlind, row.bigBlind);
        EXPECT_EQ(settings->ante, row.ante);
        EXPECT_EQ(settings->smallBet, row.smallBet);
        EXPECT_EQ(settings->bigBet, row.bigBet);
    }
}

TEST(GameSettingsTest, RejectsBrokenDescriptions)
{
    // Amounts must be positive whole numbers, a buy-in needs both a minimum and a maximum, and the
    // limit must be NL, "no limit" or a small/big pair.
    const char* rows[] = {
        "",
        "Game:Cash-Buy:100/500-Lim:NL-Amt:4",              // four parts
        "Game:Cash-Buy:100-Lim:NL-Amt:4-Style:blinds",     // no maximum
        "Game:Cash-Buy:500/100-Lim:NL-Amt:4-Style:blinds", // minimum above maximum
        "Game:Cash-Buy:0/100-Lim:NL-Amt:4-Style:blinds",   // zero buy-in
        "Game:Cash-Buy:100/500-Lim:NL-Amt:0-Style:blinds", // zero blind
        "Game:Cash-Buy:100/500-Lim:NL-Amt:2.5-Style:blinds",
        "Game:Cash-Buy:100/500-Lim:4/2-Amt:4-Style:blinds", // small bet above big bet
        "Game:Cash-Buy:100/500-Lim:pot-Amt:4-Style:blinds",
        "Game:Cash-Buy:1x/500-Lim:NL-Amt:4-Style:blinds",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(parseGameDescription(row).has_value());
    }
}

TEST(GameSettingsTest, FormatReadsBackUnchanged)
{
    GameSettings noLimit;
    noLimit.kind = GameKind::Cash;
    noLimit.minBuyIn = 40;
    noLimit.maxBuyIn = 400;
    noLimit.bigBlind = 4;
    noLimit.smallBlind = 2;
    EXPECT_EQ(formatGameDescription(noLimit), "Game:Cash-Buy:40/400-Lim:NL-Amt:4-Style:blinds");

    GameSettings fixedAnte;
    fixedAnte.limit = BettingLimit::FixedLimit;
    fixedAnte.smallBet = 5;
    fixedAnte.bigBet = 10;
    fixedAnte.style = GameStyle::Ante;
    fixedAnte.ante = 1;
    // Blinds are zeroed and styleText is set to match what parsing an ante description gives, so
    // the round trip below compares equal.
    fixedAnte.bigBlind = 0;
    fixedAnte.smallBlind = 0;
    fixedAnte.styleText = "ante";
    // Unset fields keep their defaults, which format as a Practice kind with a 100/1000 buy-in.
    EXPECT_EQ(formatGameDescription(fixedAnte), "Game:Practice-Buy:100/1000-Lim:5/10-Amt:1-Style:ante");

    for (const GameSettings& settings : {noLimit, fixedAnte}) {
        const auto back = parseGameDescription(formatGameDescription(settings));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, settings);
    }
}

TEST(GameSettingsTest, MinimumBetIsTheBigBlindOrTheAnte)
{
    GameSettings settings;
    settings.bigBlind = 10;
    EXPECT_EQ(settings.minimumBet(), 10);
    // In ante style the ante is the minimum bet, and an ante of 0 still gives 1.
    settings.style = GameStyle::Ante;
    settings.ante = 0;
    EXPECT_EQ(settings.minimumBet(), 1);
    settings.ante = 3;
    EXPECT_EQ(settings.minimumBet(), 3);
}

} // namespace
} // namespace vantor::server
