/*
 * Pure amount rules of a betting turn, reading every text through amountOf and treating only the
 * exact text "0" as no limit or nothing to call. applyAmountRule, sliderRange and checkRaiseField
 * each take one Limits value and return new text or numbers without touching the window.
 */
#include "table/betting/BettingAmount.h"

#include "platform/Text.h"
#include "protocol/FieldValues.h"

namespace vantor::betting {

std::int64_t amountOf(const std::string& text)
{
    return leadingInt(text);
}

std::string applyAmountRule(const std::string& amount, const std::string& stack, const Limits& limits)
{
    if (amount == action::AllIn) return amount;
    std::string result = amount;
    // The checks run in order, each on the result of the one before. Example: stack 500, MinBet
    // 20, MaxBet "0", ToCall 30, amount 40: no cap applies, and 40 lies between 30 and 50, so the
    // result is "50".
    const std::int64_t s = amountOf(stack);
    const std::int64_t minBet = amountOf(limits.MinBet);
    const std::int64_t maxBet = amountOf(limits.MaxBet);
    const std::int64_t toCall = amountOf(limits.ToCall);
    if (amountOf(result) > s) result = stack;
    if (limits.MaxBet != "0" && amountOf(result) > maxBet + toCall) result = std::to_string(maxBet + toCall);
    if (limits.ToCall == "0" && minBet > amountOf(result)) result = limits.MinBet;
    const std::int64_t a = amountOf(result);
    if (toCall > 0 && a > toCall && a < toCall + minBet) {
        result = std::to_string(toCall + minBet);
        if (amountOf(result) > s) result = limits.ToCall;
    }
    return result;
}

std::string actionCaption(const std::string& amount, const std::string& toCall)
{
    if (toCall == "0") return "Bet " + amount + " Chips";
    // Example: with ToCall 30, an amount of 30 gives "Call 30 Chips" and 50 gives "Raise 50
    // Chips".
    if (amountOf(toCall) < amountOf(amount)) return "Raise " + amount + " Chips";
    return "Call " + amount + " Chips";
}

SliderRange sliderRange(const std::string& myChips, const Limits& limits)
{
    const std::int64_t chips = amountOf(myChips);
    const std::int64_t maxBet = amountOf(limits.MaxBet);
    const std::int64_t toCall = amountOf(limits.ToCall);
    const bool limited = limits.MaxBet != "0";
    if (limits.ToCall == "0") {
        const std::int64_t highest = limited && maxBet < chips ? maxBet : chips;
        return {amountOf(limits.MinBet), highest};
    }
    // Example: chips 500, ToCall 30, MaxBet 100: 500 exceeds 130, so the range is 30 to 130.
    const std::int64_t highest = limited && chips > toCall + maxBet ? toCall + maxBet : chips;
    return {toCall, highest};
}

RaiseCheck checkRaiseField(const std::string& field, const Limits& limits)
{
    RaiseCheck check{field};
    const std::int64_t minBet = amountOf(limits.MinBet);
    if (minBet > amountOf(check.field)) {
        check.field = limits.MinBet;
        check.minimumWarning = true;
    }
    if (limits.MaxBet != "0") {
        const bool over = amountOf(limits.MaxBet) < amountOf(check.field);
        if (over) check.field = limits.MaxBet;
        // limitWarning is written only under a limit; MaxBet 100 and field 150 give field "100"
        // and 1.
        check.limitWarning = over ? 1 : 0;
    }
    return check;
}

} // namespace vantor::betting
