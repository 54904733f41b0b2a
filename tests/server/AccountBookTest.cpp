#include "server/room/AccountBook.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vantor::server {
namespace {

class CountingRandom final : public SecureRandom
{
public:
    std::uint32_t uniform(std::uint32_t upperBound) override
    {
        return static_cast<std::uint32_t>(m_engine() % upperBound);
    }

private:
    std::mt19937 m_engine{7};
};

TEST(AccountBook, IssuedIdsHaveUniquePrefixesAndARandomRest)
{
    AccountBook book;
    CountingRandom random;
    std::vector<StoreChange> changes;
    std::set<std::string> prefixes;
    for (int i = 0; i < 200; ++i) {
        const std::string id = book.issueId(random, changes);
        ASSERT_EQ(id.size(), AccountBook::PrefixLength + AccountBook::SecretLength);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[k])));
        EXPECT_TRUE(prefixes.insert(id.substr(0, 6)).second);
        EXPECT_EQ(book.identify(id), book.byPrefix(id.substr(0, 6)));
    }
    EXPECT_EQ(changes.size(), 200u);
    // The store never sees the id itself: only the prefix and a hash.
    const auto& added = std::get<change::AddAccount>(changes.front());
    EXPECT_EQ(added.prefix.size(), 6u);
}

TEST(AccountBook, CredentialsAreCheckedPerRoomAndWrongOnesChangeNothing)
{
    AccountBook book;
    CountingRandom random;
    std::vector<StoreChange> changes;
    const std::string id = book.issueId(random, changes);
    ASSERT_TRUE(book.registerPlayer(id, "00113", "Rt59mQe", "KKpw81K", "Ann", changes));
    ASSERT_NE(book.authenticate(id, "00113", "Rt59mQe", "KKpw81K"), nullptr);

    std::string otherRest = id;
    otherRest.back() = otherRest.back() == 'A' ? 'B' : 'A';
    struct Row
    {
        std::string id, room, pn, pp;
    };
    const Row refused[] = {
        {id, "00113", "Rt59mQe", "KKpw81k"},
        {id, "00113", "rt59mQe", "KKpw81K"},
        {id, "00114", "Rt59mQe", "KKpw81K"},
        {otherRest, "00113", "Rt59mQe", "KKpw81K"},
        {id.substr(0, 6), "00113", "Rt59mQe", "KKpw81K"},
        {"", "00113", "Rt59mQe", "KKpw81K"},
        {"999999ABCDEFGHJKLMNP", "00113", "Rt59mQe", "KKpw81K"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.id + " " + row.room + " " + row.pn + " " + row.pp);
        EXPECT_EQ(book.authenticate(row.id, row.room, row.pn, row.pp), nullptr);
    }

    // Registering again with other credentials is refused and keeps the nickname and the old ones.
    changes.clear();
    EXPECT_FALSE(book.registerPlayer(id, "00113", "Rt59mQe", "other", "Mallory", changes));
    EXPECT_FALSE(book.registerPlayer(otherRest, "00114", "Rt59mQe", "KKpw81K", "Mallory", changes));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(book.byPrefix(id.substr(0, 6))->registrations.at("00113").nickname, "Ann");
    EXPECT_NE(book.authenticate(id, "00113", "Rt59mQe", "KKpw81K"), nullptr);

    // The same credentials may change the nickname.
    EXPECT_TRUE(book.registerPlayer(id, "00113", "Rt59mQe", "KKpw81K", "Annie", changes));
    EXPECT_EQ(book.byPrefix(id.substr(0, 6))->registrations.at("00113").nickname, "Annie");
}

TEST(AccountBook, NicknamesAreMadeSafeForTheRecord)
{
    const std::pair<std::string, std::string> rows[] = {
        {"Ann & Bob #1", "Ann & Bob #1"},
        {"  padded  ", "padded"},
        {"pipe|name", "pipename"},
        {"line\r\nbreak", "linebreak"},
        {"", "Poker Player"},
        {"   ", "Poker Player"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"aaaaaaaaaaaaaaaaaaa\xc3\xa4", "aaaaaaaaaaaaaaaaaaa"}, // a two-byte character is not cut in half
    };
    for (const auto& [input, expected] : rows) {
        SCOPED_TRACE(input);
        EXPECT_EQ(cleanNickname(input), expected);
    }
}

TEST(AccountBook, LoadRestoresAccountsFromTheirHashes)
{
    AccountBook book;
    CountingRandom random;
    std::vector<StoreChange> changes;
    const std::string id = book.issueId(random, changes);
    ASSERT_TRUE(book.registerPlayer(id, "00113", "pn", "pp", "Zed", changes));

    StoredState state;
    for (const auto& item : changes) {
        if (auto* account = std::get_if<change::AddAccount>(&item))
            state.accounts.push_back({account->prefix, account->secretHash, 40, 200, false});
        if (auto* registration = std::get_if<change::SetRegistration>(&item))
            state.registrations.push_back(registration->registration);
    }
    AccountBook loaded;
    loaded.load(state);
    const auto* account = loaded.authenticate(id, "00113", "pn", "pp");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->balance, 40);
    EXPECT_EQ(account->points, 200);
    EXPECT_EQ(loaded.authenticate(id, "00113", "pn", "PP"), nullptr);
}

} // namespace
} // namespace vantor::server
