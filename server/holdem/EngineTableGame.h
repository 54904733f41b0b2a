/*
 * Adapts HoldemTable to the TableGame interface: each override passes its arguments straight to
 * the one HoldemTable member and returns its result. Seating, hand play, timing, records and
 * events therefore all live in that table, and this class adds no state of its own. The factory
 * builds one per table from the parsed settings and a random source.
 */
#pragma once

#include "server/holdem/HoldemTable.h"
#include "server/holdem/TableGame.h"

namespace vantor::server {

// A table run by the hold'em engine.
class EngineTableGame final : public TableGame
{
public:
    // The table takes ownership of the random source; timing falls back to the TableTiming
    // defaults.
    EngineTableGame(GameSettings settings, std::unique_ptr<DeckRandom> random, TableTiming timing = {});

    int seat(const std::string& playerId, const std::string& name, std::int64_t chips) override
    {
        return m_table.seat(playerId, name, chips);
    }
    void leave(const std::string& playerId) override { m_table.leave(playerId); }
    void rejoin(const std::string& playerId) override { m_table.rejoin(playerId); }
    void push(const std::string& playerId, int channel, const std::string& value, TimePoint now) override
    {
        m_table.push(playerId, channel, value, now);
    }
    void notePull(const std::string& playerId, TimePoint now) override { m_table.notePull(playerId, now); }
    void advance(TimePoint now) override { m_table.advance(now); }
    void fillRecord(const std::string& playerId, std::vector<std::string>& fields) const override
    {
        m_table.fillRecord(playerId, fields);
    }
    std::vector<TableEvent> takeEvents() override { return m_table.takeEvents(); }
    std::vector<std::string> seatedNames() const override { return m_table.seatedNames(); }
    bool isSeated(const std::string& playerId) const override { return m_table.isSeated(playerId); }
    int seatOf(const std::string& playerId) const override { return m_table.seatOf(playerId); }
    int addBot(const std::string& name, std::int64_t chips, BotStyle style) override
    {
        return m_table.addBot(name, chips, style);
    }
    void removeBot(const std::string& name) override { m_table.removeBot(name); }
    std::int64_t chipsOnTable() const override { return m_table.chipsOnTable(); }

private:
    // Held by value, so the table lives and dies with this game.
    HoldemTable m_table;
};

} // namespace vantor::server
