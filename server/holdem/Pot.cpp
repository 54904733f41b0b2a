/*
 * Splits what each seat put into a hand into main and side pots, shares them among the strongest
 * eligible seats, and describes them as text. awardPots and potsText take the pot vector buildPots
 * returns, main pot first.
 */
#include "server/holdem/Pot.h"

#include <algorithm>

namespace vantor::server {

std::vector<Pot> buildPots(const SeatAmounts& contributed, const SeatFlags& live)
{
    // Levels are the distinct positive stakes of live seats, in ascending order; a folded seat's
    // stake never makes a level.
    std::vector<std::int64_t> levels;
    for (int seat = 0; seat < PotSeats; ++seat)
        if (live[seat] && contributed[seat] > 0) levels.push_back(contributed[seat]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    std::int64_t below = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::int64_t level = levels[i];
        const bool top = i + 1 == levels.size();
        Pot pot;
        for (int seat = 0; seat < PotSeats; ++seat) {
            const std::int64_t in = contributed[seat];
            // Each seat adds its chips between the previous level and this one, with no cap in the
            // top pot. Example: live A 100, live B 300 and folded C 200 give a main pot of 300 for
            // A and B and a side pot of 300 for B alone.
            const std::int64_t upTo = top ? in : std::min(in, level);
            pot.amount += std::max<std::int64_t>(upTo - below, 0);
            if (live[seat] && in >= level) pot.eligible.push_back(seat);
        }
        below = level;
        if (pot.amount > 0) pots.push_back(std::move(pot));
    }
    if (levels.empty()) {
        // Every live seat put in nothing: whatever folded seats left is theirs.
        Pot pot;
        for (int seat = 0; seat < PotSeats; ++seat) {
            pot.amount += contributed[seat];
            if (live[seat]) pot.eligible.push_back(seat);
        }
        if (pot.amount > 0 && !pot.eligible.empty()) pots.push_back(std::move(pot));
    }
    return pots;
}

SeatAmounts awardPots(const std::vector<Pot>& pots, const SeatStrengths& strength, int buttonIndex)
{
    SeatAmounts won{};
    for (const Pot& pot : pots) {
        if (pot.eligible.empty()) continue;
        std::uint32_t best = 0;
        for (int seat : pot.eligible)
            best = std::max(best, strength[seat]);
        std::vector<int> winners;
        // Winners are gathered clockwise starting left of the button, so the first ones gathered
        // get the odd chips.
        for (int step = 1; step <= PotSeats; ++step) {
            const int seat = (buttonIndex + step) % PotSeats;
            if (strength[seat] == best &&
                std::find(pot.eligible.begin(), pot.eligible.end(), seat) != pot.eligible.end())
                winners.push_back(seat);
        }
        const auto count = static_cast<std::int64_t>(winners.size());
        const std::int64_t share = pot.amount / count;
        // Example: 101 chips between two winners gives 50 each, and the first winner clockwise
        // gets the extra chip.
        std::int64_t odd = pot.amount % count;
        for (int seat : winners) {
            won[seat] += share + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
        }
    }
    return won;
}

std::string potsText(const std::vector<Pot>& pots)
{
    std::string text;
    for (std::size_t i = 0; i < pots.size(); ++i) {
        if (i == 0)
            text = "Main Pot " + std::to_string(pots[i].amount);
        else
            text += ", Side Pot " + std::to_string(i) + " " + std::to_string(pots[i].amount);
    }
    return text;
}

} // namespace vantor::server
