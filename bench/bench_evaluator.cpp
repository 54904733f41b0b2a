// Seven-card evaluation speed, the room server's evaluator side by side with the baseline (the evaluator
// it used before, bench/baseline) in the same run: deals ten million random seven-card hands in advance,
// then evaluates all of them on one thread, several rounds, each round timing the baseline, the present
// evaluator as callers use it (inline) and the present evaluator called out of line like the baseline.
// Prints the best rate of each by the thread's CPU time and by wall-clock time (they differ when other
// programs share the cores), the ratios, the table sizes and the load average before and after.
#include "bench/baseline/BaselineHandEvaluator.h"
#include "server/eval/HandEvaluator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using vantor::server::Card;
using vantor::server::HandValue;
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

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void printLoad(const char* when)
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %s: %.2f %.2f %.2f (%ld cores)\n", when, load[0], load[1], load[2],
                    sysconf(_SC_NPROCESSORS_ONLN));
}

double kib(std::size_t bytes)
{
    return static_cast<double>(bytes) / 1024.0;
}

// The present evaluator behind a call, as the baseline is, to show how much of the gain is the inline call.
[[gnu::noinline]] HandValue evaluate7OutOfLine(const Card* seven)
{
    return vantor::server::evaluate7(seven);
}

// One evaluator's best round.
struct Timing
{
    const char* name;
    double bestCpu = 1e9;
    double bestWall = 1e9;
    std::uint64_t checksum = 0;
};

template <typename Evaluate> void timeRound(Timing& timing, const std::vector<Card>& cards, Evaluate evaluate)
{
    const auto start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    std::uint64_t sum = 0;
    for (std::size_t hand = 0; hand < handCount; ++hand)
        sum += evaluate(&cards[hand * 7]);
    const double cpu = threadCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    timing.bestCpu = std::min(timing.bestCpu, cpu);
    timing.bestWall = std::min(timing.bestWall, wall);
    timing.checksum = sum;
}

double millionsPerSecond(double seconds)
{
    return static_cast<double>(handCount) / seconds / 1e6;
}

} // namespace

int main()
{
    printLoad("before");
    namespace tables = vantor::server::detail;
    using Tables = tables::HandEvaluatorTables;
    const Tables& t = tables::handEvaluatorTables;
    std::printf(
        "tables of the evaluator: %.1f KiB (card keys %.1f KiB, card masks %.1f KiB, displacements %.1f "
        "KiB, rank values %.1f KiB, flush values %.1f KiB)\n",
        kib(vantor::server::handEvaluatorTableBytes()), kib(sizeof t.cardKey), kib(sizeof t.cardMask),
        kib(sizeof t.displacement), kib(sizeof t.rankValue), kib(sizeof t.flushValue));
    vantor::bench::baseline::prepare();
    std::printf("tables of the baseline:  %.1f KiB\n", kib(vantor::bench::baseline::tableBytes()));
    const long l2 = sysconf(_SC_LEVEL2_CACHE_SIZE);
    if (l2 > 0)
        std::printf("second-level cache of this processor: %.0f KiB per core\n",
                    kib(static_cast<std::size_t>(l2)));

    const std::vector<Card> cards = dealHands(handCount);
    Timing baseline{"baseline"};
    Timing present{"present (inline)"};
    Timing outOfLine{"present (out of line)"};
    for (int round = 0; round < rounds; ++round) {
        timeRound(baseline, cards,
                  [](const Card* seven) { return vantor::bench::baseline::evaluate7(seven); });
        timeRound(present, cards, [](const Card* seven) { return vantor::server::evaluate7(seven); });
        timeRound(outOfLine, cards, [](const Card* seven) { return evaluate7OutOfLine(seven); });
    }
    if (present.checksum != baseline.checksum || outOfLine.checksum != baseline.checksum) {
        std::printf("error: the evaluators disagree (checksums %llu, %llu, %llu)\n",
                    static_cast<unsigned long long>(baseline.checksum),
                    static_cast<unsigned long long>(present.checksum),
                    static_cast<unsigned long long>(outOfLine.checksum));
        return 1;
    }
    std::printf("%zu pre-dealt random hands, single thread, best of %d rounds, checksum %llu\n", handCount,
                rounds, static_cast<unsigned long long>(baseline.checksum));
    for (const Timing* timing : {&baseline, &present, &outOfLine}) {
        std::printf("  %-22s %6.1f million evaluations per CPU second, %6.1f million per wall-clock second\n",
                    timing->name, millionsPerSecond(timing->bestCpu), millionsPerSecond(timing->bestWall));
    }
    std::printf(
        "ratio to the baseline: %.2fx inline, %.2fx out of line (CPU time); %.2fx, %.2fx (wall clock)\n",
        baseline.bestCpu / present.bestCpu, baseline.bestCpu / outOfLine.bestCpu,
        baseline.bestWall / present.bestWall, baseline.bestWall / outOfLine.bestWall);
    printLoad("after");
    return 0;
}
