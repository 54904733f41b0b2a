#include "server/holdem/HoldemTable.h"

#include "server/eval/EvaluationEntry.h"
#include "server/eval/HandEvaluator.h"
#include "server/holdem/BotPlayer.h"
#include "server/holdem/HoldemTableState.h"
#include "server/holdem/Pot.h"
#include "server/holdem/RecordWriter.h"
#include "server/holdem/TalkLine.h"

#include "platform/Text.h"
#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "protocol/ReplyText.h"

#include <algorithm>

namespace vantor::server {
namespace {

constexpr std::size_t NameLimit = 30;
constexpr int TalkBlockLines = 20;
// How often one turn may be lengthened by the player's time bank (the program allows two uses).
constexpr int TimeBankUsesPerTurn = 2;

// Removes what a record field must not hold and, for talk, the line end, and keeps at most
// limit characters, never cutting a UTF-8 character in two.
std::string cleanText(std::string_view text, bool talk, std::size_t limit)
{
    std::string clean = reply::fieldSafe(text);
    if (talk) std::erase(clean, TalkLineEnd);
    clean.resize(reply::utf8PrefixLength(clean, limit));
    return clean;
}

// Keeps the last lines of a talk block.
void trimTalkBlock(std::string& block)
{
    while (std::count(block.begin(), block.end(), TalkLineEnd) > TalkBlockLines)
        block.erase(0, block.find(TalkLineEnd) + 1);
}

// The command that shows the board card(s) of a street (1 flop, 2 turn, 3 river).
int streetCommand(int street)
{
    return street == 1   ? handCommand::FlopShown
           : street == 2 ? handCommand::TurnShown
                         : handCommand::RiverShown;
}

} // namespace

// The hand cycle of the table on top of its state.
struct HoldemTable::State : HoldemTableState
{
    int nextInHand(int from) const
    {
        for (int step = 1; step <= SeatCount; ++step) {
            const int index = (from + step) % SeatCount;
            if (bets[index].inHand) return index;
        }
        return -1;
    }

    // Seated, present, not sitting out and with chips: dealt into the next hand.
    bool canPlay(int index) const
    {
        const PlayerSeat& seat = seats[index];
        return seat.occupied && !seat.departed && !seat.sittingOut && bets[index].stack > 0;
    }

    // The seat's player (or bot) still sits there: occupied and not departed.
    bool present(int index) const { return seats[index].occupied && !seats[index].departed; }

    int playableCount() const
    {
        int count = 0;
        for (int i = 0; i < SeatCount; ++i)
            count += canPlay(i) ? 1 : 0;
        return count;
    }

    bool handInPlay() const
    {
        return phase == TablePhase::NewHand || phase == TablePhase::Betting ||
               phase == TablePhase::BetweenStreets;
    }

    void command(int code)
    {
        for (int i = 0; i < SeatCount; ++i)
            if (present(i) && !seats[i].bot) seats[i].commands.add(code);
    }

    void refreshChips()
    {
        for (int i = 0; i < SeatCount; ++i)
            if (present(i) && !seats[i].bot) seats[i].chipRefresh = true;
    }

    std::int64_t betUnit() const
    {
        if (settings.limit == BettingLimit::NoLimit) return settings.minimumBet();
        const std::int64_t size = street <= 1 ? settings.smallBet : settings.bigBet;
        return size > 0 ? size : settings.minimumBet();
    }

    void returnChips(int index, std::int64_t chips, TableEvent::Kind kind)
    {
        TableEvent event;
        event.kind = kind;
        event.playerId = seats[index].playerId;
        event.bot = seats[index].bot;
        event.chips = chips;
        event.handNumber = handNumber;
        events.push_back(std::move(event));
    }

    // Frees the seat. A player who departed during the hand has had his stack back already; what
    // he won since with the chips he left in it goes to him now.
    void standUp(int index, bool logout)
    {
        PlayerSeat& seat = seats[index];
        const std::int64_t chips = bets[index].stack + bets[index].handBet;
        if (!seat.departed)
            returnChips(index, chips, TableEvent::Kind::ChipsReturned);
        else if (chips > 0)
            returnChips(index, chips, TableEvent::Kind::WonAfterLeaving);
        if (logout && !seat.bot) logoutWaiting.insert(seat.playerId);
        if (turnIndex == index) turnIndex = -1;
        seat = PlayerSeat{};
        bets[index] = SeatBets{};
        refreshChips();
    }

    // The player goes at once: his stack goes back to his balance and he sits nowhere. Before the
    // cards are out nothing of his is in the hand, so the seat is free at once (the deal leaves it
    // out); a player dealt in gives up his cards (chips all in stay in play), and his seat stays
    // empty, holding what he put in, until the hand ends.
    void leave(int index)
    {
        if (index < 0) return;
        if (!handInPlay() || !bets[index].inHand || !cardsDealt) {
            standUp(index, false);
            return;
        }
        PlayerSeat& seat = seats[index];
        SeatBets& seatBets = bets[index];
        if (!seatBets.folded && !seatBets.allIn) {
            seatBets.folded = true;
            seatBets.hasActed = true;
        }
        seat.turnFlag = false;
        seat.commands.clear();
        seat.talkWaiting = false;
        seat.chipRefresh = false;
        returnChips(index, seatBets.stack, TableEvent::Kind::ChipsReturned);
        seatBets.stack = 0;
        seat.departed = true;
        refreshChips();
    }

    // --- the hand cycle ---

    void startHand(TimePoint now)
    {
        ++handNumber;
        cardsDealt = false;
        street = 0;
        board.clear();
        winners.clear();
        potText.clear();
        potShown = 0;
        turnIndex = -1;
        for (int i = 0; i < SeatCount; ++i) {
            SeatBets& seatBets = bets[i];
            const std::int64_t stack = seatBets.stack;
            seatBets = SeatBets{};
            seatBets.stack = stack;
            seatBets.inHand = canPlay(i);
            PlayerSeat& seat = seats[i];
            seat.shown = false;
            seat.evaluation.clear();
            seat.peekCount = 0;
            seat.turnFlag = false;
            seat.resendAsked = false;
        }
        dealer = nextInHand(dealer < 0 ? SeatCount - 1 : dealer);
        placeMarkers();
        command(handCommand::NewHand);
        phase = TablePhase::NewHand;
        phaseEnd = now + timing.newHandPause;
    }

    int smallBlindSeat() const { return dealtSeats.size() == 2 ? dealer : nextInHand(dealer); }

    // The dealt seats and the marker code (dealer, small blind, big blind) of the hand's seats.
    void placeMarkers()
    {
        dealtSeats.clear();
        for (int i = 0; i < SeatCount; ++i)
            if (bets[i].inHand) dealtSeats += static_cast<char>('1' + i);
        const auto digit = [](int index) { return static_cast<char>('1' + index); };
        if (settings.style != GameStyle::Blinds) {
            markerCode = std::string(3, digit(dealer)) + "000";
        } else if (dealtSeats.size() == 2) {
            const int bigBlind = nextInHand(dealer);
            markerCode = std::string{digit(dealer), digit(bigBlind), digit(dealer)} + "012";
        } else {
            const int smallBlind = nextInHand(dealer);
            const int bigBlind = nextInHand(smallBlind);
            markerCode = std::string{digit(dealer), digit(smallBlind), digit(bigBlind)} + "021";
        }
    }

    // Before the cards go out: seats that left or sat out since the new hand was announced are not
    // dealt in (the button moves on when it was one of them, and the blinds follow the seats left).
    bool settleDealtSeats()
    {
        for (int i = 0; i < SeatCount; ++i)
            if (bets[i].inHand && !canPlay(i)) bets[i].inHand = false;
        if (BettingRound::liveCount(bets) < 2) return false;
        if (!bets[dealer].inHand) dealer = nextInHand(dealer);
        placeMarkers();
        return true;
    }

    void dealHand(TimePoint now)
    {
        if (!settleDealtSeats()) {
            // Everybody but one left or sat out before the cards came: nothing was put in, the hand
            // is void.
            dealtSeats.clear();
            enterCleared(now);
            return;
        }
        deck.shuffle(*random);
        for (int card = 0; card < 2; ++card)
            for (int step = 1; step <= SeatCount; ++step) {
                const int index = (dealer + step) % SeatCount;
                if (bets[index].inHand) seats[index].hole[static_cast<std::size_t>(card)] = deck.deal();
            }
        cardsDealt = true;
        const int players = static_cast<int>(dealtSeats.size());
        int first = nextInHand(dealer);
        std::int64_t currentBet = 0;
        int openBets = 0;
        if (settings.style == GameStyle::Blinds) {
            const int smallBlind = smallBlindSeat();
            const int bigBlind = nextInHand(smallBlind);
            bets[smallBlind].put(settings.smallBlind);
            bets[bigBlind].put(settings.bigBlind);
            // A player back from sitting out pays his way in with a big blind (a live bet), unless a
            // blind falls on his seat in this hand anyway.
            for (int i = 0; i < SeatCount; ++i)
                if (bets[i].inHand && seats[i].owesBigBlind && i != smallBlind && i != bigBlind)
                    bets[i].put(settings.bigBlind);
            currentBet = settings.bigBlind;
            openBets = 1;
            first = players == 2 ? dealer : nextInHand(bigBlind);
        } else {
            for (SeatBets& seatBets : bets)
                if (seatBets.live()) {
                    seatBets.put(settings.ante);
                    seatBets.streetBet = 0; // antes are dead money, not a bet to match
                }
        }
        for (int i = 0; i < SeatCount; ++i) {
            if (bets[i].inHand)
                seats[i].owesBigBlind = false;
            else if (present(i) && seats[i].sittingOut)
                seats[i].owesBigBlind = true; // a hand dealt without him: he misses its blinds
        }
        round.begin(bets, settings.limit, betUnit(), currentBet, openBets, first);
        command(handCommand::Deal);
        phase = TablePhase::Betting;
    }

    void nextStreet()
    {
        ++street;
        deck.deal(); // burn
        const int cards = street == 1 ? 3 : 1;
        for (int i = 0; i < cards; ++i)
            board.push_back(deck.deal());
        for (SeatBets& seatBets : bets)
            seatBets.streetBet = 0;
        round.begin(bets, settings.limit, betUnit(), 0, 0, (dealer + 1) % SeatCount);
        command(streetCommand(street));
        phase = TablePhase::Betting;
    }

    void endRound(TimePoint now)
    {
        BettingRound::returnUncalled(bets);
        if (turnIndex >= 0) seats[turnIndex].turnFlag = false;
        turnIndex = -1;
        if (BettingRound::liveCount(bets) < 2 || street >= 3) {
            showdown(now);
            return;
        }
        phase = TablePhase::BetweenStreets;
        phaseEnd = now + timing.streetPause;
    }

    void showdown(TimePoint now)
    {
        SeatAmounts contributed{};
        SeatFlags live{};
        SeatStrengths strength{};
        const bool contested = BettingRound::liveCount(bets) >= 2;
        for (int i = 0; i < SeatCount; ++i) {
            contributed[i] = bets[i].handBet;
            live[i] = bets[i].live();
            if (!bets[i].inHand) continue;
            PlayerSeat& seat = seats[i];
            if (board.size() == 5) {
                seat.evaluation = evaluationEntry(board.data(), seat.hole.data());
                std::array<Card, 7> seven{};
                std::copy(board.begin(), board.end(), seven.begin());
                seven[5] = seat.hole[0];
                seven[6] = seat.hole[1];
                if (live[i]) strength[i] = evaluate7(seven.data());
            } else if (live[i]) {
                strength[i] = 1;
            }
            if (live[i] && contested) seat.shown = true;
        }
        const std::vector<Pot> pots = buildPots(contributed, live);
        // Every player left the hand at once (all stopped pulling): nobody can win it, so the hand
        // is void and each seat takes back what it put in.
        const bool abandoned = BettingRound::liveCount(bets) == 0;
        const SeatAmounts won = abandoned ? contributed : awardPots(pots, strength, dealer);
        potShown = 0;
        for (std::int64_t chips : contributed)
            potShown += chips;
        potText = potsText(pots);

        // Winners in the order of the pots they won, main pot first: a pot's winners are its
        // eligible seats of the highest strength, so a side-pot winner never comes before the
        // main pot's winner (the program takes the first entry as the hand's winner).
        std::vector<int> order;
        for (const Pot& pot : pots) {
            std::uint32_t best = 0;
            for (int index : pot.eligible)
                best = std::max(best, strength[index]);
            for (int index : pot.eligible)
                if (strength[index] == best && won[index] > 0 &&
                    std::find(order.begin(), order.end(), index) == order.end())
                    order.push_back(index);
        }
        winners = "Winners List: ";
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k > 0) winners += ",";
            winners +=
                "Seat " + std::to_string(order[k] + 1) + " " + std::to_string(won[order[k]]) + " Chips";
        }

        TableEvent settled;
        settled.kind = TableEvent::Kind::StacksSettled;
        settled.handNumber = handNumber;
        for (int i = 0; i < SeatCount; ++i) {
            bets[i].stack += won[i];
            bets[i].handBet = 0;
            if (won[i] > 0 && !abandoned) {
                TableEvent event;
                event.kind = TableEvent::Kind::HandWon;
                event.playerId = seats[i].playerId;
                event.bot = seats[i].bot;
                event.chips = won[i];
                event.handNumber = handNumber;
                events.push_back(std::move(event));
            }
            if (present(i)) settled.stacks.emplace_back(seats[i].playerId, bets[i].stack);
        }
        events.push_back(std::move(settled));
        refreshChips();
        command(handCommand::Showdown);
        phase = TablePhase::Showdown;
        phaseEnd = now + timing.showdownPause;
    }

    void enterCleared(TimePoint now)
    {
        command(handCommand::Clear);
        for (int i = 0; i < SeatCount; ++i) {
            if (!seats[i].occupied) continue;
            if (seats[i].departed)
                standUp(i, false);
            else if (bets[i].stack == 0)
                standUp(i, true); // out of chips: back to the lobby
        }
        phase = TablePhase::Cleared;
        phaseEnd = now + timing.clearPause;
    }

    void startTurn(int index, TimePoint now)
    {
        if (turnIndex >= 0) seats[turnIndex].turnFlag = false;
        turnIndex = index;
        turnDeadline = now + timing.actionLimit;
        PlayerSeat& seat = seats[index];
        seat.turnFlag = !seat.bot;
        seat.timeBankUses = 0;
        const auto low = timing.botDelayMin.count();
        const auto spread = std::max<std::int64_t>(timing.botDelayMax.count() - low, 0);
        botActAt =
            now + std::chrono::milliseconds(
                      low + random->uniform(
                                static_cast<std::uint32_t>(std::min<std::int64_t>(spread, 600000)) + 1));
    }

    // What a seat that does not act is taken to do: check when there is nothing to call, fold
    // otherwise.
    std::string_view idleAction(int index) const
    {
        return round.limitsFor(bets, index).toCall == 0 ? action::Check : action::Fold;
    }

    bool act(int index, std::string_view code)
    {
        const auto checked = round.interpret(bets, index, code);
        if (!checked) return false;
        round.apply(bets, index, *checked);
        seats[index].turnFlag = false;
        return true;
    }

    std::string botCode(int index) const
    {
        BotView view;
        view.hole = seats[index].hole;
        view.board = board;
        view.limits = round.limitsFor(bets, index);
        view.limit = settings.limit;
        view.stack = bets[index].stack;
        for (const SeatBets& seatBets : bets)
            view.pot += seatBets.handBet;
        view.bigBlind = settings.minimumBet();
        view.opponents = BettingRound::liveCount(bets) - 1;
        // Position: how many live seats act after this one in the round (the button acts last).
        int after = 0;
        for (int step = 1; step <= SeatCount; ++step) {
            const int other = (index + step) % SeatCount;
            if (other == (dealer + 1) % SeatCount) break;
            after += bets[other].live() ? 1 : 0;
        }
        view.position = view.opponents > 0 ? 1.0 - static_cast<double>(after) / view.opponents : 1.0;
        return botAction(view, seats[index].style, *random);
    }

    bool bettingStep(TimePoint now)
    {
        if (BettingRound::liveCount(bets) < 2) {
            endRound(now);
            return true;
        }
        const int index = round.toAct(bets);
        if (index < 0) {
            endRound(now);
            return true;
        }
        if (index != turnIndex) {
            startTurn(index, now);
            return true;
        }
        if (seats[index].sittingOut) {
            // Sitting out since the hand began: his turns pass at once.
            act(index, idleAction(index));
            return true;
        }
        if (seats[index].bot) {
            if (now < botActAt) return false;
            if (!act(index, botCode(index))) act(index, idleAction(index));
            return true;
        }
        if (now < turnDeadline) return false;
        act(index, idleAction(index)); // time is up
        return true;
    }

    bool step(TimePoint now)
    {
        switch (phase) {
        case TablePhase::Waiting:
            if (playableCount() < 2) return false;
            startHand(now);
            return true;
        case TablePhase::NewHand:
            if (now < phaseEnd) return false;
            dealHand(now);
            return true;
        case TablePhase::Betting:
            return bettingStep(now);
        case TablePhase::BetweenStreets:
            if (now < phaseEnd) return false;
            nextStreet();
            return true;
        case TablePhase::Showdown:
            if (now < phaseEnd) return false;
            enterCleared(now);
            return true;
        case TablePhase::Cleared:
            if (now < phaseEnd) return false;
            // No hand is in play until the next one starts: no seats dealt in, no button.
            phase = TablePhase::Waiting;
            dealtSeats.clear();
            markerCode = NoMarkers;
            return true;
        }
        return false;
    }

    void watchPlayers(TimePoint now)
    {
        for (int i = 0; i < SeatCount; ++i) {
            PlayerSeat& seat = seats[i];
            if (!present(i) || seat.bot) continue;
            if (!seat.lastSeen) seat.lastSeen = now;
            if (!seat.seatedAt) seat.seatedAt = now;
            if (!seat.seatAcked && !seat.resendAsked && now - *seat.seatedAt >= timing.seatAckLimit)
                seat.resendAsked = true;
            if (now - *seat.lastSeen >= timing.pullLimit) {
                logoutWaiting.insert(seat.playerId);
                leave(i);
            }
        }
    }

    // Every line goes out under the sender's own seat name, whatever name it claims.
    void deliverTalk(int from)
    {
        const std::string line = deliveredTalkLine(seats[from].name, seats[from].talkLine);
        if (line.empty()) return;
        for (int i = 0; i < SeatCount; ++i) {
            PlayerSeat& seat = seats[i];
            if (!present(i) || seat.bot) continue;
            seat.talkBlock += line + TalkLineEnd;
            trimTalkBlock(seat.talkBlock);
            seat.talkWaiting = true;
        }
    }
};

HoldemTable::HoldemTable(GameSettings settings, std::unique_ptr<DeckRandom> random, TableTiming timing)
    : m_state(std::make_unique<State>())
{
    m_state->settings = std::move(settings);
    m_state->random = random ? std::move(random) : std::make_unique<SodiumDeckRandom>();
    m_state->timing = timing;
}

HoldemTable::~HoldemTable() = default;

int HoldemTable::seat(const std::string& playerId, const std::string& name, std::int64_t chips)
{
    State& state = *m_state;
    if (chips <= 0 || playerId.empty() || state.indexOf(playerId) >= 0) return 0;
    for (int i = 0; i < SeatCount; ++i) {
        if (state.seats[i].occupied) continue;
        PlayerSeat& seat = state.seats[i];
        seat = PlayerSeat{};
        seat.occupied = true;
        seat.playerId = playerId;
        seat.name = cleanText(name, false, NameLimit);
        state.bets[i] = SeatBets{};
        state.bets[i].stack = chips;
        state.logoutWaiting.erase(playerId);
        state.refreshChips();
        return i + 1;
    }
    return 0;
}

void HoldemTable::leave(const std::string& playerId)
{
    m_state->leave(m_state->indexOf(playerId));
}

void HoldemTable::push(const std::string& playerId, int channel, const std::string& value, TimePoint now)
{
    State& state = *m_state;
    const std::string text = trimSpaces(value);
    if (channel == channel::Logout && text == Acknowledgement) state.logoutWaiting.erase(playerId);
    const int index = state.indexOf(playerId);
    if (index < 0 || state.seats[index].bot) return;
    PlayerSeat& seat = state.seats[index];
    seat.lastSeen = now;
    state.lastNow = std::max(state.lastNow, now);
    switch (channel) {
    case channel::HandCommand:
        if (text == Acknowledgement) seat.commands.acknowledge();
        break;
    case channel::ChipRefresh:
        if (text == Acknowledgement) seat.chipRefresh = false;
        break;
    case channel::Action:
        if (text == action::Show) {
            if ((state.phase == TablePhase::Showdown || state.phase == TablePhase::Cleared) &&
                state.bets[index].live() && state.cardsDealt)
                seat.shown = true;
        } else if (state.phase == TablePhase::Betting && state.turnIndex == index) {
            // A refused action (a number out of range, a check facing a bet) hands the turn
            // back: the program has closed its controls, and the raised turn flag makes it set
            // the turn up again instead of waiting for the time-out.
            if (!state.act(index, text)) seat.turnFlag = true;
        }
        break;
    case channel::SeatedAck:
        if (text == flag::Set) seat.seatAcked = true;
        break;
    case channel::PeekCounter:
        seat.peekCount = std::clamp<std::int64_t>(leadingInt(text), 0, 99999);
        break;
    case channel::TalkState:
        if (text == talkState::Sent)
            state.deliverTalk(index);
        else if (text == Acknowledgement) {
            seat.talkWaiting = false;
            seat.talkBlock.clear();
        }
        break;
    case channel::TalkLine:
        seat.talkLine = cleanText(value, true, TalkLineLimit);
        break;
    case channel::TurnFlag:
        if (text == Acknowledgement) seat.turnFlag = false;
        break;
    case channel::SitOut:
        if (text == flag::Set)
            seat.sittingOut = true;
        else if (text == flag::Clear)
            seat.sittingOut = false;
        break;
    case channel::TimeBank:
        // The program's time bank gives the player more time: the room waits that much longer.
        if (text == flag::Set && state.phase == TablePhase::Betting && state.turnIndex == index &&
            seat.timeBankUses < TimeBankUsesPerTurn) {
            ++seat.timeBankUses;
            state.turnDeadline += state.timing.timeBank;
        }
        break;
    default:
        break;
    }
    advance(now);
}

void HoldemTable::notePull(const std::string& playerId, TimePoint now)
{
    m_state->lastNow = std::max(m_state->lastNow, now);
    const int index = m_state->indexOf(playerId);
    if (index >= 0) m_state->seats[index].lastSeen = now;
}

void HoldemTable::rejoin(const std::string& playerId)
{
    State& state = *m_state;
    const int index = state.indexOf(playerId);
    if (index < 0 || state.seats[index].bot) return;
    // The program that acknowledged the turn is gone; the new one learns of the turn anew.
    if (state.phase == TablePhase::Betting && state.turnIndex == index) state.seats[index].turnFlag = true;
}

void HoldemTable::advance(TimePoint now)
{
    State& state = *m_state;
    state.lastNow = std::max(state.lastNow, now);
    state.watchPlayers(now);
    // Each step moves the hand on by one action or phase; a long pause between calls may let
    // several happen at once, so the loop runs until nothing more is due (bounded for safety).
    for (int guard = 0; guard < 1000 && state.step(now); ++guard) {
    }
}

void HoldemTable::fillRecord(const std::string& playerId, std::vector<std::string>& fields) const
{
    writeRecord(*m_state, m_state->indexOf(playerId), playerId, fields);
}

std::vector<TableEvent> HoldemTable::takeEvents()
{
    std::vector<TableEvent> events;
    events.swap(m_state->events);
    return events;
}

std::vector<std::string> HoldemTable::seatedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < SeatCount; ++i)
        if (m_state->present(i)) names.push_back(m_state->seats[i].name);
    return names;
}

int HoldemTable::seatedCount() const
{
    int count = 0;
    for (int i = 0; i < SeatCount; ++i)
        count += m_state->present(i) ? 1 : 0;
    return count;
}

bool HoldemTable::isSeated(const std::string& playerId) const
{
    return m_state->indexOf(playerId) >= 0;
}

int HoldemTable::seatOf(const std::string& playerId) const
{
    return m_state->indexOf(playerId) + 1;
}

int HoldemTable::addBot(const std::string& name, std::int64_t chips, BotStyle style)
{
    const int seatNumber = seat(std::string(BotIdPrefix) + name, name, chips);
    if (seatNumber > 0) {
        PlayerSeat& seat = m_state->seats[seatNumber - 1];
        seat.bot = true;
        seat.style = style;
    }
    return seatNumber;
}

void HoldemTable::removeBot(const std::string& name)
{
    leave(std::string(BotIdPrefix) + name);
}

const GameSettings& HoldemTable::settings() const
{
    return m_state->settings;
}

std::int64_t HoldemTable::chipsOnTable() const
{
    std::int64_t chips = 0;
    for (const SeatBets& bets : m_state->bets)
        chips += bets.stack + bets.handBet;
    return chips;
}

std::uint64_t HoldemTable::handNumber() const
{
    return m_state->handNumber;
}

} // namespace vantor::server
