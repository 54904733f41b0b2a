/*
 * Builds one player's view of a hold'em table by writing numbered text fields of that player's
 * record from the table state. writeRecord first decides whether the viewer sits at an occupied
 * seat. Fields tied to the viewer's own seat fall back to neutral values ("0" or empty) for an
 * onlooker. The helpers turn numbers and cards into text, and set writes only indexes that fit the
 * vector, so a short vector loses the higher fields without failing. Other seats' hole cards and
 * evaluations are written only once shown.
 */
#include "server/HandTableState.h"

#include <algorithm>

namespace vantor::server {
namespace {

// The seat loops below cover exactly this many entries of state.seats and state.bets.
constexpr int SeatCount = HoldemTable::SeatCount;

std::string numberText(std::int64_t value)
{
    return std::to_string(value);
}

// Joins cardCode of each card in order; a count of 0 gives the empty string.
std::string cardsText(const Card* cards, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += cardCode(cards[i]);
    return text;
}

// Hidden hole cards: the face-down code "00" and the hand's number, so that the first seat's
// field changes from one showdown to the next even when its cards stay hidden (the player
// program resolves a showdown once per distinct text of that field).
std::string hiddenCards(std::uint64_t handNumber)
{
    // Only the last two decimal digits of the hand number are used: hand 1234 gives tag 34 and the
    // text "0034", and hand 7 gives "0007".
    const auto tag = static_cast<int>(handNumber % 100);
    std::string text = "0000";
    text[2] = static_cast<char>('0' + tag / 10);
    text[3] = static_cast<char>('0' + tag % 10);
    return text;
}

// Indexes that are negative or past the end are dropped without error, so writeRecord can be given
// a vector shorter than its highest field.
void set(std::vector<std::string>& fields, int index, std::string value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < fields.size())
        fields[static_cast<std::size_t>(index)] = std::move(value);
}

} // namespace

void writeRecord(const HoldemTableState& state, int viewer, const std::string& playerId,
                 std::vector<std::string>& fields)
{
    const GameSettings& settings = state.settings;
    // The viewer counts as seated only when the index is in range and that seat is occupied; an
    // index to an emptied seat is treated like -1, the onlooker.
    const bool seated = viewer >= 0 && viewer < SeatCount && state.seats[viewer].occupied;
    const PlayerSeat* own = seated ? &state.seats[viewer] : nullptr;
    const SeatBets* ownBets = seated ? &state.bets[viewer] : nullptr;
    const bool handDealt = state.cardsDealt;
    // From the showdown on, the pot field shows the awarded potShown instead of the running sum of
    // bets.
    const bool afterShowdown = state.phase == TablePhase::Showdown || state.phase == TablePhase::Cleared;

    set(fields, 2, own ? own->commands.field() : "0");
    set(fields, 6, numberText(ownBets ? ownBets->stack : 0));

    // Fields 8, 9 and 10 hold flop, turn and river once they exist. Field 160 is derived from the
    // board size: 5 cards give 4, 4 give 3, 3 give 2, and any smaller board gives 1.
    const auto& board = state.board;
    set(fields, 8, board.size() >= 3 ? cardsText(board.data(), 3) : "");
    set(fields, 9, board.size() >= 4 ? cardsText(board.data() + 3, 1) : "");
    set(fields, 10, board.size() >= 5 ? cardsText(board.data() + 4, 1) : "");
    set(fields, 160, numberText(board.size() >= 5 ? 4 : board.size() == 4 ? 3 : board.size() == 3 ? 2 : 1));
    set(fields, 11, own && handDealt && ownBets->inHand ? cardsText(own->hole.data(), 2) : "");

    // The pot in play is the sum of handBet over every entry of state.bets.
    std::int64_t pot = 0;
    for (const SeatBets& bets : state.bets)
        pot += bets.handBet;
    set(fields, 14, numberText(afterShowdown ? state.potShown : pot));

    // The betting limits of the viewer's seat.
    const bool fixed = settings.limit == BettingLimit::FixedLimit;
    // Outside the viewer's own chance to act these are defaults. Fixed limit shows smallBet (at
    // least 1) as both the minimum and the maximum raise; other limits show minimumBet() and a
    // maximum of 0.
    std::int64_t minRaise = fixed ? std::max<std::int64_t>(settings.smallBet, 1) : settings.minimumBet();
    std::int64_t maxRaise = fixed ? minRaise : 0;
    std::int64_t toCall = 0;
    bool noRaise = false;
    // Real limits come from the betting round only while betting runs and this seat can act.
    // noRaise (field 157) is set only on the viewer's own turn when the round refuses a raise.
    if (own && state.phase == TablePhase::Betting && ownBets->canAct()) {
        const TurnLimits limits = state.round.limitsFor(state.bets, viewer);
        minRaise = limits.minRaise;
        maxRaise = limits.maxRaise;
        toCall = limits.toCall;
        noRaise = state.turnIndex == viewer && !limits.raiseAllowed;
    }
    set(fields, 15, numberText(minRaise));
    set(fields, 16, numberText(maxRaise));
    set(fields, 17, numberText(toCall));
    set(fields, 157, noRaise ? "1" : "0");

    set(fields, 18, own ? numberText(viewer + 1) : "0");
    set(fields, 20, state.winners);

    // Per-seat fields sit in blocks of nine with one slot per seat: names at 22, stacks at 31,
    // street bets at 40, peek counts at 174, card states at 194 and hole cards at 203. Seat i goes
    // to base + i.
    for (int i = 0; i < SeatCount; ++i) {
        const PlayerSeat& seat = state.seats[i];
        const SeatBets& bets = state.bets[i];
        set(fields, 22 + i, seat.occupied ? seat.name : "Empty");
        set(fields, 31 + i, numberText(seat.occupied ? bets.stack : 0));
        set(fields, 40 + i, numberText(bets.streetBet));
        set(fields, 174 + i, numberText(seat.peekCount));
        // The card state is empty when the seat is not in the hand or no cards are dealt.
        // Otherwise it is "2" when shown, "1" when folded and "0" when holding hidden cards; shown
        // wins over folded.
        const char* cardState = "";
        if (bets.inHand && handDealt) cardState = seat.shown ? "2" : bets.folded ? "1" : "0";
        set(fields, 194 + i, cardState);
        set(fields, 203 + i,
            seat.shown && handDealt ? cardsText(seat.hole.data(), 2) : hiddenCards(state.handNumber));
    }

    // Joins the evaluations of shown seats and of the viewer's own seat, each followed by "-".
    // Other computed evaluations stay out.
    std::string evaluations;
    for (int i = 0; i < SeatCount; ++i) {
        const PlayerSeat& seat = state.seats[i];
        if (!seat.evaluation.empty() && (seat.shown || i == viewer)) evaluations += seat.evaluation + "-";
    }
    set(fields, 247, evaluations);
    set(fields, 250, state.potText);

    set(fields, 87, state.markerCode);
    // In a blinds game the ante field is 0 and the big and small blinds are each written twice
    // (151/152 and 153/154). In any other style only the ante is non-zero.
    const bool blinds = settings.style == GameStyle::Blinds;
    set(fields, 150, numberText(blinds ? 0 : settings.ante));
    set(fields, 151, numberText(blinds ? settings.bigBlind : 0));
    set(fields, 152, numberText(blinds ? settings.smallBlind : 0));
    set(fields, 153, numberText(blinds ? settings.bigBlind : 0));
    set(fields, 154, numberText(blinds ? settings.smallBlind : 0));
    set(fields, 155, "0");

    set(fields, 158, own && own->resendAsked && !own->seatAcked ? "1" : "0");
    set(fields, 159, state.logoutWaiting.count(playerId) != 0 ? "1" : "0");
    set(fields, 161, own && own->talkWaiting ? "2" : "0");
    set(fields, 162, own && !own->talkLine.empty() ? own->talkLine : " ");
    set(fields, 163, own ? own->talkBlock : "");
    set(fields, 165, state.dealtSeats);
    set(fields, 170, own && own->turnFlag ? "2" : "0");
    set(fields, 185, numberText(state.timing.pullIntervalSeconds));
    set(fields, 186, own && own->seatAcked ? "1" : "0");
    set(fields, 188, own && own->chipRefresh ? "1" : "0");
    set(fields, 189,
        state.phase == TablePhase::Betting && state.turnIndex >= 0 ? numberText(state.turnIndex + 1) : "0");
}

} // namespace vantor::server
