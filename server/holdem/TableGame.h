#pragma once

#include "server/holdem/BotStyle.h"
#include "server/holdem/TableEvent.h"
#include "server/holdem/TableTiming.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantor::server {

// The game that runs at one table, as the room sees it: seating, the players' pushes, the
// table's clock, each player's record fields and the chip events to persist. The room calls it
// under its own lock only.
class TableGame
{
public:
    virtual ~TableGame() = default;
    virtual int seat(const std::string& playerId, const std::string& name, std::int64_t chips) = 0;
    virtual void leave(const std::string& playerId) = 0;
    // The seated player took his seat again (a program started anew): the game shows that
    // program what it needs to go on, such as the turn it waits for. Nothing by default.
    virtual void rejoin(const std::string& /*playerId*/) {}
    virtual void push(const std::string& playerId, int channel, const std::string& value, TimePoint now) = 0;
    virtual void notePull(const std::string& playerId, TimePoint now) = 0;
    virtual void advance(TimePoint now) = 0;
    virtual void fillRecord(const std::string& playerId, std::vector<std::string>& fields) const = 0;
    virtual std::vector<TableEvent> takeEvents() = 0;
    virtual std::vector<std::string> seatedNames() const = 0;
    virtual bool isSeated(const std::string& playerId) const = 0;
    // The seat 1 to 9 of the player, or 0.
    virtual int seatOf(const std::string& playerId) const = 0;
    virtual int addBot(const std::string& name, std::int64_t chips, BotStyle style) = 0;
    virtual void removeBot(const std::string& name) = 0;
    virtual std::int64_t chipsOnTable() const = 0;
};

// Makes the game of a table from its description (nothing when the description is refused).
using TableGameFactory = std::function<std::unique_ptr<TableGame>(const std::string& description)>;

} // namespace vantor::server
