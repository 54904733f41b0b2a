/*
 * Picks a computer player's action code: botAction uses the pre-flop logic while no board card is
 * out and the post-flop logic after, both reading thresholds from the style's traits. Pre-flop
 * compares preflopScore with a threshold scaled by position. Post-flop compares madeHandStrength,
 * built from the best category, the board's own category and a draw bonus, with the pot odds.
 * raiseCode, callCode and amountCode turn a decision into a code interpret can read, switching to
 * the all-in code once the amount reaches the stack.
 */
#include "server/holdem/BotPlayer.h"

#include "server/eval/HandEvaluator.h"

#include "protocol/FieldValues.h"

#include <algorithm>
#include <cmath>

namespace vantor::server {
namespace {

struct StyleTraits
{
    int playScoreEarly;   // pre-flop: the score needed to play from early position
    int playScoreLate;    // ... from the button
    int raiseScore;       // pre-flop: the score needed to raise
    double raiseStrength; // after the flop: the strength needed to bet or raise
    double callMargin;    // after the flop: strength needed above the pot odds to call
    int bluffPercent;     // chance to bet when checked to with a weak hand
};

// Balanced, and any value outside the enum, falls through to the middle thresholds.
StyleTraits traitsOf(BotStyle style)
{
    switch (style) {
    case BotStyle::Cautious:
        return {9, 7, 11, 0.78, 0.10, 0};
    case BotStyle::Aggressive:
        return {6, 4, 8, 0.58, 0.0, 15};
    case BotStyle::Balanced:
        break;
    }
    return {8, 6, 10, 0.68, 0.05, 5};
}

// Cards below the jack score half their rank, e.g. ten 5 and seven 3.5; preflopScore rounds the
// total up at the end.
double chenHighCard(int rank)
{
    switch (rank) {
    case 14:
        return 10;
    case 13:
        return 8;
    case 12:
        return 7;
    case 11:
        return 6;
    default:
        return rank / 2.0;
    }
}

HandCategory bestCategory(const std::vector<Card>& cards)
{
    // Seven cards go straight to evaluate7; fewer than five cannot make a hand, so they count as
    // high card.
    if (cards.size() >= 7) return categoryOf(evaluate7(cards.data()));
    if (cards.size() < 5) return HandCategory::HighCard;
    // The best five of five or six cards.
    HandValue best = 0;
    const std::size_t n = cards.size();
    // With six cards, each of the six one-card omissions is scored and the best kept; with five,
    // the loop runs once over all of them.
    for (std::size_t skip = 0; skip < (n == 6 ? n : 1); ++skip) {
        std::vector<Card> five;
        for (std::size_t i = 0; i < n; ++i)
            if (n == 5 || i != skip) five.push_back(cards[i]);
        best = std::max(best, evaluate5(five.data()));
    }
    return categoryOf(best);
}

// The category the board's own cards make when counted alone (pairs and trips; straights and
// flushes only with five board cards).
HandCategory boardCategory(const std::vector<Card>& board)
{
    // Five board cards are evaluated whole; with three or four, only rank counts matter, e.g. a
    // board of K K 7 gives OnePair.
    if (board.size() >= 5) return categoryOf(evaluate5(board.data()));
    std::array<int, 15> counts{};
    for (Card card : board)
        ++counts[static_cast<std::size_t>(rankOf(card))];
    const int most = *std::max_element(counts.begin(), counts.end());
    const int pairs = static_cast<int>(std::count(counts.begin(), counts.end(), 2));
    if (most >= 4) return HandCategory::Quads;
    if (most == 3) return pairs > 0 ? HandCategory::FullHouse : HandCategory::Trips;
    if (pairs >= 2) return HandCategory::TwoPair;
    return pairs == 1 ? HandCategory::OnePair : HandCategory::HighCard;
}

double drawBonus(const std::array<Card, 2>& hole, const std::vector<Card>& board)
{
    if (board.size() >= 5) return 0;
    double bonus = 0;
    std::array<int, 4> suits{};
    for (Card card : board)
        ++suits[static_cast<std::size_t>(suitOf(card))];
    for (Card card : hole)
        if (++suits[static_cast<std::size_t>(suitOf(card))] == 4) bonus = 0.15;
    std::array<bool, 15> present{};
    for (Card card : board)
        present[static_cast<std::size_t>(rankOf(card))] = true;
    for (Card card : hole)
        present[static_cast<std::size_t>(rankOf(card))] = true;
    // Windows 2-5 up to 10-K are checked, so runs that need an ace are not counted; four ranks in
    // a row are worth 0.10.
    for (int low = 2; low + 3 <= 13; ++low) {
        bool run = true;
        for (int r = low; r < low + 4; ++r)
            run = run && present[static_cast<std::size_t>(r)];
        if (run) bonus = std::max(bonus, 0.10);
    }
    return bonus;
}

std::string amountCode(std::int64_t amount, std::int64_t stack)
{
    // Any amount at or above the stack becomes the all-in code, which interpret maps to a call or
    // a raise.
    return amount >= stack ? std::string(action::AllIn) : std::to_string(amount);
}

// A bet or raise of about fraction of the pot, within the limits.
std::string raiseCode(const BotView& view, double fraction)
{
    const TurnLimits& limits = view.limits;
    // Fixed-limit raises are always the single bet size; no-limit sizes by pot fraction but never
    // below minRaise, e.g. pot 300 at 0.75 gives 225.
    std::int64_t raise = limits.maxRaise;
    if (view.limit == BettingLimit::NoLimit)
        raise = std::max(limits.minRaise, static_cast<std::int64_t>(std::llround(view.pot * fraction)));
    return amountCode(limits.toCall + raise, view.stack);
}

std::string callCode(const BotView& view)
{
    if (view.limits.toCall == 0) return std::string(action::Check);
    return amountCode(view.limits.toCall, view.stack);
}

bool chance(DeckRandom& random, int percent)
{
    // uniform(100) yields 0..99, so percent 15 succeeds on 15 of 100 values; percent 0 never
    // draws.
    return percent > 0 && static_cast<int>(random.uniform(100)) < percent;
}

std::string preflopAction(const BotView& view, const StyleTraits& traits, DeckRandom& random)
{
    const int score = preflopScore(view.hole[0], view.hole[1]);
    // Interpolates the play threshold by position: Balanced, 8 early and 6 on the button, gives
    // lround(8 - 2 * 0.5) = 7 at position 0.5.
    const int playScore = static_cast<int>(
        std::lround(traits.playScoreEarly - (traits.playScoreEarly - traits.playScoreLate) * view.position));
    const TurnLimits& limits = view.limits;
    // A raise in front costs more than the big blind: ask for a better hand, more so when the
    // call is a large part of the stack.
    int needed = playScore;
    if (limits.toCall > view.bigBlind) needed += 2;
    // A call above a third of the stack demands at least the raise score plus one, e.g. 11 for
    // Balanced.
    if (limits.toCall * 3 > view.stack) needed = std::max(needed, traits.raiseScore + 1);
    // The 10% chance skips the raise with a strong hand and falls through to a check or call.
    if (score >= traits.raiseScore && limits.raiseAllowed && !chance(random, 10))
        return raiseCode(view, score >= traits.raiseScore + 4 ? 1.0 : 0.75);
    if (limits.toCall == 0) return std::string(action::Check);
    if (score >= needed) return callCode(view);
    return std::string(action::Fold);
}

std::string postflopAction(const BotView& view, const StyleTraits& traits, DeckRandom& random)
{
    const double strength = madeHandStrength(view.hole, view.board);
    const TurnLimits& limits = view.limits;
    if (strength >= traits.raiseStrength && limits.raiseAllowed && !chance(random, 15))
        return raiseCode(view, strength >= 0.85 ? 0.75 : 0.5);
    if (limits.toCall == 0) {
        if (limits.raiseAllowed && chance(random, traits.bluffPercent)) return raiseCode(view, 0.5);
        return std::string(action::Check);
    }
    // Pot odds are the share of the final pot the call buys: 50 to call into 150 gives 0.25, so
    // Balanced calls from strength 0.30.
    const double potOdds = static_cast<double>(limits.toCall) / static_cast<double>(view.pot + limits.toCall);
    if (strength >= potOdds + traits.callMargin) return callCode(view);
    return std::string(action::Fold);
}

} // namespace

int preflopScore(Card first, Card second)
{
    const int high = std::max(rankOf(first), rankOf(second));
    const int low = std::min(rankOf(first), rankOf(second));
    double score = chenHighCard(high);
    if (high == low) {
        // A pair doubles the high-card points with a floor of 5, so 22 scores 5 and AA 20.
        score = std::max(score * 2, 5.0);
    } else {
        if (suitOf(first) == suitOf(second)) score += 2;
        const int gap = high - low - 1;
        // Gaps of 0 to 3 cost 0, 1, 2 and 4, and any wider gap costs 5; e.g. K9 has gap 3 and
        // loses 4.
        static constexpr double penalty[] = {0, 1, 2, 4, 5};
        score -= penalty[std::min(gap, 4)];
        // Connected or one-gapped cards below the queen gain 1, e.g. 98 suited: 4.5 + 2 + 1 = 7.5,
        // rounded up to 8.
        if (gap <= 1 && high < 12) score += 1;
    }
    return static_cast<int>(std::ceil(score));
}

double madeHandStrength(const std::array<Card, 2>& hole, const std::vector<Card>& board)
{
    std::vector<Card> cards(board.begin(), board.end());
    cards.push_back(hole[0]);
    cards.push_back(hole[1]);
    const HandCategory made = bestCategory(cards);
    const HandCategory shared = boardCategory(board);
    double strength = 0.15;
    switch (made) {
    case HandCategory::HighCard:
        strength = 0.15;
        break;
    case HandCategory::OnePair: {
        int topBoard = 0;
        for (Card card : board)
            topBoard = std::max(topBoard, rankOf(card));
        const bool pocket = rankOf(hole[0]) == rankOf(hole[1]);
        // Top pair is a pocket pair above every board card, or a hole card matching the highest
        // board rank.
        bool topPair = pocket && rankOf(hole[0]) > topBoard;
        for (Card card : hole)
            for (Card boardCard : board)
                if (rankOf(card) == rankOf(boardCard) && rankOf(card) == topBoard) topPair = true;
        strength = topPair ? 0.6 : 0.45;
        break;
    }
    case HandCategory::TwoPair:
        // Two pair where the board already shows a pair leaves only one pair the player's own.
        strength = shared == HandCategory::OnePair ? 0.55 : 0.72;
        break;
    case HandCategory::Trips:
        strength = 0.8;
        break;
    case HandCategory::Straight:
        strength = 0.86;
        break;
    case HandCategory::Flush:
        strength = 0.9;
        break;
    default:
        strength = 0.96;
        break;
    }
    if (shared == made) strength = 0.2; // the board plays: everyone holds it
    // The draw bonus is added last and capped at 0.99, e.g. top pair with a flush draw reads 0.75.
    return std::min(strength + drawBonus(hole, board), 0.99);
}

std::string botAction(const BotView& view, BotStyle style, DeckRandom& random)
{
    const StyleTraits traits = traitsOf(style);
    if (view.board.empty()) return preflopAction(view, traits, random);
    return postflopAction(view, traits, random);
}

} // namespace vantor::server
