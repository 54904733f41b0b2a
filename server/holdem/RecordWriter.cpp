/*
 * Renders one player's view of a HoldemTableState into the record's field strings without changing
 * the state. Small helpers turn numbers, flags and cards into text. Two set overloads write a
 * field only when its index lies inside fields. writeRecord takes the command queue, hole cards,
 * betting limits and link flags from the viewer's own seat, and a name, stack, bets and card state
 * from each seat.
 */
#include "server/holdem/RecordWriter.h"

#include "protocol/FieldValues.h"
#include "protocol/RecordFields.h"

#include <algorithm>
#include <chrono>

namespace vantor::server {
namespace {

// The seat loop indexes the table's seats and the record's per-seat fields by the same count, so
// the two must match.
constexpr int SeatCount = HoldemTable::SeatCount;
static_assert(SeatCount == field::SeatCount, "a seat of the table for every seat of the record");

std::string numberText(std::int64_t value)
{
    return std::to_string(value);
}

std::string_view flagText(bool set)
{
    return set ? flag::Set : flag::Clear;
}

std::string cardsText(const Card* cards, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += cardCode(cards[i]);
    return text;
}

// Hidden hole cards: the face-down code and the hand's number, so that the first seat's field
// changes from one showdown to the next even when its cards stay hidden (the player program
// resolves a showdown once per distinct text of that field).
std::string hiddenCards(std::uint64_t handNumber)
{
    // Only the last two digits of the hand number are kept, zero-padded: hand 1234 appends "34"
    // and hand 5 appends "05".
    const auto tag = static_cast<int>(handNumber % 100);
    std::string text(HiddenCard);
    text += static_cast<char>('0' + tag / 10);
    text += static_cast<char>('0' + tag % 10);
    return text;
}

// How much of the board a board of this many cards shows.
int boardStageOf(std::size_t cards)
{
    // Five or more cards count as the river; one or two cards fall through to NoBoard, the same as
    // an empty board.
    if (cards >= 5) return boardStage::River;
    if (cards == 4) return boardStage::Turn;
    if (cards == 3) return boardStage::Flop;
    return boardStage::NoBoard;
}

// Both overloads ignore an index outside fields, so a record shorter than field::Capacity simply
// drops its later fields.
void set(std::vector<std::string>& fields, int index, std::string value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < fields.size())
        fields[static_cast<std::size_t>(index)] = std::move(value);
}

void set(std::vector<std::string>& fields, int index, std::string_view value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < fields.size())
        fields[static_cast<std::size_t>(index)].assign(value);
}

} // namespace

void writeRecord(const HoldemTableState& state, int viewer, const std::string& playerId,
                 std::vector<std::string>& fields)
{
    const GameSettings& settings = state.settings;
    // A departed or out-of-range viewer is treated as an onlooker: own and ownBets stay null, and
    // each own-seat field gets its neutral value.
    const bool seated =
        viewer >= 0 && viewer < SeatCount && state.seats[viewer].occupied && !state.seats[viewer].departed;
    const PlayerSeat* own = seated ? &state.seats[viewer] : nullptr;
    const SeatBets* ownBets = seated ? &state.bets[viewer] : nullptr;
    const bool handDealt = state.cardsDealt;
    // In the Showdown and Cleared phases the Pot field shows the awarded potShown instead of the
    // running total of hand bets.
    const bool afterShowdown = state.phase == TablePhase::Showdown || state.phase == TablePhase::Cleared;

    set(fields, field::HandCommand, own ? own->commands.field() : numberText(handCommand::None));
    set(fields, field::Chips, numberText(ownBets ? ownBets->stack : 0));

    const auto& board = state.board;
    set(fields, field::Flop, board.size() >= 3 ? cardsText(board.data(), 3) : "");
    set(fields, field::Turn, board.size() >= 4 ? cardsText(board.data() + 3, 1) : "");
    set(fields, field::River, board.size() >= 5 ? cardsText(board.data() + 4, 1) : "");
    set(fields, field::BoardStage, numberText(boardStageOf(board.size())));
    set(fields, field::HoleCards, own && handDealt && ownBets->inHand ? cardsText(own->hole.data(), 2) : "");

    // The running pot adds every seat's handBet, folded and departed seats included, because their
    // chips stay in the hand.
    std::int64_t pot = 0;
    for (const SeatBets& bets : state.bets)
        pot += bets.handBet;
    set(fields, field::Pot, numberText(afterShowdown ? state.potShown : pot));

    // The betting limits of the viewer's seat.
    const bool fixed = settings.limit == BettingLimit::FixedLimit;
    // These are the defaults when the viewer cannot act now. Fixed limit shows the small bet (at
    // least 1) as both bounds; other limits show minimumBet with a maximum of 0.
    std::int64_t minRaise = fixed ? std::max<std::int64_t>(settings.smallBet, 1) : settings.minimumBet();
    std::int64_t maxRaise = fixed ? minRaise : 0;
    std::int64_t toCall = 0;
    bool noRaise = false;
    // Real limits come from the betting round only during Betting and only for a seat that can
    // still act. NoRaise is set only when it is also that seat's turn.
    if (own && state.phase == TablePhase::Betting && ownBets->canAct()) {
        const TurnLimits limits = state.round.limitsFor(state.bets, viewer);
        minRaise = limits.minRaise;
        maxRaise = limits.maxRaise;
        toCall = limits.toCall;
        noRaise = state.turnIndex == viewer && !limits.raiseAllowed;
    }
    set(fields, field::MinimumBet, numberText(minRaise));
    set(fields, field::MaximumBet, numberText(maxRaise));
    set(fields, field::ToCall, numberText(toCall));
    set(fields, field::NoRaise, flagText(noRaise));

    set(fields, field::OwnSeat, own ? numberText(viewer + 1) : "0");
    set(fields, field::Winners, state.winners);

    for (int i = 0; i < SeatCount; ++i) {
        const int seatNumber = i + 1;
        const PlayerSeat& seat = state.seats[i];
        const SeatBets& bets = state.bets[i];
        // A player who left is gone from his seat at once; only while his chips are all in the
        // hand in play does his name stay beside his cards.
        const bool named = seat.occupied && (!seat.departed || bets.live());
        set(fields, field::seatField(field::SeatNames, seatNumber), named ? seat.name : EmptySeatName);
        set(fields, field::seatField(field::SeatStacks, seatNumber),
            numberText(seat.occupied ? bets.stack : 0));
        set(fields, field::seatField(field::SeatLastBets, seatNumber), numberText(bets.streetBet));
        set(fields, field::seatField(field::SeatPeeks, seatNumber), numberText(seat.peekCount));
        // The card state stays empty for seats not dealt into the hand in play; a shown seat reads
        // FaceUp even if folded.
        std::string_view cards;
        if (bets.inHand && handDealt)
            cards = seat.shown ? cardState::FaceUp : bets.folded ? cardState::Folded : cardState::FaceDown;
        set(fields, field::seatField(field::SeatCardStates, seatNumber), cards);
        set(fields, field::seatField(field::SeatShownCards, seatNumber),
            seat.shown && handDealt ? cardsText(seat.hole.data(), 2) : hiddenCards(state.handNumber));
    }

    // Each evaluation ends with EvaluationEnd. The viewer sees his own evaluation and other seats'
    // only once they are shown; an onlooker's viewer index matches no seat.
    std::string evaluations;
    for (int i = 0; i < SeatCount; ++i) {
        const PlayerSeat& seat = state.seats[i];
        if (!seat.evaluation.empty() && (seat.shown || i == viewer))
            evaluations += seat.evaluation + EvaluationEnd;
    }
    set(fields, field::Evaluations, evaluations);
    set(fields, field::SidePots, state.potText);

    set(fields, field::MarkerCode, state.markerCode);
    // An ante game shows zero for every blind field, and a blinds game shows zero ante. The next
    // blinds repeat the current ones, and BlindsChangeIn is always 0.
    const bool blinds = settings.style == GameStyle::Blinds;
    set(fields, field::Ante, numberText(blinds ? 0 : settings.ante));
    set(fields, field::BigBlind, numberText(blinds ? settings.bigBlind : 0));
    set(fields, field::SmallBlind, numberText(blinds ? settings.smallBlind : 0));
    set(fields, field::NextBigBlind, numberText(blinds ? settings.bigBlind : 0));
    set(fields, field::NextSmallBlind, numberText(blinds ? settings.smallBlind : 0));
    set(fields, field::BlindsChangeIn, numberText(0));

    set(fields, field::ResendRequest, flagText(own && own->resendAsked && !own->seatAcked));
    set(fields, field::Logout, flagText(state.logoutWaiting.count(playerId) != 0));
    set(fields, field::TalkState, own && own->talkWaiting ? talkState::Waiting : talkState::Idle);
    set(fields, field::TalkLine,
        own && !own->talkLine.empty() ? std::string_view(own->talkLine) : talkState::DeliveredLine);
    set(fields, field::TalkBlock, own ? own->talkBlock : "");
    set(fields, field::DealtSeats, state.dealtSeats);
    set(fields, field::TurnFlag, own && own->turnFlag ? turnFlag::ToAct : turnFlag::Idle);
    const bool ownTurn = own && state.phase == TablePhase::Betting && state.turnIndex == viewer;
    // Seconds left are measured against lastNow, the latest time the table was told of, rather
    // than the real clock. duration_cast truncates, so 7.9 s shows 7, and a passed deadline shows
    // 0.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(state.turnDeadline - state.lastNow);
    set(fields, field::TurnSecondsLeft, numberText(ownTurn ? std::max<std::int64_t>(left.count(), 0) : 0));
    set(fields, field::SitOut, flagText(own && own->sittingOut));
    set(fields, field::PullInterval, numberText(state.timing.pullIntervalSeconds));
    set(fields, field::SeatedAck, flagText(own && own->seatAcked));
    set(fields, field::ChipRefresh,
        numberText(own && own->chipRefresh ? chipRefresh::Redraw : chipRefresh::None));
    set(fields, field::SeatToAct,
        state.phase == TablePhase::Betting && state.turnIndex >= 0 ? numberText(state.turnIndex + 1) : "0");
}

} // namespace vantor::server
