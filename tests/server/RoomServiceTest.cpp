/*
 * Tests of RoomService called through handle with parsed request targets, on a SqliteRoomStore in
 * a temp folder and a ManualClock that tests move by hand. The fixture builds the service from a
 * TableGameFactory: echo tables by default, BustingGame tables whose bots can be stood up, or the
 * hold'em engine with a seeded deck. open() makes a fresh store object and service on the same
 * folder, which is how a restart is simulated, and m_settings takes effect only at the next
 * open(). Tests register players through the registration pages, then pull records, push channel
 * values and run admin commands, checking both the replies and what flush leaves in the store.
 */
#include "server/room/RoomService.h"
#include "server/holdem/EngineTableGame.h"
#include "server/holdem/FieldEchoGame.h"
#include "server/http/RequestTarget.h"
#include "server/room/RoomCode.h"
#include "server/room/TablePages.h"
#include "server/store/SqliteRoomStore.h"

#include "SeededRandom.h"
#include "platform/Text.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vantor::server {
namespace {

class ManualClock final : public RoomClock
{
public:
    // Steady time moves only when a test adds to m_steady; wall time is fixed.
    std::chrono::steady_clock::time_point steadyNow() const override { return m_steady; }
    std::chrono::system_clock::time_point wallNow() const override
    {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    }
    std::chrono::steady_clock::time_point m_steady{};
};

struct Player
{
    std::string id;
    std::string query; // the credentials part of a table request
};

// A room service on a real store in a temp folder, with echo tables (a push shows up in the
// pushing player's record) so the pages can be checked on their own.
class RoomServiceTest : public ::testing::Test
{
protected:
    // open() already runs here, so a derived fixture that changes m_settings must call open()
    // again for the change to count.
    explicit RoomServiceTest(TableGameFactory factory = echoGames()) : m_factory(std::move(factory))
    {
        open();
    }

    static TableGameFactory echoGames()
    {
        return [](const std::string&) { return std::make_unique<FieldEchoGame>(); };
    }

    void open()
    {
        // The old service goes first, before its store object is replaced, so it never outlives
        // the store it writes to; the new service then sees only what was stored.
        m_service.reset();
        m_store = std::make_unique<SqliteRoomStore>(m_folder.path());
        m_service = std::make_unique<RoomService>(*m_store, m_random, m_clock, m_factory, m_settings);
        m_service->start();
    }

    HttpReply get(const std::string& target)
    {
        const auto request = parseRequestTarget(target);
        EXPECT_TRUE(request) << target;
        // A target that does not parse fails the test and yields an empty reply rather than a call
        // into the service.
        return request ? m_service->handle(*request) : HttpReply{};
    }
    std::string body(const std::string& target) { return get(target).body; }
    // The request as it comes from a client address.
    HttpReply getFrom(const std::string& target, const std::string& peer)
    {
        // The peer is set after parsing because the target carries no address; the rate limits
        // below are kept per peer.
        auto request = parseRequestTarget(target);
        EXPECT_TRUE(request) << target;
        if (!request) return {};
        request->peer = peer;
        return m_service->handle(*request);
    }
    static std::string retryAfter(const HttpReply& reply)
    {
        // The value of the first Retry-After header, or an empty string when there is none.
        for (const auto& [name, value] : reply.headers)
            if (name == "Retry-After") return value;
        return {};
    }

    Player registerPlayer(const std::string& nickname, const std::string& code = "00113")
    {
        const std::string reply =
            body("/QFX003-" + code + "/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF");
        // The reply is expected to carry at least 20 characters, with the id before the first
        // comma.
        EXPECT_GE(reply.size(), 20u);
        const std::string id = reply.substr(0, reply.find(','));
        for (int offset = 0; offset < 4; ++offset) {
            const std::string room = *roomcode::following(code, offset);
            // The nickname is percent-encoded so characters such as "&" and "#" reach the service
            // intact; every room gets the same fixed pair of credentials.
            EXPECT_EQ(body("/QFX003-" + room + "/gameplay/GregistBROW.asp?UbrowserID=" + id +
                           "&URT1=h&URT2=Rt59mQe" + "&URT3=KKpw81K&URT4=" + percentEncode(nickname)),
                      "DONE REG " + room);
        }
        return {id, "UbrowserID=" + id + "&UbrowserPN=Rt59mQe&UbrowserPP=KKpw81K"};
    }

    std::vector<std::string> pull(const std::string& code, const Player& player)
    {
        return reply::splitFields(body("/QFX003-" + code + "/gameplay/UplayerDN.asp?" + player.query));
    }
    std::string push(const std::string& code, const Player& player, int channel, const std::string& value)
    {
        // The value is percent-encoded, so pushed text may hold any character.
        return body("/QFX003-" + code + "/gameplay/UupdateCh" + std::to_string(channel) + ".asp?" +
                    player.query + "&URT1=" + percentEncode(value));
    }
    AdminResult admin(std::vector<std::string> arguments) { return m_service->admin(arguments); }

    TableGameFactory m_factory;
    RoomServiceSettings m_settings;
    // Members are destroyed in reverse order, so the service goes before the store and the store
    // before the temp folder holding its file.
    test::TempFolder m_folder;
    test::SeededRandom m_random{11};
    ManualClock m_clock;
    std::unique_ptr<SqliteRoomStore> m_store;
    std::unique_ptr<RoomService> m_service;
};

class DemoRoomTest : public RoomServiceTest
{
protected:
    // The demo rooms come after the base constructor has opened the service.
    DemoRoomTest() { m_service->createDemo(); }
};

TEST_F(DemoRoomTest, RegistrationGivesAnIdThatPullsItsRecord)
{
    const Player player = registerPlayer("Ann & Bob #1");
    const auto record = pull("00113", player);
    // Exactly PulledCount fields, so every index below is in range.
    ASSERT_EQ(record.size(), static_cast<std::size_t>(field::PulledCount));
    EXPECT_EQ(record[field::PlayerId], player.id);
    EXPECT_EQ(record[field::Nickname], "Ann & Bob #1");
    EXPECT_EQ(record[field::Balance], "0");
    EXPECT_EQ(record[field::PrizePoints], "0");
    EXPECT_FALSE(record[field::ServerClock].empty());
    EXPECT_EQ(record[field::OwnSeat], "0");
    // Registered in the three following rooms too, with the same credentials.
    EXPECT_EQ(pull("00116", player)[field::Nickname], "Ann & Bob #1");
}

TEST_F(DemoRoomTest, RegistrationPagesRefuseWhatTheyCannotTrust)
{
    // A wrong link gets an empty body; an unknown room gets 404.
    EXPECT_EQ(body("/QFX003-00113/Registration/RegNumber.asp?link=WRONG"), "");
    EXPECT_EQ(get("/QFX003-00999/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF").status, 404);
    const Player player = registerPlayer("Cleo");
    // An id that was never handed out, and a room that does not exist.
    EXPECT_EQ(
        body("/QFX003-00113/gameplay/GregistBROW.asp?UbrowserID=123456ABCDEFGHJKLMNPQR&URT2=a&URT3=b&URT4=x"),
        "");
    // The not-found body repeats the requested path without its query.
    EXPECT_EQ(
        get("/QFX003-00500/gameplay/GregistBROW.asp?UbrowserID=" + player.id + "&URT2=a&URT3=b&URT4=x").body,
        std::string("Not found: /QFX003-00500/gameplay/GregistBROW.asp\n"));
    // Another pair of credentials for a registered id is refused and the old pair keeps working.
    EXPECT_EQ(
        body("/QFX003-00113/gameplay/GregistBROW.asp?UbrowserID=" + player.id + "&URT2=x&URT3=y&URT4=Evil"),
        "");
    // The refused second pair left the stored nickname alone.
    EXPECT_EQ(pull("00113", player)[field::Nickname], "Cleo");
}

TEST_F(DemoRoomTest, WrongCredentialsGetEmptyRepliesAndChangeNothing)
{
    const Player player = registerPlayer("Dora");
    ASSERT_EQ(admin({"credit", player.id.substr(0, 6), "500"}).exitCode, 0);
    std::string wrongId = player.id;
    // Changes only the last character, so wrongId looks like the issued id but is not one.
    wrongId.back() = wrongId.back() == 'A' ? 'B' : 'A';
    // A wrong pp, an empty pn, a wrong id, the six-character prefix alone, and no credentials at
    // all.
    const std::vector<std::string> wrongQueries = {
        "UbrowserID=" + player.id + "&UbrowserPN=Rt59mQe&UbrowserPP=wrong",
        "UbrowserID=" + player.id + "&UbrowserPN=&UbrowserPP=KKpw81K",
        "UbrowserID=" + wrongId + "&UbrowserPN=Rt59mQe&UbrowserPP=KKpw81K",
        "UbrowserID=" + player.id.substr(0, 6) + "&UbrowserPN=Rt59mQe&UbrowserPP=KKpw81K",
        "",
    };
    for (const auto& query : wrongQueries) {
        SCOPED_TRACE(query);
        // Each credential page answers 200 with an empty body, not an error status, for each wrong
        // query.
        for (const std::string page :
             {"UplayerDN.asp?", "UupdateCh3.asp?URT1=1&", "UupdateCh13.asp?URT1=hi&", "UupdateOL.asp?",
              "MupdatePullplayers.asp?", "MupdatePullgames.asp?"}) {
            const HttpReply reply = get("/QFX003-00113/gameplay/" + page + query);
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.body, "") << page;
        }
    }
    // The multi-room check with an id that was never issued is empty too.
    EXPECT_EQ(body("/QFX003-00113/secure/multiroomchk.asp?keyword=multicheck&PlayerID=" + wrongId), "");
    // Nobody was seated and no balance moved.
    EXPECT_EQ(body("/QFX003-00113/gameplay/UupdatePullNN.asp?URT1=1"), "No Seated Players|");
    EXPECT_EQ(pull("00113", player)[field::Balance], "500");
}

TEST_F(DemoRoomTest, SeatingMovesTheBuyInWithinTheTableLimits)
{
    struct Row
    {
        std::int64_t balance;
        bool seated;
        std::string balanceAfter;
    };
    // The cash table of a demo room takes 100 to 500.
    const Row rows[] = {
        {700, true, "200"}, {500, true, "0"}, {100, true, "0"}, {99, false, "99"}, {0, false, "0"}};
    // One fresh player per row. With 700 the seat takes the table maximum of 500 and leaves 200;
    // 500 and 100 go to the table whole; 99 is under the minimum, so no seat and the balance stays
    // 99.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.balance);
        const Player player = registerPlayer("P" + std::to_string(row.balance));
        // A credit of 0 is refused by admin, so the zero row skips it.
        if (row.balance > 0) {
            ASSERT_EQ(admin({"credit", player.id.substr(0, 6), std::to_string(row.balance)}).exitCode, 0);
        }
        const std::string reply = push("00114", player, channel::TablePosition, "1");
        EXPECT_EQ(reply == "DONE UL", row.seated) << reply;
        const auto record = pull("00114", player);
        EXPECT_EQ(record[field::Balance], row.balanceAfter);
        EXPECT_EQ(record[field::OwnSeat] != "0", row.seated);
        // The TablePosition field holds the table only while the player is seated.
        EXPECT_EQ(record[field::TablePosition], row.seated ? "1" : "");
        push("00114", player, channel::TablePosition, "1"); // a repeated seat request changes nothing
        EXPECT_EQ(pull("00114", player)[field::Balance], row.balanceAfter);
        // At an echo table the offline notice returns the stack at once, so the next pull shows
        // the whole balance again.
        body("/QFX003-00114/gameplay/UupdateOL.asp?" + player.query + "&URT1=0&URT2=0&URT3=0&URT4=0");
        EXPECT_EQ(pull("00114", player)[field::Balance], std::to_string(row.balance));
    }
}

TEST_F(DemoRoomTest, PracticeSeatGivesAPlayStackAndLeavesTheBalance)
{
    const Player player = registerPlayer("Pat");
    ASSERT_EQ(admin({"credit", player.id.substr(0, 6), "50"}).exitCode, 0);
    // Table 0 of 00115 seats with a play stack of 1000 and leaves the 50 on the balance untouched.
    EXPECT_EQ(push("00115", player, channel::TablePosition, "0"), "DONE UL");
    auto record = pull("00115", player);
    EXPECT_EQ(record[field::Balance], "50");
    EXPECT_EQ(record[field::Chips], "1000");
    // A second seat in the same room is refused.
    EXPECT_NE(push("00115", player, channel::TablePosition, "1"), "DONE UL");
    EXPECT_NE(push("00115", player, channel::TablePosition, "7"), "DONE UL");
    // Table 1 stays empty: the refused requests seated nobody.
    EXPECT_EQ(body("/QFX003-00115/gameplay/UupdatePullNN.asp?URT1=1"), "No Seated Players|");
}

TEST_F(DemoRoomTest, PushedTalkLineArrivesUnchanged)
{
    const Player player = registerPlayer("Tess");
    ASSERT_EQ(push("00114", player, channel::TablePosition, "0"), "DONE UL");
    // "&", "#", "%" and "+" survive because push percent-encodes the line.
    const std::string line = "Tess : hi & bye #1  100% + more";
    EXPECT_EQ(push("00114", player, channel::TalkLine, line), "DONE UL");
    EXPECT_EQ(pull("00114", player)[field::TalkLine], line);
    // "|" and line breaks would break the record: they are dropped.
    push("00114", player, channel::TalkLine, "a|b\r\nc");
    EXPECT_EQ(pull("00114", player)[field::TalkLine], "abc");
}

TEST_F(DemoRoomTest, PushedValueIsCutAfterItsLimitAtACharacterBoundary)
{
    const Player player = registerPlayer("Uli");
    ASSERT_EQ(push("00114", player, channel::TablePosition, "0"), "DONE UL");
    const std::string euro = "\xe2\x82\xac"; // three bytes in UTF-8
    std::string line;
    // PushValueLimit + 50 euro signs, three bytes each, so the line is longer than the limit
    // however it is counted.
    for (std::size_t i = 0; i < PushValueLimit + 50; ++i)
        line += euro;
    EXPECT_EQ(push("00114", player, channel::TalkLine, line), "DONE UL");
    const std::string kept = pull("00114", player)[field::TalkLine];
    // The kept value is exactly PushValueLimit euro signs, so the limit counts characters and no
    // sign is split: were the limit 100, 300 bytes would be kept.
    EXPECT_EQ(kept.size(), PushValueLimit * euro.size());
    EXPECT_EQ(kept, line.substr(0, kept.size()));
}

TEST_F(DemoRoomTest, OverviewAndSeatedPlayers)
{
    const Player ann = registerPlayer("Ann");
    const Player bob = registerPlayer("Bob");
    ASSERT_EQ(push("00114", ann, channel::TablePosition, "0"), "DONE UL");
    ASSERT_EQ(push("00114", bob, channel::TablePosition, "0"), "DONE UL");
    // One count per table: 00113 has its three bots at table 0, and 00114 has Ann and Bob at table
    // 0.
    EXPECT_EQ(body("/QFX003-00113/gameplay/MupdatePullplayers.asp?" + ann.query), "3|0|0|");
    EXPECT_EQ(body("/QFX003-00114/gameplay/MupdatePullplayers.asp?" + ann.query), "2|0|0|");
    // The games page lists the three table descriptions, each followed by "|".
    EXPECT_EQ(body("/QFX003-00114/gameplay/MupdatePullgames.asp?" + ann.query),
              std::string(DefaultTableDescriptions[0]) + "|" + DefaultTableDescriptions[1] + "|" +
                  DefaultTableDescriptions[2] + "|");
    EXPECT_EQ(body("/QFX003-00113/gameplay/UupdatePullNN.asp?URT1=0"), "Ace Bot|River Bot|Button Bot|");
    EXPECT_EQ(body("/QFX003-00114/gameplay/UupdatePullNN.asp?URT1=0"), "Ann|Bob|");
    EXPECT_EQ(body("/QFX003-00114/gameplay/UupdatePullNN.asp?URT1=2"), "No Seated Players|");
    // A table number past the third, or none at all, is a bad request (400) rather than an empty
    // list.
    EXPECT_EQ(get("/QFX003-00114/gameplay/UupdatePullNN.asp?URT1=3").status, 400);
    EXPECT_EQ(get("/QFX003-00114/gameplay/UupdatePullNN.asp").status, 400);
}

TEST_F(DemoRoomTest, MultiRoomCheckCoversTheFourRoomsOfTheLobby)
{
    const Player player = registerPlayer("Max");
    const std::string check = "/secure/multiroomchk.asp?keyword=multicheck&PlayerID=";
    // Twelve slots, three tables for each of four rooms counted from the asking room; a player
    // seated nowhere gets all zeros.
    EXPECT_EQ(body("/QFX003-00113" + check + player.id), "0|0|0|0|0|0|0|0|0|0|0|0|");
    ASSERT_EQ(admin({"credit", player.id.substr(0, 6), "1000"}).exitCode, 0);
    ASSERT_EQ(push("00115", player, channel::TablePosition, "2"), "DONE UL");
    // A seat at 00115 table 2: from 00113 that room is two on, so slot 2*3+2 = 8 is set; asked
    // from 00115 itself it is slot 2.
    EXPECT_EQ(body("/QFX003-00113" + check + player.id), "0|0|0|0|0|0|0|0|1|0|0|0|");
    EXPECT_EQ(body("/QFX003-00115" + check + player.id), "0|0|1|0|0|0|0|0|0|0|0|0|");
    // A keyword other than multicheck gets an empty body.
    EXPECT_EQ(body("/QFX003-00113/secure/multiroomchk.asp?keyword=other&PlayerID=" + player.id), "");
}

TEST_F(DemoRoomTest, PagesOutsideTheProtocolAnswer404AndChangeNothing)
{
    const struct
    {
        const char* target;
        int status;
    } rows[] = {
        {"/QFX003-00113/gameplay/Unknown.asp", 404},
        {"/QFX003-00113/gameplay/UupdateCh15.asp?URT1=1", 404},
        {"/QFX003-00113/gameplay/UupdateCh0.asp?URT1=1", 404},
        {"/QFX003-00113/gameplay/UupdateCh01.asp?URT1=1", 404},
        {"/QFX003-00999/gameplay/UplayerDN.asp", 404},
        {"/QFX003-1x113/gameplay/UplayerDN.asp", 404},
        {"/elsewhere", 404},
        {"/QFX003-00113/secure/GateCheck.html", 200},
        {"/QFX003-00113/gameplay/uplayerdn.asp", 200},
        {"/VNlobby/", 200},
        {"/QXplayermanual", 200},
        {"/QFX003-00113/branding/QXlobby/", 200},
        {"/QFX003-00113/branding/QXclub/", 200},
        {"/QFX003-00113/branding/QXcharity/", 200},
    };
    // Lower-case page names and the pages outside rooms are served; unknown pages, channels 0 and
    // 01, unknown rooms and codes with letters all get 404.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.target);
        const HttpReply reply = get(row.target);
        EXPECT_EQ(reply.status, row.status);
        if (row.status == 404) {
            // Every 404 body begins with "Not found: ".
            EXPECT_EQ(reply.body.rfind("Not found: ", 0), 0u);
        }
    }
    // The gate check begins with the room code, and the demo lobby page names its bots.
    EXPECT_EQ(body("/QFX003-00113/secure/GateCheck.html").substr(0, 5), "00113");
    EXPECT_NE(body("/QFX003-00113/branding/QXlobby/").find("Ace Bot"), std::string::npos);
}

TEST_F(RoomServiceTest, AdminCommandsAndTheirErrors)
{
    struct Row
    {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // Rows run in order and build on each other: 00200 must exist before set-table and add-bot,
    // and Robo must be seated before the second add-bot and the removals. Usage errors (no or
    // unknown command, missing or malformed arguments, table 3) give 2; well-formed commands
    // refused by the state (unknown room or account, a rejected description, a bot already seated
    // or absent) give 1.
    const Row rows[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"create-room"}, 2},
        {{"create-room", "12ab5"}, 2},
        {{"create-room", "999999"}, 2},
        {{"create-room", "00200"}, 0},
        {{"set-table", "00200", "1", "Game:Cash-Buy:10/50-Lim:NL-Amt:2-Style:blinds"}, 0},
        {{"set-table", "00200", "3", "Game:Cash-Buy:10/50-Lim:NL-Amt:2-Style:blinds"}, 2},
        {{"set-table", "00300", "1", "Game:Cash-Buy:10/50-Lim:NL-Amt:2-Style:blinds"}, 1},
        {{"set-table", "00200", "1", "Game:Cash-Buy:50/10"}, 1},
        {{"credit", "123456", "10"}, 1},
        {{"add-bot", "00200", "0", "Robo"}, 0},
        {{"add-bot", "00200", "0", "Robo"}, 1},
        {{"add-bot", "00200", "1", "Robo"}, 1},
        {{"add-bot", "00200", "0", "bad|name"}, 2},
        {{"remove-bot", "00200", "0", "Robo"}, 0},
        {{"remove-bot", "00200", "0", "Robo"}, 1},
        {{"list-players"}, 0},
        {{"list-tables"}, 0},
        {{"list-tables", "extra"}, 2},
    };
    for (const auto& row : rows) {
        std::string line;
        for (const auto& argument : row.arguments)
            line += argument + " ";
        SCOPED_TRACE(line);
        const AdminResult result = admin(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << result.output;
        // Every command prints something, whether or not it worked.
        EXPECT_FALSE(result.output.empty());
    }
    // create-room made the four rooms a registration needs.
    EXPECT_EQ(body("/QFX003-00203/secure/GateCheck.html").substr(0, 5), "00203");
    // list-tables prints room, table and description separated by spaces.
    EXPECT_NE(admin({"list-tables"}).output.find("00200 1 Game:Cash-Buy:10/50-Lim:NL-Amt:2-Style:blinds"),
              std::string::npos);
}

TEST_F(DemoRoomTest, CreditAndDebitKeepTheLedgerAndRefuseOverdrafts)
{
    const Player player = registerPlayer("Lee");
    const std::string prefix = player.id.substr(0, 6);
    const struct
    {
        std::vector<std::string> arguments;
        int exitCode;
        const char* balance;
    } rows[] = {
        {{"credit", prefix, "300"}, 0, "300"}, {{"debit", prefix, "100"}, 0, "200"},
        {{"debit", prefix, "201"}, 1, "200"},  {{"credit", prefix, "0"}, 2, "200"},
        {{"credit", prefix, "-5"}, 2, "200"},  {{"credit", prefix, "12x"}, 2, "200"},
        {{"credit", prefix}, 2, "200"},
    };
    for (const auto& row : rows) {
        const AdminResult result = admin(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << result.output;
        EXPECT_EQ(pull("00113", player)[field::Balance], row.balance);
    }
    m_service->flush();
    // chipsIssued follows credits minus debits: 300 - 100 = 200.
    EXPECT_EQ(m_store->load().chipsIssued, 200);
}

TEST_F(DemoRoomTest, WithoutAStartingBalanceANewcomerHasNothing)
{
    const Player player = registerPlayer("Nel");
    // Default settings give a newcomer no starting balance.
    EXPECT_EQ(pull("00113", player)[field::Balance], "0");
}

// A room whose newcomers get a starting balance, as the demo's.
class StartingBalanceRoomTest : public RoomServiceTest
{
protected:
    StartingBalanceRoomTest()
    {
        // The base constructor already opened a service with the defaults, so open() runs again
        // for the starting balance to apply.
        m_settings.startingBalance = 1000;
        open();
        m_service->createDemo();
    }
};

TEST_F(StartingBalanceRoomTest, ANewcomerGetsItOnceAndTheAdminStillCreditsAndDebits)
{
    // Registered in four rooms, one account: the balance comes once.
    const Player player = registerPlayer("Nora");
    // One account behind four rooms: 1000 in each, not 4000.
    for (const std::string code : {"00113", "00114", "00115", "00116"})
        EXPECT_EQ(pull(code, player)[field::Balance], "1000") << code;
    // Registering again in a room changes nothing.
    EXPECT_EQ(body("/QFX003-00113/gameplay/GregistBROW.asp?UbrowserID=" + player.id +
                   "&URT1=h&URT2=Rt59mQe&URT3=KKpw81K&URT4=Nora"),
              "DONE REG 00113");
    // The repeated registration did not pay the starting balance again.
    EXPECT_EQ(pull("00113", player)[field::Balance], "1000");
    const Player second = registerPlayer("Otto");
    EXPECT_EQ(pull("00113", second)[field::Balance], "1000");

    const std::string prefix = player.id.substr(0, 6);
    EXPECT_EQ(admin({"credit", prefix, "300"}).exitCode, 0);
    // 1000 + 300 = 1300, so debiting 1200 leaves 100, and 101 more would overdraw.
    EXPECT_EQ(admin({"debit", prefix, "1200"}).exitCode, 0);
    EXPECT_EQ(pull("00113", player)[field::Balance], "100");
    EXPECT_EQ(admin({"debit", prefix, "101"}).exitCode, 1);

    // The chips given are in the ledger and survive a restart.
    m_service->flush();
    // Starting balances count as issued chips: two newcomers make 2000, plus 300 and minus 1200
    // gives 1100.
    EXPECT_EQ(m_store->load().chipsIssued, 1000 + 1000 + 300 - 1200);
    // A new service on the same store must find both balances.
    open();
    EXPECT_EQ(pull("00113", player)[field::Balance], "100");
    EXPECT_EQ(pull("00113", second)[field::Balance], "1000");
}

TEST_F(DemoRoomTest, RestartReturnsTableStacksAndKeepsEverythingElse)
{
    const Player player = registerPlayer("Ray");
    ASSERT_EQ(admin({"credit", player.id.substr(0, 6), "450"}).exitCode, 0);
    // The balance of 0 below shows the whole 450 went to the table.
    ASSERT_EQ(push("00113", player, channel::TablePosition, "2"),
              "DONE UL"); // fixed-limit table, 200 to 1000
    ASSERT_EQ(pull("00113", player)[field::Balance], "0");
    // A table with players seated cannot be redefined.
    ASSERT_EQ(admin({"set-table", "00113", "2", "Game:Cash-Buy:5/10"}).exitCode, 1); // players seated
    m_service->flush();
    const StoredState before = m_store->load();
    // After flush the store holds the 450 at the table as one stack row.
    ASSERT_EQ(before.stacks.size(), 1u);
    EXPECT_EQ(before.stacks[0].chips, 450);

    // A new service on the same store is what a restart after a kill sees.
    open();
    // The new service puts the stored stack back on the balance and seats nobody, while the demo
    // bots are seated again.
    EXPECT_EQ(pull("00113", player)[field::Balance], "450");
    EXPECT_EQ(pull("00113", player)[field::OwnSeat], "0");
    EXPECT_EQ(body("/QFX003-00113/gameplay/UupdatePullNN.asp?URT1=0"), "Ace Bot|River Bot|Button Bot|");
    const StoredState after = m_store->load();
    EXPECT_TRUE(after.stacks.empty());
    std::int64_t balances = 0;
    for (const auto& account : after.accounts)
        balances += account.balance;
    // With no stacks left, the balances match chipsIssued.
    EXPECT_EQ(balances, after.chipsIssued);
}

TEST_F(DemoRoomTest, RegistrationNumbersAreRateLimitedPerAddressAndStoreNothingUntilRegistered)
{
    const std::string number = "/QFX003-00113/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF";
    RoomServiceSettings defaults;
    std::vector<std::string> ids;
    // registrationBurst numbers in a row from one address all succeed; the next is refused with
    // 503 and Retry-After 30.
    for (int i = 0; i < static_cast<int>(defaults.registrationBurst); ++i) {
        const HttpReply reply = getFrom(number, "10.0.0.5");
        ASSERT_EQ(reply.status, 200) << i;
        ids.push_back(reply.body.substr(0, reply.body.find(',')));
    }
    const HttpReply refused = getFrom(number, "10.0.0.5");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(retryAfter(refused), "30");
    EXPECT_EQ(getFrom(number, "10.0.0.6").status, 200); // another address has its own share
    // Thirty seconds on the manual clock let one more number through for 10.0.0.5.
    m_clock.m_steady += std::chrono::seconds(30);
    EXPECT_EQ(getFrom(number, "10.0.0.5").status, 200);

    // None of these ids is an account yet: nothing is in the store, and a restart forgets them.
    m_service->flush();
    // Numbers that were only handed out wrote no account.
    EXPECT_TRUE(m_store->load().accounts.empty());
    // One of them registers: its account and registration are stored together.
    EXPECT_EQ(getFrom("/QFX003-00113/gameplay/GregistBROW.asp?UbrowserID=" + ids[0] +
                          "&URT1=h&URT2=Rt59mQe&URT3=KKpw81K&URT4=Ivy",
                      "10.0.0.5")
                  .body,
              "DONE REG 00113");
    // The store now holds exactly the account and the registration of ids[0].
    const StoredState stored = m_store->load();
    ASSERT_EQ(stored.accounts.size(), 1u);
    EXPECT_EQ(stored.accounts[0].prefix, ids[0].substr(0, 6));
    ASSERT_EQ(stored.registrations.size(), 1u);
    // After a restart ids[1], handed out but never registered, is unknown, and its registration
    // gets an empty body.
    open();
    EXPECT_EQ(getFrom("/QFX003-00113/gameplay/GregistBROW.asp?UbrowserID=" + ids[1] +
                          "&URT1=h&URT2=Rt59mQe&URT3=KKpw81K&URT4=Joe",
                      "10.0.0.5")
                  .body,
              "");
}

TEST_F(DemoRoomTest, RegistrationNumbersOfAllAddressesTogetherAreLimitedToo)
{
    // Set before open() so the new service uses a total burst of 5 with a 2-second interval.
    m_settings.registrationTotalBurst = 5;
    m_settings.registrationTotalInterval = std::chrono::seconds(2);
    open();
    const std::string number = "/QFX003-00113/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(getFrom(number, "10.1.0." + std::to_string(i)).status, 200) << i;
    // The sixth number is refused even for an address never seen before, with Retry-After equal to
    // the 2-second interval; two seconds later it passes.
    const HttpReply refused = getFrom(number, "10.1.0.99");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(retryAfter(refused), "2");
    m_clock.m_steady += std::chrono::seconds(2);
    EXPECT_EQ(getFrom(number, "10.1.0.99").status, 200);
}

TEST_F(DemoRoomTest, RegistrationValuesNoProgramSendsAreRefusedBeforeAnythingIsStored)
{
    const std::string reply = body("/QFX003-00113/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF");
    const std::string id = reply.substr(0, reply.find(','));
    const std::string page = "/QFX003-00113/gameplay/GregistBROW.asp?UbrowserID=" + id + "&URT1=h";
    // A 10000-character nickname and a 65-character pn are refused with an empty body.
    EXPECT_EQ(body(page + "&URT2=Rt59mQe&URT3=KKpw81K&URT4=" + std::string(10000, 'n')), "");
    EXPECT_EQ(body(page + "&URT2=" + std::string(65, 'p') + "&URT3=KKpw81K&URT4=Nan"), "");
    m_service->flush();
    // Neither refusal wrote an account.
    EXPECT_TRUE(m_store->load().accounts.empty());
    // The id is still waiting for a proper registration.
    EXPECT_EQ(body(page + "&URT2=Rt59mQe&URT3=KKpw81K&URT4=Nan"), "DONE REG 00113");
}

TEST_F(DemoRoomTest, AnAddressGuessingIdsIsRefusedForAWhileAndOthersAreNot)
{
    const Player player = registerPlayer("Gus");
    const std::string pull = "/QFX003-00113/gameplay/UplayerDN.asp?";
    RoomServiceSettings defaults;
    for (int i = 0; i < static_cast<int>(defaults.loginFailureBurst); ++i) {
        const std::string guess = "UbrowserID=" + player.id.substr(0, 6) + "GUESS" + std::to_string(i) +
                                  "&UbrowserPN=Rt59mQe&UbrowserPP=KKpw81K";
        ASSERT_EQ(getFrom(pull + guess, "10.0.0.7").status, 200) << i;
    }
    // Now even a right id from that address is refused without being checked...
    const HttpReply refused = getFrom(pull + player.query, "10.0.0.7");
    EXPECT_EQ(refused.status, 503);
    // Retry-After is 1, and one second later on the manual clock the address is served again.
    EXPECT_EQ(retryAfter(refused), "1");
    EXPECT_EQ(
        getFrom("/QFX003-00113/secure/multiroomchk.asp?keyword=multicheck&PlayerID=" + player.id, "10.0.0.7")
            .status,
        503);
    // ...while the player's own address pulls, and pages without ids are served to the guesser.
    EXPECT_EQ(reply::splitFields(getFrom(pull + player.query, "10.0.0.8").body)[field::Nickname], "Gus");
    EXPECT_EQ(getFrom("/QFX003-00113/secure/GateCheck.html", "10.0.0.7").status, 200);
    // Wrong credentials with the right id are not guesses of the id: they do not count.
    for (int i = 0; i < 100; ++i)
        getFrom(pull + "UbrowserID=" + player.id + "&UbrowserPN=x&UbrowserPP=y", "10.0.0.8");
    // A hundred wrong credentials with the right id did not lock out 10.0.0.8.
    EXPECT_EQ(getFrom(pull + player.query, "10.0.0.8").status, 200);
    m_clock.m_steady += std::chrono::seconds(1);
    EXPECT_EQ(reply::splitFields(getFrom(pull + player.query, "10.0.0.7").body)[field::Nickname], "Gus");
}

TEST_F(DemoRoomTest, ErrorPagesShowTheRequestedPathEscaped)
{
    // In the message, escapes for printable ASCII are decoded while control and non-ASCII bytes
    // stay percent-escaped, so no CR or LF reaches the body.
    const HttpReply reply = get("/elsewhere%0D%0ASet-Cookie:%20x%3D1%3Cscript%3E%C3%A9");
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body, "Not found: /elsewhere%0D%0ASet-Cookie: x=1<script>%C3%A9\n");
    EXPECT_EQ(reply.body.find('\r'), std::string::npos);
    // Below a room, the message shows the path after the room part, with %2F decoded to "/" and
    // the line break still escaped.
    EXPECT_EQ(get("/QFX003-00113/faces/..%2F..%2Fetc%0Apasswd").body,
              "Not found: /faces/../../etc%0Apasswd\n");
}

TEST_F(RoomServiceTest, AccountsNeverRegisteredAnywhereAreRemovedAtStart)
{
    // What a flood of registration numbers left in a store of the former kind: accounts without
    // any registration. One of them holds chips and one is registered: both stay.
    std::vector<StoreChange> batch;
    // Fifty accounts, prefixes 100000 to 100049, written straight to the store without the
    // service; "%06d" gives six digits, which fit the eight-byte buffer with its terminator.
    for (int i = 0; i < 50; ++i) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%06d", 100000 + i);
        batch.push_back(change::AddAccount{prefix, AccountBook::hashSecret(prefix, "REST")});
    }
    // 100001 holds chips and 100002 is registered in 00113; the other 48 have neither.
    batch.push_back(change::AddToBalance{"100001", 25});
    batch.push_back(change::SetRegistration{{"100002", "00113", "Kept", {}}});
    m_store->apply(batch);
    // Starting a service on this store removes the 48 accounts with no chips and no registration.
    open();
    const StoredState stored = m_store->load();
    ASSERT_EQ(stored.accounts.size(), 2u);
    EXPECT_EQ(stored.accounts[0].prefix, "100001");
    EXPECT_EQ(stored.accounts[1].prefix, "100002");
}

// A table game whose computer players can run out of chips on demand: it stands the bot up the
// way the engine does, with a ChipsReturned event for the bot.
class BustingGame final : public TableGame
{
public:
    // Each game adds itself to the fixture's list when made, so a test can reach the tables in
    // creation order.
    explicit BustingGame(std::vector<BustingGame*>& games) { games.push_back(this); }

    // Leaves on the bot's player id, BotIdPrefix followed by the name, so the bot stands up
    // through the echo game's own leave.
    void bust(const std::string& name) { m_echo.leave(std::string(BotIdPrefix) + name); }

    // Every override forwards to FieldEchoGame, so apart from bust the room sees an ordinary echo
    // table.
    int seat(const std::string& playerId, const std::string& name, std::int64_t chips) override
    {
        return m_echo.seat(playerId, name, chips);
    }
    void leave(const std::string& playerId) override { m_echo.leave(playerId); }
    void push(const std::string& playerId, int channel, const std::string& value, TimePoint now) override
    {
        m_echo.push(playerId, channel, value, now);
    }
    // notePull and advance do nothing: nothing at this table depends on time.
    void notePull(const std::string&, TimePoint) override {}
    void advance(TimePoint) override {}
    void fillRecord(const std::string& playerId, std::vector<std::string>& fields) const override
    {
        m_echo.fillRecord(playerId, fields);
    }
    std::vector<TableEvent> takeEvents() override { return m_echo.takeEvents(); }
    std::vector<std::string> seatedNames() const override { return m_echo.seatedNames(); }
    bool isSeated(const std::string& playerId) const override { return m_echo.isSeated(playerId); }
    int seatOf(const std::string& playerId) const override { return m_echo.seatOf(playerId); }
    int addBot(const std::string& name, std::int64_t chips, BotStyle style) override
    {
        return m_echo.addBot(name, chips, style);
    }
    void removeBot(const std::string& name) override { m_echo.removeBot(name); }
    std::int64_t chipsOnTable() const override { return m_echo.chipsOnTable(); }

private:
    FieldEchoGame m_echo;
};

class BustingBotRoomTest : public RoomServiceTest
{
protected:
    BustingBotRoomTest()
        : RoomServiceTest([this](const std::string&) { return std::make_unique<BustingGame>(m_games); })
    {
        m_service->createDemo();
    }
    // The games in the order the room made them: the tables of 00113 come first. The store is
    // empty when the base fixture starts the service, so no game is made before this exists.
    std::vector<BustingGame*> m_games;
};

TEST_F(BustingBotRoomTest, ABotOutOfChipsLeavesItsSeatFreeForTheHostToSeatItAgain)
{
    ASSERT_FALSE(m_games.empty());
    // Exit code 1, since Ace Bot already sits at table 0 of 00113.
    EXPECT_EQ(admin({"add-bot", "00113", "0", "Ace Bot"}).exitCode, 1); // it sits there already
    m_games[0]->bust("Ace Bot");
    // The tick lets the room handle the busted game's events and free the seat.
    m_service->tick();
    EXPECT_EQ(body("/QFX003-00113/gameplay/UupdatePullNN.asp?URT1=0"), "River Bot|Button Bot|");
    const AdminResult again = admin({"add-bot", "00113", "0", "Ace Bot"});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(body("/QFX003-00113/gameplay/UupdatePullNN.asp?URT1=0"), "Ace Bot|River Bot|Button Bot|");
    // The host's bots stay stored: a restart seats all three.
    m_service->flush();
    // Counts the stored bots of 00113 table 0, the re-added Ace Bot among them.
    std::size_t stored = 0;
    for (const auto& bot : m_store->load().bots)
        stored += bot.room == "00113" && bot.position == 0 ? 1 : 0;
    EXPECT_EQ(stored, 3u);
}

// Rooms whose tables run the hold'em engine with a seeded deck: what the room persists while
// real hands are played must keep every chip.
class EngineRoomTest : public RoomServiceTest
{
protected:
    EngineRoomTest()
        : RoomServiceTest([](const std::string& description) -> std::unique_ptr<TableGame> {
              auto settings = parseGameDescription(description);
              if (!settings) return nullptr;
              // Every table gets the same deck seed, 5.
              return std::make_unique<EngineTableGame>(*settings, std::make_unique<SeededDeckRandom>(5));
          })
    {
        m_service->createDemo();
    }

    // Chips in the store: balances plus the stacks settled at the tables.
    std::int64_t storedChips()
    {
        // flush first, so the store reflects what the service holds.
        m_service->flush();
        const StoredState state = m_store->load();
        std::int64_t total = 0;
        for (const auto& account : state.accounts)
            total += account.balance;
        for (const auto& stack : state.stacks)
            total += stack.chips;
        return total;
    }

    void play(std::chrono::seconds duration, const std::vector<Player>& pulling)
    {
        // Each simulated second moves the clock, ticks the tables, then pulls for each listed
        // player in 00114; a player left out of the list stops pulling.
        for (auto t = std::chrono::seconds(0); t < duration; t += std::chrono::seconds(1)) {
            m_clock.m_steady += std::chrono::seconds(1);
            m_service->tick();
            for (const auto& player : pulling)
                pull("00114", player);
        }
    }
};

TEST_F(EngineRoomTest, HandsPlayedAtACashTableKeepEveryChipInTheStore)
{
    const Player ann = registerPlayer("Ann");
    const Player bob = registerPlayer("Bob");
    ASSERT_EQ(admin({"credit", ann.id.substr(0, 6), "800"}).exitCode, 0);
    ASSERT_EQ(admin({"credit", bob.id.substr(0, 6), "300"}).exitCode, 0);
    ASSERT_EQ(push("00114", ann, channel::TablePosition, "1"), "DONE UL");
    ASSERT_EQ(push("00114", bob, channel::TablePosition, "1"), "DONE UL");
    // 800 + 300 = 1100, all in the store before any hand.
    ASSERT_EQ(storedChips(), 1100);

    // Nobody acts: the table checks or folds for them, hand after hand; the store always holds
    // the balances and the stacks of the last settled hand.
    std::uint64_t settledHands = 0;
    for (int round = 0; round < 8; ++round) {
        // Eight rounds of 40 simulated seconds each, with the chip total checked after every
        // round.
        play(std::chrono::seconds(40), {ann, bob});
        EXPECT_EQ(storedChips(), 1100);
        settledHands = m_store->load().stacks.size();
    }
    // The store holds one settled stack for each of the two players.
    EXPECT_EQ(settledHands, 2u);
    const auto record = pull("00114", ann);
    // Ann's 800 is above the 500 maximum buy-in, so 300 stayed on her balance.
    EXPECT_EQ(record[field::Balance], "300");
    EXPECT_EQ(record[field::seatField(field::SeatNames, 1)], "Ann");

    // Both leave; their stacks come back to their balances once their hand is over.
    body("/QFX003-00114/gameplay/UupdateOL.asp?" + ann.query + "&URT1=0&URT2=0&URT3=0&URT4=0");
    body("/QFX003-00114/gameplay/UupdateOL.asp?" + bob.query + "&URT1=0&URT2=0&URT3=0&URT4=0");
    // 120 seconds with nobody pulling, for the hand to end and the stacks to come back.
    play(std::chrono::seconds(120), {});
    m_service->flush();
    const StoredState state = m_store->load();
    EXPECT_TRUE(state.stacks.empty());
    std::int64_t balances = 0;
    for (const auto& account : state.accounts)
        balances += account.balance;
    EXPECT_EQ(balances, 1100);
    EXPECT_EQ(state.chipsIssued, 1100);
    EXPECT_EQ(body("/QFX003-00114/gameplay/UupdatePullNN.asp?URT1=1"), "No Seated Players|");
}

TEST_F(EngineRoomTest, PlayerWhoStopsPullingIsStoodUpAndPaidOut)
{
    const Player cat = registerPlayer("Cat");
    ASSERT_EQ(admin({"credit", cat.id.substr(0, 6), "400"}).exitCode, 0);
    ASSERT_EQ(push("00114", cat, channel::TablePosition, "1"), "DONE UL");
    ASSERT_EQ(pull("00114", cat)[field::Balance], "0");
    // 200 seconds with no pulls from Cat: the table stands her up and pays her stack back.
    play(std::chrono::seconds(200), {});
    const auto record = pull("00114", cat);
    EXPECT_EQ(record[field::Balance], "400");
    EXPECT_EQ(record[field::Logout], "1"); // the logout command waits in the record
    // The multi-room check shows no seat anywhere.
    EXPECT_EQ(body("/QFX003-00113/secure/multiroomchk.asp?keyword=multicheck&PlayerID=" + cat.id),
              "0|0|0|0|0|0|0|0|0|0|0|0|");
}

// A player dealt into a hand leaves by the offline notice: the room frees his seat and pays his
// stack back at once, not when the hand is over, and the store keeps every chip.
TEST_F(EngineRoomTest, TheOfflineNoticeFreesASeatDealtIntoAHandAtOnce)
{
    const Player ann = registerPlayer("Ann");
    const Player bob = registerPlayer("Bob");
    ASSERT_EQ(admin({"credit", ann.id.substr(0, 6), "800"}).exitCode, 0);
    ASSERT_EQ(admin({"credit", bob.id.substr(0, 6), "300"}).exitCode, 0);
    ASSERT_EQ(push("00114", ann, channel::TablePosition, "1"), "DONE UL");
    ASSERT_EQ(push("00114", bob, channel::TablePosition, "1"), "DONE UL");
    std::vector<std::string> record;
    // Up to 30 seconds, stopping once Ann holds cards and her TurnFlag field reads "2".
    for (int second = 0; second < 30; ++second) {
        play(std::chrono::seconds(1), {ann, bob});
        record = pull("00114", ann);
        if (!record[field::HoleCards].empty() && record[field::TurnFlag] == "2") break;
    }
    ASSERT_FALSE(record[field::HoleCards].empty()) << "no hand was dealt";
    // leadingInt reads the number at the start of a field, here the seat and then that seat's
    // stack.
    const int seat = static_cast<int>(leadingInt(record[field::OwnSeat]));
    const std::int64_t stack = leadingInt(record[field::seatField(field::SeatStacks, seat)]);
    // 300 stayed on the balance after the 500 buy-in.
    ASSERT_EQ(record[field::Balance], "300");
    ASSERT_GT(stack, 0);

    body("/QFX003-00114/gameplay/UupdateOL.asp?" + ann.query + "&URT1=0&URT2=0&URT3=0&URT4=0");

    // At once, before the table has moved on by a second.
    record = pull("00114", ann);
    EXPECT_EQ(record[field::OwnSeat], "0");
    // The stack seen in the hand is added to the 300 at once, with no tick in between.
    EXPECT_EQ(record[field::Balance], std::to_string(300 + stack));
    EXPECT_EQ(body("/QFX003-00113/secure/multiroomchk.asp?keyword=multicheck&PlayerID=" + ann.id),
              "0|0|0|0|0|0|0|0|0|0|0|0|");
    EXPECT_EQ(body("/QFX003-00114/gameplay/UupdatePullNN.asp?URT1=1"), "Bob|");
    // Bob sees Ann's seat as "Empty".
    EXPECT_EQ(pull("00114", bob)[field::seatField(field::SeatNames, seat)], "Empty");
    EXPECT_EQ(storedChips(), 1100);
    // Bob plays on alone: no hand deals the empty seat in or charges it a blind.
    play(std::chrono::seconds(60), {bob});
    EXPECT_EQ(pull("00114", ann)[field::Balance], std::to_string(300 + stack));
    EXPECT_EQ(storedChips(), 1100);
}

// A player sitting out at a cash table is dealt into no hand and pays no blind while the others
// play; back in, he is dealt in again. The store keeps every chip all along.
TEST_F(EngineRoomTest, ASeatSittingOutAtACashTableKeepsItsStackWhileTheOthersPlay)
{
    const Player ann = registerPlayer("Ann");
    const Player bob = registerPlayer("Bob");
    const Player cy = registerPlayer("Cy");
    for (const Player* player : {&ann, &bob, &cy}) {
        ASSERT_EQ(admin({"credit", player->id.substr(0, 6), "500"}).exitCode, 0);
        ASSERT_EQ(push("00114", *player, channel::TablePosition, "1"), "DONE UL");
    }
    // SitOut with value 1 takes Cy out of the deal while keeping his seat.
    ASSERT_EQ(push("00114", cy, channel::SitOut, "1"), "DONE UL");
    const auto record = pull("00114", cy);
    ASSERT_EQ(record[field::SitOut], "1");
    const std::string cySeat = record[field::OwnSeat];
    // The record index of Cy's stack, found from his seat number.
    const int stackField = field::seatField(field::SeatStacks, static_cast<int>(leadingInt(cySeat)));

    std::set<std::string> othersStacks;
    // For 300 seconds Cy's seat never appears in DealtSeats, his stack stays 500 and he holds no
    // cards; the other seats' stacks are collected to show hands were played.
    for (int second = 0; second < 300; ++second) {
        play(std::chrono::seconds(1), {ann, bob, cy});
        const auto seen = pull("00114", cy);
        for (int seat = 1; seat <= field::SeatCount; ++seat)
            if (std::to_string(seat) != cySeat)
                othersStacks.insert(seen[field::seatField(field::SeatStacks, seat)]);
        ASSERT_EQ(seen[field::DealtSeats].find(cySeat), std::string::npos) << "second " << second;
        ASSERT_EQ(seen[stackField], "500") << "second " << second;
        ASSERT_EQ(seen[field::HoleCards], "");
    }
    // At least three distinct stack values among the others show their stacks moved.
    EXPECT_GE(othersStacks.size(), 3u) << "the others played hands (their stacks moved)";
    EXPECT_EQ(storedChips(), 1500);

    ASSERT_EQ(push("00114", cy, channel::SitOut, "0"), "DONE UL");
    bool dealtIn = false;
    // Up to 120 seconds for Cy to be dealt cards again once back in.
    for (int second = 0; second < 120 && !dealtIn; ++second) {
        play(std::chrono::seconds(1), {ann, bob, cy});
        dealtIn = !pull("00114", cy)[field::HoleCards].empty();
    }
    EXPECT_TRUE(dealtIn);
    EXPECT_EQ(storedChips(), 1500);
}

} // namespace
} // namespace vantor::server
