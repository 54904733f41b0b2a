#pragma once

#include "server/holdem/GameSettings.h"

#include "server/holdem/TableSeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::server {

// The chips of one seat in the hand in play.
struct SeatBets
{
    bool inHand = false; // dealt into this hand
    bool folded = false;
    bool allIn = false;
    std::int64_t stack = 0;     // chips behind
    std::int64_t streetBet = 0; // put in on this betting round
    std::int64_t handBet = 0;   // put in during the whole hand (blinds and antes included)
    bool hasActed = false;      // acted since the betting was last reopened
    bool raiseLocked = false;   // only an incomplete all-in raise came since: may call, not raise

    bool live() const { return inHand && !folded; }
    bool canAct() const { return inHand && !folded && !allIn; }
    // Moves chips from the stack into the bets (never more than the stack).
    std::int64_t put(std::int64_t chips);
};

using BettingSeats = std::array<SeatBets, TableSeatCount>; // index 0..8 = seat 1..9

// What the seat to act may do, as the record shows it: the amount to call, the smallest and
// largest raise on top of the call (largest 0 = no limit) and whether raising is allowed.
struct TurnLimits
{
    std::int64_t toCall = 0;
    std::int64_t minRaise = 0;
    std::int64_t maxRaise = 0;
    bool raiseAllowed = false;
};

// A checked action: the chips it puts in (0 for fold and check).
struct BettingAction
{
    enum class Kind
    {
        Fold,
        Check,
        Call,
        Raise, // a bet or raise, possibly all in
        AllIn  // all in for no more than the call
    };
    Kind kind = Kind::Fold;
    std::int64_t chips = 0;
};

// One betting round. No-limit: a bet or raise is at least the last full raise of the round
// (at least the minimum bet). Fixed-limit: every bet and raise is exactly the round's bet size,
// and a round allows one bet and three raises. An all-in raise smaller than a full raise does
// not reopen the betting: seats that had acted may then only call or fold. Action codes are those
// of the player program (protocol/FieldValues.h): action::Fold, action::Check, action::AllIn, or
// a number = chips put in by this action (the call plus the raise). The caller keeps the seats; the round
// keeps whose turn it is.
class BettingRound
{
public:
    BettingRound() = default;
    // betUnit: the minimum raise (no-limit) or the bet size (fixed-limit); openBets: bets already
    // made (1 pre-flop, where the big blind counts as the bet); currentBet: the bet to match;
    // firstIndex: the seat index that acts first.
    void begin(BettingSeats& seats, BettingLimit limit, std::int64_t betUnit, std::int64_t currentBet,
               int openBets, int firstIndex);

    // The seat index to act, or -1 when the round is over.
    int toAct(const BettingSeats& seats) const;
    TurnLimits limitsFor(const BettingSeats& seats, int index) const;
    // Reads and checks an action code of the seat; nothing when it is not allowed now.
    std::optional<BettingAction> interpret(const BettingSeats& seats, int index, std::string_view code) const;
    void apply(BettingSeats& seats, int index, const BettingAction& action);

    std::int64_t currentBet() const { return m_currentBet; }

    // Gives back the part of the top bet of the round that nobody matched; returns the seat index
    // and the chips given back (-1, 0 when every bet was matched).
    static std::pair<int, std::int64_t> returnUncalled(BettingSeats& seats);
    static int liveCount(const BettingSeats& seats);
    static int canActCount(const BettingSeats& seats);

private:
    bool needsToAct(const BettingSeats& seats, int index) const;
    bool othersCanAct(const BettingSeats& seats, int index) const;

    BettingLimit m_limit = BettingLimit::NoLimit;
    std::int64_t m_betUnit = 1;
    std::int64_t m_minRaise = 1;
    std::int64_t m_currentBet = 0;
    int m_bets = 0;
    int m_cursor = 0; // the seat index that acted last (or the one before the first to act)
};

} // namespace vantor::server
