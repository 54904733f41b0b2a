#include "server/holdem/Deck.h"

#include <gtest/gtest.h>

#include <set>

namespace vantor::server {
namespace {

// Records every bound asked for and answers with a fixed script.
class ScriptedRandom final : public DeckRandom
{
public:
    std::uint32_t uniform(std::uint32_t upperBound) override
    {
        bounds.push_back(upperBound);
        return answer < upperBound ? answer : upperBound - 1;
    }
    std::vector<std::uint32_t> bounds;
    std::uint32_t answer = 0;
};

TEST(DeckTest, ShuffleIsFisherYatesWithOneUniformDrawPerPosition)
{
    ScriptedRandom random;
    Deck deck;
    deck.shuffle(random);
    ASSERT_EQ(random.bounds.size(), 51u);
    for (std::size_t i = 0; i < random.bounds.size(); ++i)
        EXPECT_EQ(random.bounds[i], 52u - i);
    // Always drawing the last place keeps the order; a full deal is a permutation of 52 cards.
    random.answer = 1000;
    deck.shuffle(random);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(deck.deal(), i);
}

TEST(DeckTest, DealsEveryCardOnceInRoughlyUniformPlaces)
{
    SeededDeckRandom random(11);
    Deck deck;
    std::array<int, 52> topCount{};
    const int shuffles = 10400;
    for (int round = 0; round < shuffles; ++round) {
        deck.shuffle(random);
        std::set<int> seen;
        for (int i = 0; i < 52; ++i)
            seen.insert(deck.deal());
        ASSERT_EQ(seen.size(), 52u);
        deck.shuffle(random);
        ++topCount[deck.deal()];
    }
    // Each card should be on top about 200 times (standard deviation about 14).
    for (int count : topCount) {
        EXPECT_GT(count, 130);
        EXPECT_LT(count, 270);
    }
}

TEST(DeckTest, SodiumSourceStaysInRange)
{
    SodiumDeckRandom random;
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        const auto value = random.uniform(7);
        ASSERT_LT(value, 7u);
        ++counts[value];
    }
    for (int count : counts)
        EXPECT_GT(count, 800);
    EXPECT_EQ(random.uniform(1), 0u);
}

} // namespace
} // namespace vantor::server
