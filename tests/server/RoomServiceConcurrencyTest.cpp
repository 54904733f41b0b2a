/*
 * Drives one RoomService with EngineTableGame tables and a SqliteRoomStore from several threads at
 * once, as the HTTP server's pool would, while a timer thread advances SharedClock and ticks the
 * tables and a host thread runs admin credits. The fixture registers players through the
 * registration pages and builds pulls, pushes and offline notices as request targets passed
 * straight to handle. After the threads join, everyone leaves, the clock runs on until hands end,
 * and the flushed store is checked against itself and against what pulls report. The second test
 * checks that failed logins are counted per peer address under concurrent requests.
 */
#include "server/holdem/EngineTableGame.h"
#include "server/holdem/GameSettings.h"
#include "server/http/RequestTarget.h"
#include "server/room/RoomCode.h"
#include "server/room/RoomService.h"
#include "server/store/SqliteRoomStore.h"

#include "SeededRandom.h"
#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

namespace vantor::server {
namespace {

// Requests served by several threads at once, as the HTTP server's pool serves them, while the
// table timer and admin commands run: chips are never made or lost, memory and store agree, and
// one request never sees what another one counted.

// A steady clock that the tick thread moves on while the request threads read it.
class SharedClock final : public RoomClock
{
public:
    // The counter is atomic because the timer thread writes it while request threads read it, so
    // no lock is needed for the clock.
    std::chrono::steady_clock::time_point steadyNow() const override
    {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_milliseconds.load()));
    }
    std::chrono::system_clock::time_point wallNow() const override
    {
        // Wall time never moves, so nothing here depends on the real date.
        return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    }
    void advance(std::chrono::milliseconds step) { m_milliseconds += step.count(); }

private:
    std::atomic<std::int64_t> m_milliseconds{1'000'000};
};

struct Player
{
    std::string id;
    std::string query;
    std::string room;
    // Table 1 or 2, alternating with the player number in registerPlayer.
    int table = 1;
};

class RoomServiceConcurrencyTest : public ::testing::Test
{
protected:
    RoomServiceConcurrencyTest()
    {
        m_store = std::make_unique<SqliteRoomStore>(m_folder.path());
        // The counter is shared by every copy of the factory and bumped atomically, so each table
        // made gets its own deck seed: 1, then 2, and so on.
        auto seed = std::make_shared<std::atomic<std::uint64_t>>(1);
        TableGameFactory factory = [seed](const std::string& description) -> std::unique_ptr<TableGame> {
            auto settings = parseGameDescription(description);
            // A description that parseGameDescription rejects makes no game.
            if (!settings) return nullptr;
            return std::make_unique<EngineTableGame>(*settings,
                                                     std::make_unique<SeededDeckRandom>((*seed)++));
        };
        m_service = std::make_unique<RoomService>(*m_store, m_random, m_clock, factory);
        m_service->start();
        // Every test registers into the demo rooms starting at 00113.
        m_service->createDemo();
    }

    // Parses the target as a request target, stamps it with the peer address and hands it straight
    // to the service, with no socket in between; a target that does not parse fails the test and
    // gives an empty reply.
    HttpReply get(const std::string& target, const std::string& peer = "127.0.0.1")
    {
        auto request = parseRequestTarget(target);
        EXPECT_TRUE(request) << target;
        if (!request) return {};
        request->peer = peer;
        return m_service->handle(*request);
    }

    // The registration number reply begins with the id, ended by the first comma; the id is then
    // registered in 00113 and the three rooms after it, nickname P followed by the number. The
    // player plays in room number%4 on from 00113 at table 1 + number%2: player 5 goes to 00114,
    // table 2.
    Player registerPlayer(int number)
    {
        const std::string reply =
            get("/QFX003-00113/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF").body;
        // With no comma in the reply, find gives npos and substr keeps the whole body as the id.
        const std::string id = reply.substr(0, reply.find(','));
        for (int offset = 0; offset < 4; ++offset) {
            const std::string room = *roomcode::following("00113", offset);
            EXPECT_EQ(get("/QFX003-" + room + "/gameplay/GregistBROW.asp?UbrowserID=" + id +
                          "&URT2=pn&URT3=pp&URT4=P" + std::to_string(number))
                          .body,
                      "DONE REG " + room);
        }
        return {id, "UbrowserID=" + id + "&UbrowserPN=pn&UbrowserPP=pp",
                *roomcode::following("00113", number % 4), 1 + number % 2};
    }

    // Splits the pulled record on "|"; peer lets a test pull as another address.
    std::vector<std::string> pull(const Player& player, const std::string& peer = "127.0.0.1")
    {
        return reply::splitFields(
            get("/QFX003-" + player.room + "/gameplay/UplayerDN.asp?" + player.query, peer).body);
    }
    // The value goes into URT1 as it is, so callers pass only values without query characters.
    std::string push(const Player& player, int channel, const std::string& value)
    {
        return get("/QFX003-" + player.room + "/gameplay/UupdateCh" + std::to_string(channel) + ".asp?" +
                   player.query + "&URT1=" + value)
            .body;
    }
    // The offline notice, with all four values 0.
    void leave(const Player& player)
    {
        get("/QFX003-" + player.room + "/gameplay/UupdateOL.asp?" + player.query +
            "&URT1=0&URT2=0&URT3=0&URT4=0");
    }

    test::TempFolder m_folder;
    // A fixed seed keeps the ids and secrets the same from run to run.
    test::SeededRandom m_random{29};
    SharedClock m_clock;
    std::unique_ptr<SqliteRoomStore> m_store;
    std::unique_ptr<RoomService> m_service;
};

TEST_F(RoomServiceConcurrencyTest, PlayAtManyTablesWhileTheTimerAndAdminRunKeepsEveryChip)
{
    // Thread t handles players t, t+4, t+8 and t+12, so no two threads ever act for the same
    // player.
    constexpr int PlayerCount = 16;
    constexpr int ThreadCount = 4;
    constexpr int Rounds = 300;
    std::vector<Player> players;
    for (int number = 0; number < PlayerCount; ++number) {
        players.push_back(registerPlayer(number));
        ASSERT_EQ(m_service->admin({"credit", players.back().id.substr(0, 6), "1000"}).exitCode, 0);
    }

    std::atomic<bool> stop{false};
    // Counts pulls that found the player seated, to show seating really happened under load.
    std::atomic<int> seatedSeen{0};
    // The table timer moves half a second on for every round of pulls of all players, so each
    // player pulls about twice a simulated second, as a program would, however fast the threads run.
    std::atomic<int> pulls{0};
    // pulls - ticked is the number of pulls not yet paid for with time. Each batch of 8 moves the
    // clock 500 ms and ticks the tables, and the thread yields while fewer have come in: after 20
    // pulls ticked goes 0, 8, 16, the clock moves 1000 ms and 4 pulls wait.
    std::thread timer([&] {
        int ticked = 0;
        while (!stop) {
            if (pulls - ticked < PlayerCount / 2) {
                std::this_thread::yield();
                continue;
            }
            ticked += PlayerCount / 2;
            m_clock.advance(std::chrono::milliseconds(500));
            m_service->tick();
        }
    });
    // Credits 5 chips every 2 ms, going round the players; the exit code is not checked, since the
    // chip total is checked at the end.
    std::thread host([&] {
        // Credits land on players while they play: the admin takes the whole state alone.
        for (int i = 0; !stop; ++i) {
            m_service->admin({"credit", players[i % PlayerCount].id.substr(0, 6), "5"});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::vector<std::thread> clients;
    // Counts records with the wrong field count or another player's id, the sign that one request
    // saw another's state.
    std::atomic<int> broken{0};
    for (int t = 0; t < ThreadCount; ++t) {
        clients.emplace_back([&, t] {
            std::mt19937 choose(static_cast<unsigned>(t));
            const std::vector<std::string> actions = {"F", "C", "A", "20", "60"};
            for (int round = 0; round < Rounds; ++round) {
                for (int p = t; p < PlayerCount; p += ThreadCount) {
                    const Player& player = players[p];
                    const auto record = pull(player);
                    ++pulls;
                    // A full pulled record has exactly PulledCount fields.
                    if (record.size() != static_cast<std::size_t>(field::PulledCount) ||
                        record[field::PlayerId] != player.id)
                        ++broken;
                    else if (record[field::OwnSeat] != "0")
                        ++seatedSeen;
                    // Of each 8 draws: 0 takes the player's table and acknowledges the seat, 1
                    // leaves one time in four, 2 asks the multi-room check, and the other five
                    // send an action picked from the list.
                    switch (choose() % 8) {
                    case 0:
                        push(player, channel::TablePosition, std::to_string(player.table));
                        push(player, channel::SeatedAck, std::string(flag::Set));
                        break;
                    case 1:
                        if (choose() % 4 == 0) leave(player);
                        break;
                    case 2:
                        get("/QFX003-" + player.room +
                            "/secure/multiroomchk.asp?keyword=multicheck&PlayerID=" + player.id);
                        break;
                    default:
                        push(player, channel::Action, actions[choose() % actions.size()]);
                        break;
                    }
                }
            }
        });
    }
    for (auto& client : clients)
        client.join();
    // stop is set only after every client is done, so the timer and the host run through all the
    // rounds.
    stop = true;
    timer.join();
    host.join();
    EXPECT_EQ(broken, 0);
    EXPECT_GT(seatedSeen, 0); // the players sat at their tables while the threads played

    // Everyone leaves; once the hands under way are over every stack is back on a balance.
    for (const auto& player : players)
        leave(player);
    // 300 simulated seconds with ticks and no pulls let the hands under way end and every stack go
    // back to a balance.
    for (int second = 0; second < 300; ++second) {
        m_clock.advance(std::chrono::seconds(1));
        m_service->tick();
    }
    // flush writes what the service holds in memory to the store before load reads it.
    ASSERT_TRUE(m_service->flush());
    const StoredState stored = m_store->load();
    EXPECT_TRUE(stored.stacks.empty());
    std::map<std::string, std::int64_t> storedBalances;
    std::int64_t total = 0;
    std::int64_t points = 0;
    for (const auto& account : stored.accounts) {
        storedBalances[account.prefix] = account.balance;
        total += account.balance;
        points += account.points;
    }
    // With no stacks left, the balances must add up to chipsIssued: credits are the only source of
    // chips, and play only moves them.
    EXPECT_EQ(total, stored.chipsIssued);
    // More than 16 * 1000, since the host's credits of 5 come on top of each player's 1000.
    EXPECT_GT(stored.chipsIssued, PlayerCount * 1000);
    EXPECT_GT(points, 0); // hands were won
    // Memory agrees with the store, account by account.
    for (const auto& player : players) {
        // Each pull must show the stored balance of the same prefix, and nobody may still be
        // seated.
        const auto record = pull(player);
        ASSERT_EQ(record.size(), static_cast<std::size_t>(field::PulledCount));
        EXPECT_EQ(record[field::Balance], std::to_string(storedBalances[player.id.substr(0, 6)]))
            << player.id;
        EXPECT_EQ(record[field::OwnSeat], "0");
    }
}

TEST_F(RoomServiceConcurrencyTest, FailedLoginsCountOnlyForTheAddressThatMadeThem)
{
    const Player player = registerPlayer(0);
    std::atomic<int> refusedRightIds{0};
    std::thread guesser([&] {
        for (int i = 0; i < 400; ++i) {
            const std::string guess = "UbrowserID=" + player.id.substr(0, 6) + "GUESS" + std::to_string(i) +
                                      "&UbrowserPN=pn&UbrowserPP=pp";
            get("/QFX003-00113/gameplay/UplayerDN.asp?" + guess, "10.0.0.7");
        }
    });
    std::thread honest([&] {
        for (int i = 0; i < 400; ++i) {
            if (get("/QFX003-00113/gameplay/UplayerDN.asp?" + player.query, "10.0.0.8").status != 200)
                ++refusedRightIds;
        }
    });
    guesser.join();
    honest.join();
    // No honest pull was refused: the guesser's failures never counted against the other address.
    EXPECT_EQ(refusedRightIds, 0);
    EXPECT_EQ(get("/QFX003-00113/gameplay/UplayerDN.asp?" + player.query, "10.0.0.7").status, 503);
    EXPECT_EQ(
        reply::splitFields(
            get("/QFX003-00113/gameplay/UplayerDN.asp?" + player.query, "10.0.0.8").body)[field::Nickname],
        "P0");
}

} // namespace
} // namespace vantor::server
