/*
 * Keeps a minimal table that seats players and echoes their pushed field values back into their
 * own record, with no game logic. Seats live in m_seats, and pushed values are kept per player in
 * m_fields. leave queues a ChipsReturned event that takeEvents hands out once. fillRecord writes
 * every seat's name and stack, then overlays that player's echoed values, so a push can replace a
 * seat field.
 */
#include "server/holdem/FieldEchoGame.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"

namespace vantor::server {

static_assert(TableSeatCount == field::SeatCount, "a seat of the table for every seat of the record");

FieldEchoGame::Seat* FieldEchoGame::find(const std::string& playerId)
{
    // An empty id marks a free seat, so an empty playerId never matches one.
    for (auto& seat : m_seats)
        if (!seat.playerId.empty() && seat.playerId == playerId) return &seat;
    return nullptr;
}

const FieldEchoGame::Seat* FieldEchoGame::find(const std::string& playerId) const
{
    // Reuses the non-const search, which only reads the seats.
    return const_cast<FieldEchoGame*>(this)->find(playerId);
}

int FieldEchoGame::seat(const std::string& playerId, const std::string& name, std::int64_t chips)
{
    // Returns 0 for no chips, a player already seated or a full table; otherwise returns the
    // 1-based seat number.
    if (chips <= 0 || find(playerId)) return 0;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i].playerId.empty()) {
            m_seats[i] = {playerId, name, chips};
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void FieldEchoGame::leave(const std::string& playerId)
{
    Seat* seat = find(playerId);
    if (!seat) return;
    TableEvent event;
    event.kind = TableEvent::Kind::ChipsReturned;
    event.playerId = playerId;
    // Bot ids begin with BotIdPrefix, as addBot builds them.
    event.bot = playerId.rfind(BotIdPrefix, 0) == 0;
    event.chips = seat->chips;
    m_events.push_back(event);
    *seat = {};
}

void FieldEchoGame::push(const std::string& playerId, int channel, const std::string& value, TimePoint)
{
    const int index = channel::fieldOf(channel);
    // Channels with no record field give a negative index and are dropped; a later push to the
    // same field replaces the earlier value.
    if (index >= 0) m_fields[playerId][index] = value;
}

void FieldEchoGame::fillRecord(const std::string& playerId, std::vector<std::string>& fields) const
{
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        const Seat& seat = m_seats[i];
        const int seatNumber = static_cast<int>(i) + 1;
        fields[field::seatField(field::SeatNames, seatNumber)] =
            seat.playerId.empty() ? std::string(EmptySeatName) : seat.name;
        fields[field::seatField(field::SeatStacks, seatNumber)] = std::to_string(seat.chips);
        if (!seat.playerId.empty() && seat.playerId == playerId) {
            fields[field::OwnSeat] = std::to_string(seatNumber);
            fields[field::Chips] = std::to_string(seat.chips);
        }
    }
    auto own = m_fields.find(playerId);
    if (own == m_fields.end()) return;
    // Echoed values go in last and override the seat fields above; indexes outside the record are
    // skipped.
    for (const auto& [index, text] : own->second)
        if (index >= 0 && static_cast<std::size_t>(index) < fields.size()) fields[index] = text;
}

std::vector<TableEvent> FieldEchoGame::takeEvents()
{
    // Empties the queue, so each event is handed out only once.
    return std::exchange(m_events, {});
}

std::vector<std::string> FieldEchoGame::seatedNames() const
{
    std::vector<std::string> names;
    for (const auto& seat : m_seats)
        if (!seat.playerId.empty()) names.push_back(seat.name);
    return names;
}

bool FieldEchoGame::isSeated(const std::string& playerId) const
{
    return find(playerId) != nullptr;
}

int FieldEchoGame::seatOf(const std::string& playerId) const
{
    const Seat* seat = find(playerId);
    // The pointer difference gives the 0-based index; 0 means not seated.
    return seat ? static_cast<int>(seat - m_seats.data()) + 1 : 0;
}

int FieldEchoGame::addBot(const std::string& name, std::int64_t chips, BotStyle)
{
    // Seats the bot under the prefixed name as its id, so removeBot can find it by name alone.
    return seat(std::string(BotIdPrefix) + name, name, chips);
}

void FieldEchoGame::removeBot(const std::string& name)
{
    leave(std::string(BotIdPrefix) + name);
}

std::int64_t FieldEchoGame::chipsOnTable() const
{
    std::int64_t total = 0;
    for (const auto& seat : m_seats)
        total += seat.chips;
    return total;
}

} // namespace vantor::server
