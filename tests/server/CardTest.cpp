/*
 * Checks how card codes map to card numbers: the number is the rank times four plus the suit in
 * the order C, D, H, S, so TD is 8 × 4 + 1 = 33. parseCard and cardCode must round-trip for every
 * one of the cardCount cards.
 */
#include "server/eval/Card.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantor::server {
namespace {

TEST(CardTest, CodesMatchThePictureIndexes)
{
    const std::vector<std::pair<std::string, int>> rows = {{"2C", 0},  {"2S", 3},  {"3C", 4},  {"9C", 28},
                                                           {"TC", 32}, {"TD", 33}, {"JH", 38}, {"AS", 51}};
    for (const auto& [code, index] : rows) {
        EXPECT_EQ(parseCard(code), std::optional<Card>(static_cast<Card>(index))) << code;
        EXPECT_EQ(cardCode(static_cast<Card>(index)), code);
    }
    for (int card = 0; card < cardCount; ++card) {
        EXPECT_EQ(parseCard(cardCode(static_cast<Card>(card))), std::optional<Card>(static_cast<Card>(card)));
    }
}

TEST(CardTest, RejectsAnythingButAnExactCode)
{
    // Only an upper-case rank followed by an upper-case suit passes; ten is written T, never 10,
    // and no spaces or extra characters are allowed.
    for (const std::string code : {"", "A", "as", "aS", "As", "1S", "AX", "10S", "ASX", " AS", "00", "-"}) {
        EXPECT_EQ(parseCard(code), std::nullopt) << '"' << code << '"';
    }
}

} // namespace
} // namespace vantor::server
