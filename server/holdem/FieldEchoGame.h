#pragma once

#include "server/holdem/TableGame.h"
#include "server/holdem/TableSeats.h"

#include <array>
#include <map>

namespace vantor::server {

// A table without a dealer: players sit and stand, and every push is stored in the pushing
// player's field of that channel and shown in that player's record. Used where no hold'em
// engine is wanted (and to check the room's pages on their own).
class FieldEchoGame final : public TableGame
{
public:
    int seat(const std::string& playerId, const std::string& name, std::int64_t chips) override;
    void leave(const std::string& playerId) override;
    void push(const std::string& playerId, int channel, const std::string& value, TimePoint now) override;
    void notePull(const std::string&, TimePoint) override {}
    void advance(TimePoint) override {}
    void fillRecord(const std::string& playerId, std::vector<std::string>& fields) const override;
    std::vector<TableEvent> takeEvents() override;
    std::vector<std::string> seatedNames() const override;
    bool isSeated(const std::string& playerId) const override;
    int seatOf(const std::string& playerId) const override;
    int addBot(const std::string& name, std::int64_t chips, BotStyle style) override;
    void removeBot(const std::string& name) override;
    std::int64_t chipsOnTable() const override;

private:
    struct Seat
    {
        std::string playerId;
        std::string name;
        std::int64_t chips = 0;
    };
    Seat* find(const std::string& playerId);
    const Seat* find(const std::string& playerId) const;

    std::array<Seat, TableSeatCount> m_seats;
    std::map<std::string, std::map<int, std::string>> m_fields; // player -> field -> text
    std::vector<TableEvent> m_events;
};

} // namespace vantor::server
