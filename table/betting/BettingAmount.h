#pragma once

#include <cstdint>
#include <string>

namespace vantor {

// The amount rules of a betting turn, as pure functions over the texts of the record copies.
// Every text is read by its leading number (an empty or non-numeric text is 0); "0" as a text
// means nothing to call (`ToCall`) or no limit (`MaxBet`).
namespace betting {

struct Limits
{
    std::string MinBet; // minimum bet, also the minimum raise
    std::string MaxBet; // maximum bet or raise; "0" = no limit
    std::string ToCall; // amount to call; "0" = nothing to call
};

// The amount rule applied to the bet amount before it is sent ("A" is left alone). `stack` is
// the own stack label. 1: never more than the stack; 2: never more than MaxBet + ToCall under a
// limit; 3: nothing to call: at least MinBet; 4: a raise below ToCall + MinBet becomes
// ToCall + MinBet, or ToCall when that is more than the stack. A changed amount is written as a
// plain decimal number; an unchanged one keeps its text.
std::string applyAmountRule(const std::string& amount, const std::string& stack, const Limits& limits);

// The action caption for a bet amount: "Bet A Chips" with nothing to call, "Raise A Chips" when
// the amount is more than the amount to call, else "Call A Chips".
std::string actionCaption(const std::string& amount, const std::string& toCall);

// The slider's range at the turn set-up, in whole chips.
struct SliderRange
{
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};
// Nothing to call: MinBet up to MaxBet (under a limit below the chips) or the chips. Otherwise:
// ToCall up to ToCall + MaxBet (under a limit the chips exceed) or the chips.
SliderRange sliderRange(const std::string& myChips, const Limits& limits);

// The raise field after a change: raised to MinBet (minimumWarning) and, under a limit, cut to
// MaxBet (limitWarning; with no limit the warning stays as it is, reported as unset).
struct RaiseCheck
{
    std::string field;
    bool minimumWarning = false;
    int limitWarning = -1; // -1 unchanged, 0 hidden, 1 shown
};
RaiseCheck checkRaiseField(const std::string& field, const Limits& limits);

// The leading number of a text as the betting rules read it.
std::int64_t amountOf(const std::string& text);

} // namespace betting
} // namespace vantor
