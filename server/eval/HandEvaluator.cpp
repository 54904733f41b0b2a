/*
 * Holds the out-of-line parts of the evaluator: five-card evaluation through the same rules the
 * tables were built from, and decoders of the packed value.
 */
#include "server/eval/HandEvaluator.h"

#include "server/eval/HandEvaluatorRules.h"

namespace vantor::server {

HandValue evaluate5(const Card* five)
{
    detail::RankCounts counts{};
    unsigned rankSet = 0;
    bool suited = true;
    for (int i = 0; i < 5; ++i) {
        // Index and bit rank − 2 follow the rank layout of the rules, where the two is 0 and the
        // ace is 12.
        ++counts[static_cast<std::size_t>(rankOf(five[i]) - 2)];
        rankSet |= 1u << (rankOf(five[i]) - 2);
        suited = suited && suitOf(five[i]) == suitOf(five[0]);
    }
    // Five suited cards have five distinct ranks, so the rank set alone decides; otherwise the
    // counts go to the unsuited rules.
    return suited ? detail::suitedValue(rankSet) : detail::unsuitedValue(counts);
}

HandCategory categoryOf(HandValue value)
{
    // Bits 20 and up hold only the category, because the five ranks fill bits 0..19.
    return static_cast<HandCategory>(value >> 20);
}

int decidingRank(HandValue value, int place)
{
    if (place < 1 || place > 5) return 0;
    // Place 1 reads bits 16..19 and place 5 reads bits 0..3; for nines full of kings, place 2
    // gives 13.
    return static_cast<int>(value >> (4 * (5 - place)) & 0xfu);
}

void prepareHandEvaluator() {}

std::size_t handEvaluatorTableBytes()
{
    return sizeof(detail::HandEvaluatorTables);
}

} // namespace vantor::server
