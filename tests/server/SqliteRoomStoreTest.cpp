/*
 * Checks SqliteRoomStore on a temporary folder. apply writes a batch of change records, load reads
 * the whole StoredState back, returnStacks moves table stacks into balances, and a queue keeps
 * admin commands with their exit code and output. The tests show that a batch that throws leaves
 * none of its changes behind.
 */
#include "server/store/SqliteRoomStore.h"
#include "server/room/AccountBook.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

SecretHash hashOf(const std::string& text)
{
    // The text is used as both arguments, so equal texts give equal hashes that the test can
    // compare.
    return AccountBook::hashSecret(text, text);
}

std::int64_t balanceOf(const StoredState& state, const std::string& prefix)
{
    // Returns -1 when no account has the prefix, a value no test expects as a balance.
    for (const auto& account : state.accounts)
        if (account.prefix == prefix) return account.balance;
    return -1;
}

TEST(SqliteRoomStore, KeepsWhatWasAppliedAcrossReopening)
{
    test::TempFolder folder;
    {
        SqliteRoomStore store(folder.path());
        store.apply(
            {change::AddAccount{"111111", hashOf("a")}, change::AddRoom{"00113"},
             change::SetTable{{"00113", 1, "Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds"}},
             change::SetRegistration{{"111111", "00113", "O'Brien; DROP TABLE accounts", hashOf("c")}},
             change::AddToBalance{"111111", 250}, change::AddIssued{250}, change::AddPoints{"111111", 100},
             change::AddBot{{"00113", 0, "Ace Bot"}}, change::SetAvatar{"111111"}});
    }
    // The first store was closed with its scope, so this second store on the same folder reads
    // what was kept on disk.
    SqliteRoomStore store(folder.path());
    const StoredState state = store.load();
    ASSERT_EQ(state.accounts.size(), 1u);
    EXPECT_EQ(state.accounts[0].secretHash, hashOf("a"));
    EXPECT_EQ(state.accounts[0].balance, 250);
    EXPECT_EQ(state.accounts[0].points, 100);
    EXPECT_TRUE(state.accounts[0].avatar);
    ASSERT_EQ(state.registrations.size(), 1u);
    // A nickname holding a quote and a semicolon comes back character for character.
    EXPECT_EQ(state.registrations[0].nickname, "O'Brien; DROP TABLE accounts");
    EXPECT_EQ(state.rooms, std::vector<std::string>{"00113"});
    ASSERT_EQ(state.tables.size(), 1u);
    EXPECT_EQ(state.tables[0].position, 1);
    ASSERT_EQ(state.bots.size(), 1u);
    EXPECT_EQ(state.bots[0].name, "Ace Bot");
    EXPECT_EQ(state.chipsIssued, 250);
}

TEST(SqliteRoomStore, AFailingBatchLeavesNothingBehind)
{
    test::TempFolder folder;
    SqliteRoomStore store(folder.path());
    store.apply({change::AddAccount{"111111", hashOf("a")}, change::AddToBalance{"111111", 500}});
    // The second account exists already, so the whole batch (with its balance move) is undone.
    EXPECT_THROW(
        store.apply({change::AddToBalance{"111111", -300}, change::SetStack{{"111111", "00113", 1, 300}},
                     change::AddAccount{"111111", hashOf("b")}}),
        std::runtime_error);
    const StoredState state = store.load();
    // The balance is still 500, not the 200 the undone batch would have left, and the batch's
    // stack is gone too.
    EXPECT_EQ(balanceOf(state, "111111"), 500);
    EXPECT_TRUE(state.stacks.empty());
}

TEST(SqliteRoomStore, ReturnsLeftStacksToBalancesOnce)
{
    test::TempFolder folder;
    SqliteRoomStore store(folder.path());
    store.apply({change::AddAccount{"111111", hashOf("a")}, change::AddAccount{"222222", hashOf("b")},
                 change::AddToBalance{"111111", 1000}, change::AddToBalance{"222222", 100}});
    // 111111 moves 500 of its 1000 onto the table, leaving 500; 222222 then moves all of its 100,
    // leaving 0.
    store.apply({change::AddToBalance{"111111", -500}, change::SetStack{{"111111", "00113", 1, 500}}});
    store.apply({change::AddToBalance{"222222", -100}, change::SetStack{{"222222", "00113", 1, 100}}});
    // A hand settles: 40 chips went from one player to the other.
    store.apply(
        {change::SetStack{{"111111", "00113", 1, 540}}, change::SetStack{{"222222", "00113", 1, 60}}});

    // Both stacks are returned: 500 + 540 = 1040 and 0 + 60 = 60.
    EXPECT_EQ(store.returnStacks(), 2);
    StoredState state = store.load();
    EXPECT_EQ(balanceOf(state, "111111"), 1040);
    EXPECT_EQ(balanceOf(state, "222222"), 60);
    EXPECT_TRUE(state.stacks.empty());
    // A second call finds no stacks and changes nothing, so no stack is added to a balance twice.
    EXPECT_EQ(store.returnStacks(), 0);
    EXPECT_EQ(balanceOf(store.load(), "111111"), 1040);
}

TEST(SqliteRoomStore, QueuedCommandsCarryTheirArgumentsAndAnswer)
{
    test::TempFolder folder;
    SqliteRoomStore store(folder.path());
    // The last argument holds spaces and must come back as one element.
    const auto id = store.queueCommand({"set-table", "00113", "1", "Game:Cash-Buy:1/2 with spaces"});
    const auto pending = store.pendingCommands();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].arguments,
              (std::vector<std::string>{"set-table", "00113", "1", "Game:Cash-Buy:1/2 with spaces"}));
    // There is no result until finishCommand is called.
    EXPECT_EQ(store.commandResult(id), std::nullopt);
    store.finishCommand(id, 3, "error: x\n");
    EXPECT_TRUE(store.pendingCommands().empty());
    // The finished command leaves the pending list and keeps its exit code and output as a pair.
    EXPECT_EQ(store.commandResult(id), std::make_optional(std::make_pair(3, std::string("error: x\n"))));
}

} // namespace
} // namespace vantor::server
