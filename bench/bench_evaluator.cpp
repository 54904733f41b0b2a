// Seven-card evaluation speed: builds the evaluator tables (timed), deals ten million random seven-card
// hands in advance, then evaluates all of them on one thread several times and prints the best rate, by
// wall-clock time and by the thread's own CPU time (the two differ when other programs share the cores).
#include "server/eval/HandEvaluator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <time.h>
#include <vector>

namespace {

using vantor::server::Card;
using Clock = std::chrono::steady_clock;

constexpr std::size_t handCount = 10'000'000;
constexpr int rounds = 5;

std::vector<Card> dealHands(std::size_t count)
{
    std::mt19937_64 random(20261213);
    std::array<Card, 52> deck{};
    std::iota(deck.begin(), deck.end(), Card{0});
    std::vector<Card> cards(count * 7);
    for (std::size_t hand = 0; hand < count; ++hand) {
        for (int i = 0; i < 7; ++i) {
            std::uniform_int_distribution<int> pick(i, 51);
            std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(pick(random))]);
            cards[hand * 7 + static_cast<std::size_t>(i)] = deck[static_cast<std::size_t>(i)];
        }
    }
    return cards;
}

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double millions(double perSecondCount)
{
    return perSecondCount / 1e6;
}

} // namespace

int main()
{
    const auto buildStart = Clock::now();
    vantor::server::prepareHandEvaluator();
    const double buildSeconds = seconds(Clock::now() - buildStart);
    std::printf("table build: %.2f ms, table memory: %zu bytes (%.1f KiB)\n", buildSeconds * 1e3,
                vantor::server::handEvaluatorTableBytes(),
                static_cast<double>(vantor::server::handEvaluatorTableBytes()) / 1024.0);

    const std::vector<Card> cards = dealHands(handCount);
    const double hands = static_cast<double>(handCount);
    double bestWall = 1e9;
    double bestCpu = 1e9;
    std::uint64_t checksum = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        std::uint64_t sum = 0;
        for (std::size_t hand = 0; hand < handCount; ++hand)
            sum += vantor::server::evaluate7(&cards[hand * 7]);
        const double cpu = threadCpuSeconds() - cpuStart;
        const double wall = seconds(Clock::now() - start);
        bestWall = std::min(bestWall, wall);
        bestCpu = std::min(bestCpu, cpu);
        checksum = sum;
        std::printf(
            "round %d: %.1f million evaluations per second (wall clock), %.1f million per CPU second\n",
            round + 1, millions(hands / wall), millions(hands / cpu));
    }
    std::printf("best: %.1f million seven-card evaluations per second by wall clock, %.1f million per CPU "
                "second (%zu hands, single thread, checksum %llu)\n",
                millions(hands / bestWall), millions(hands / bestCpu), handCount,
                static_cast<unsigned long long>(checksum));
    return 0;
}
