/*
 * Runs one betting round over a seat array the caller owns. begin resets the per-round flags and
 * the bet to match, and toAct walks clockwise from the cursor to the next seat that still owes
 * action. limitsFor and interpret turn a raw action code into a checked BettingAction, and apply
 * moves the chips and reopens or locks the other seats. Each turn goes toAct, then interpret
 * (which rechecks toAct itself), then apply. After the round, returnUncalled hands back the
 * unmatched top of the highest bet.
 */
#include "server/holdem/BettingRound.h"

#include "protocol/FieldValues.h"

#include <algorithm>

namespace vantor::server {
namespace {

constexpr int SeatCount = TableSeatCount;
// Fixed-limit: one bet and three raises per round.
constexpr int FixedLimitBets = 4;

// Accepts only 1 to 15 decimal digits with no sign or spaces, so the value stays below 10^15 and
// cannot overflow; "250" gives 250, while "-5", "" or "1e3" give nothing.
std::optional<std::int64_t> plainNumber(std::string_view code)
{
    if (code.empty() || code.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (char c : code) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::int64_t SeatBets::put(std::int64_t chips)
{
    // Clamping to [0, stack] makes a negative request move nothing and an oversized one move
    // exactly the stack; e.g. stack 40 and put(100) moves 40 and marks the seat all in.
    const std::int64_t moved = std::clamp<std::int64_t>(chips, 0, stack);
    stack -= moved;
    streetBet += moved;
    handBet += moved;
    if (stack == 0 && inHand) allIn = true;
    return moved;
}

void BettingRound::begin(BettingSeats& seats, BettingLimit limit, std::int64_t betUnit,
                         std::int64_t currentBet, int openBets, int firstIndex)
{
    m_limit = limit;
    // A betUnit of 0 or less becomes 1, so the minimum raise is never zero.
    m_betUnit = std::max<std::int64_t>(betUnit, 1);
    m_minRaise = m_betUnit;
    m_currentBet = currentBet;
    m_bets = openBets;
    // The cursor starts one seat before firstIndex because toAct searches from the seat after it;
    // with nine seats, firstIndex 0 gives cursor 8.
    m_cursor = (firstIndex + SeatCount - 1) % SeatCount;
    for (SeatBets& seat : seats) {
        seat.hasActed = false;
        seat.raiseLocked = false;
    }
}

bool BettingRound::othersCanAct(const BettingSeats& seats, int index) const
{
    for (int i = 0; i < SeatCount; ++i)
        if (i != index && seats[i].canAct()) return true;
    return false;
}

bool BettingRound::needsToAct(const BettingSeats& seats, int index) const
{
    const SeatBets& seat = seats[index];
    if (!seat.canAct()) return false;
    if (seat.streetBet < m_currentBet) return true;
    // A seat that has already matched the bet still acts if it has not acted since the last
    // reopening, but only when another seat could still answer it.
    return !seat.hasActed && othersCanAct(seats, index);
}

int BettingRound::toAct(const BettingSeats& seats) const
{
    // With fewer than two seats not folded, the round is over at once.
    if (liveCount(seats) < 2) return -1;
    for (int step = 1; step <= SeatCount; ++step) {
        const int index = (m_cursor + step) % SeatCount;
        if (needsToAct(seats, index)) return index;
    }
    return -1;
}

TurnLimits BettingRound::limitsFor(const BettingSeats& seats, int index) const
{
    const SeatBets& seat = seats[index];
    TurnLimits limits;
    limits.toCall = std::max<std::int64_t>(m_currentBet - seat.streetBet, 0);
    const bool fixed = m_limit == BettingLimit::FixedLimit;
    limits.minRaise = fixed ? m_betUnit : m_minRaise;
    limits.maxRaise = fixed ? m_betUnit : 0;
    // Raising needs chips beyond the call, no lock from an incomplete all-in raise, another seat
    // able to answer, and in fixed-limit fewer than four bets so far this round.
    limits.raiseAllowed = seat.canAct() && !seat.raiseLocked && seat.stack > limits.toCall &&
                          othersCanAct(seats, index) && (!fixed || m_bets < FixedLimitBets);
    return limits;
}

std::optional<BettingAction> BettingRound::interpret(const BettingSeats& seats, int index,
                                                     std::string_view code) const
{
    using Kind = BettingAction::Kind;
    // Rejecting every seat but the one toAct picks makes this the turn check as well.
    if (index < 0 || index >= SeatCount || toAct(seats) != index) return std::nullopt;
    const SeatBets& seat = seats[index];
    const TurnLimits limits = limitsFor(seats, index);
    const bool fixed = m_limit == BettingLimit::FixedLimit;

    // The whole stack: a call for less, a raise where one is allowed.
    const auto allIn = [&](bool lenient) -> std::optional<BettingAction> {
        // A stack no larger than the call goes in whole as an all-in call.
        if (seat.stack <= limits.toCall) return BettingAction{Kind::AllIn, seat.stack};
        const std::int64_t raise = seat.stack - limits.toCall;
        // In fixed-limit, a shove more than one bet over the call is refused; a shove for less is
        // an incomplete raise that apply accepts.
        if (limits.raiseAllowed && (!fixed || raise <= limits.maxRaise))
            return BettingAction{Kind::Raise, seat.stack};
        // The all-in button where no raise is allowed: it calls.
        if (lenient && !limits.raiseAllowed)
            return BettingAction{limits.toCall == 0 ? Kind::Check : Kind::Call, limits.toCall};
        return std::nullopt;
    };

    if (code == action::Fold) return BettingAction{Kind::Fold, 0};
    if (code == action::Check) {
        if (limits.toCall != 0) return std::nullopt;
        return BettingAction{Kind::Check, 0};
    }
    if (code == action::AllIn) return allIn(true);
    const auto amount = plainNumber(code);
    if (!amount || *amount > seat.stack) return std::nullopt;
    // Typing the whole stack is read like the all-in code, but it never falls back to a call when
    // raising is closed.
    if (*amount == seat.stack && seat.stack > 0) return allIn(false);
    if (*amount == limits.toCall)
        return BettingAction{limits.toCall == 0 ? Kind::Check : Kind::Call, limits.toCall};
    // E.g. toCall 20 and minRaise 20: 10 is refused as below the call, 30 is refused as a raise of
    // only 10, and 40 is a raise.
    if (*amount < limits.toCall || !limits.raiseAllowed) return std::nullopt;
    const std::int64_t raise = *amount - limits.toCall;
    if (raise < limits.minRaise || (fixed && raise != limits.maxRaise)) return std::nullopt;
    return BettingAction{Kind::Raise, *amount};
}

void BettingRound::apply(BettingSeats& seats, int index, const BettingAction& action)
{
    using Kind = BettingAction::Kind;
    SeatBets& seat = seats[index];
    m_cursor = index;
    seat.hasActed = true;
    if (action.kind == Kind::Fold) {
        seat.folded = true;
        return;
    }
    if (action.kind == Kind::Check) return;
    seat.put(action.chips);
    // A call, or a short all-in that does not top the current bet, changes nothing else.
    if (seat.streetBet <= m_currentBet) return;
    const std::int64_t raise = seat.streetBet - m_currentBet;
    // E.g. no-limit, bet 100 and minRaise 100: an all-in to 150 raises by 50, lifting the bet to
    // 150 without counting as a full raise or reopening.
    const bool full = raise >= (m_limit == BettingLimit::FixedLimit ? m_betUnit : m_minRaise);
    m_currentBet = seat.streetBet;
    if (full) {
        if (m_limit == BettingLimit::NoLimit) m_minRaise = std::max(m_minRaise, raise);
        ++m_bets;
    }
    // A full raise reopens every other seat that can act; an incomplete one re-asks only seats
    // that had acted and locks them to call or fold.
    for (int i = 0; i < SeatCount; ++i) {
        if (i == index || !seats[i].canAct()) continue;
        if (full) {
            seats[i].hasActed = false;
            seats[i].raiseLocked = false;
        } else if (seats[i].hasActed) {
            seats[i].hasActed = false;
            seats[i].raiseLocked = true;
        }
    }
}

std::pair<int, std::int64_t> BettingRound::returnUncalled(BettingSeats& seats)
{
    int top = -1;
    for (int i = 0; i < SeatCount; ++i)
        if (seats[i].inHand && (top < 0 || seats[i].streetBet > seats[top].streetBet)) top = i;
    // Nothing is returned when no seat was dealt in or the top bettor has folded.
    if (top < 0 || !seats[top].live()) return {-1, 0};
    std::int64_t second = 0;
    for (int i = 0; i < SeatCount; ++i)
        if (i != top && seats[i].inHand) second = std::max(second, seats[i].streetBet);
    // E.g. bets of 300, 120 and 80 give 180 back to the 300 seat, leaving it at 120.
    const std::int64_t extra = seats[top].streetBet - second;
    if (extra <= 0) return {-1, 0};
    SeatBets& seat = seats[top];
    seat.streetBet -= extra;
    seat.handBet -= extra;
    seat.stack += extra;
    // The seat has chips behind again, so it is no longer all in.
    seat.allIn = false;
    return {top, extra};
}

int BettingRound::liveCount(const BettingSeats& seats)
{
    return static_cast<int>(
        std::count_if(seats.begin(), seats.end(), [](const SeatBets& s) { return s.live(); }));
}

int BettingRound::canActCount(const BettingSeats& seats)
{
    return static_cast<int>(
        std::count_if(seats.begin(), seats.end(), [](const SeatBets& s) { return s.canAct(); }));
}

} // namespace vantor::server
