/*
 * Exercises AccountBook, which hands out player ids, holds them as pending until a first
 * registration opens an account, and checks credentials per room. An id comes from a draw of
 * candidate prefixes and is reserved as pending. registerPlayer then turns it into an account and
 * appends store changes to a batch the caller owns, and load rebuilds a book from stored hashes. A
 * seeded random source makes draws repeat, and fixed time points make expiry and session windows
 * exact.
 */
#include "server/room/AccountBook.h"

#include "SeededRandom.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;
using TimePoint = AccountBook::TimePoint;

// A new id registered in room 00113 (its account opened).
std::string registeredId(AccountBook& book, SecureRandom& random, std::vector<StoreChange>& changes,
                         const std::string& pn = "Rt59mQe", const std::string& pp = "KKpw81K")
{
    // Reserving and registering at the same time point keeps the id well inside its pending
    // lifetime.
    const auto id = book.reserve(AccountBook::drawId(random), TimePoint{});
    EXPECT_TRUE(id);
    EXPECT_TRUE(book.registerPlayer(*id, "00113", pn, pp, "Ann", TimePoint{}, changes));
    return *id;
}

TEST(AccountBook, NewIdsDrawEveryCharacterFromTheAlphabetWithUniquePrefixes)
{
    AccountBook book;
    test::SeededRandom random{7};
    std::set<std::string> prefixes;
    for (int i = 0; i < 200; ++i) {
        const auto id = book.reserve(AccountBook::drawId(random), TimePoint{});
        ASSERT_TRUE(id);
        // An id is a six-character prefix followed by the secret; only the prefix must be unique,
        // and byPrefix later finds the account by it.
        ASSERT_EQ(id->size(), AccountBook::PrefixLength + AccountBook::SecretLength);
        for (char c : *id)
            EXPECT_NE(AccountBook::IdAlphabet.find(c), std::string_view::npos) << *id;
        EXPECT_TRUE(AccountBook::isPrefix(id->substr(0, 6)));
        EXPECT_TRUE(prefixes.insert(id->substr(0, 6)).second);
    }
    // Every reserved id stays pending until it is registered or expires.
    EXPECT_EQ(book.pendingCount(), 200u);
    EXPECT_TRUE(book.accounts().empty()); // nothing to store before a registration
}

TEST(AccountBook, APendingIdOpensItsAccountWithItsFirstRegistrationOnly)
{
    AccountBook book;
    test::SeededRandom random{7};
    const auto id = book.reserve(AccountBook::drawId(random), TimePoint{});
    ASSERT_TRUE(id);
    EXPECT_EQ(book.identify(*id), nullptr);
    std::vector<StoreChange> changes;
    std::string wrongRest = *id;
    // Changing the last character keeps the prefix but breaks the secret, so registration is
    // refused. An empty pn is refused too, and neither refusal appends a change.
    wrongRest.back() = wrongRest.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(book.registerPlayer(wrongRest, "00113", "pn", "pp", "Ann", TimePoint{}, changes));
    EXPECT_FALSE(book.registerPlayer(*id, "00113", "", "pp", "Ann", TimePoint{}, changes));
    EXPECT_TRUE(changes.empty());

    ASSERT_TRUE(book.registerPlayer(*id, "00113", "pn", "pp", "Ann", TimePoint{}, changes));
    ASSERT_EQ(changes.size(), 2u); // the account and its registration, in one batch
    EXPECT_EQ(std::get<change::AddAccount>(changes[0]).prefix, id->substr(0, 6));
    EXPECT_EQ(std::get<change::SetRegistration>(changes[1]).registration.room, "00113");
    EXPECT_NE(book.identify(*id), nullptr);
    EXPECT_EQ(book.pendingCount(), 0u);
    changes.clear();
    // A second room for an open account appends only its registration.
    ASSERT_TRUE(book.registerPlayer(*id, "00114", "pn", "pp", "Ann", TimePoint{}, changes));
    EXPECT_EQ(changes.size(), 1u);
}

TEST(AccountBook, PendingIdsExpireAndOnlySoManyWait)
{
    // Pending ids here live 60 seconds and at most three wait at once.
    AccountBook book(60s, 3);
    test::SeededRandom random{7};
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(*book.reserve(AccountBook::drawId(random), TimePoint{} + std::chrono::seconds(i)));
    EXPECT_FALSE(book.reserve(AccountBook::drawId(random), TimePoint{} + 10s)); // three wait already
    std::vector<StoreChange> changes;
    // ids[0] was reserved at 0 s, so at 60 s its lifetime is over and registration is refused,
    // while ids[1], reserved at 1 s, still registers. That leaves only ids[2] pending.
    EXPECT_FALSE(book.registerPlayer(ids[0], "00113", "pn", "pp", "Ann", TimePoint{} + 60s, changes));
    EXPECT_TRUE(book.registerPlayer(ids[1], "00113", "pn", "pp", "Bea", TimePoint{} + 60s, changes));
    EXPECT_EQ(book.pendingCount(), 1u);
    // With one id pending, below the limit of three, a fourth reservation now succeeds.
    EXPECT_TRUE(book.reserve(AccountBook::drawId(random), TimePoint{} + 61s));
}

TEST(AccountBook, ADrawWhoseCandidatesAreAllTakenGivesNothingInsteadOfSearching)
{
    AccountBook book;
    test::SeededRandom random{7};
    // One draw holds DrawCandidates prefixes, and each reserve with the same draw takes the next
    // free one in order.
    const AccountBook::IdDraw draw = AccountBook::drawId(random);
    std::set<std::string> prefixes;
    for (std::size_t i = 0; i < AccountBook::DrawCandidates; ++i) {
        const auto id = book.reserve(draw, TimePoint{});
        ASSERT_TRUE(id) << i;
        EXPECT_EQ(id->substr(0, 6), draw.prefixes[i]);
        prefixes.insert(id->substr(0, 6));
    }
    EXPECT_EQ(prefixes.size(), AccountBook::DrawCandidates);
    EXPECT_FALSE(book.reserve(draw, TimePoint{}));
}

TEST(AccountBook, IdsOfSixDigitsHandedOutBeforeKeepWorking)
{
    const std::string id = "123456ABCDEFGHJKLMNPQR";
    StoredState state;
    // The stored state holds only hashes: the secret hashed with its prefix, and the credentials
    // hashed with the prefix, the secret, pn and pp.
    state.accounts.push_back({"123456", AccountBook::hashSecret("123456", "ABCDEFGHJKLMNPQR"), 5, 0, false});
    state.registrations.push_back(
        {"123456", "00113", "Old", AccountBook::hashCredentials("123456", "ABCDEFGHJKLMNPQR", "pn", "pp")});
    AccountBook book;
    book.load(state);
    ASSERT_NE(book.authenticate(id, "00113", "pn", "pp"), nullptr);
    EXPECT_EQ(book.byPrefix("123456")->balance, 5);
    // isPrefix takes exactly six upper-case letters or digits, refusing lower case, five or seven
    // characters, blanks and path characters.
    const std::pair<const char*, bool> prefixes[] = {{"123456", true}, {"K7QX2M", true},   {"k7qx2m", false},
                                                     {"12345", false}, {"1234567", false}, {"12 456", false},
                                                     {"../../", false}};
    for (const auto& [text, valid] : prefixes)
        EXPECT_EQ(AccountBook::isPrefix(text), valid) << text;
}

TEST(AccountBook, ALiveSessionIsARecentRequestFromTheSameAddress)
{
    AccountBook book;
    test::SeededRandom random{7};
    std::vector<StoreChange> changes;
    const std::string id = registeredId(book, random, changes);
    const std::string prefix = id.substr(0, 6);
    EXPECT_FALSE(book.hasLiveSession(prefix, "10.0.0.1", TimePoint{}, 120s)); // never seen
    AccountBook::Account* account = book.byPrefix(prefix);
    // byPrefix returns a mutable pointer, so the test sets the last request's address and time
    // directly.
    account->sessionAddress = "10.0.0.1";
    account->sessionSeen = TimePoint{} + 10s;
    // Seen at 10 s with a 120 s window, 130 s is exactly at the limit and still live, while 131 s
    // is past it.
    EXPECT_TRUE(book.hasLiveSession(prefix, "10.0.0.1", TimePoint{} + 130s, 120s));
    EXPECT_FALSE(book.hasLiveSession(prefix, "10.0.0.1", TimePoint{} + 131s, 120s));
    EXPECT_FALSE(book.hasLiveSession(prefix, "10.0.0.2", TimePoint{} + 20s, 120s));
    EXPECT_FALSE(book.hasLiveSession("ZZZZZZ", "10.0.0.1", TimePoint{} + 20s, 120s));
    EXPECT_FALSE(book.hasLiveSession(prefix, "", TimePoint{} + 20s, 120s));
}

TEST(AccountBook, CredentialsAreCheckedPerRoomAndWrongOnesChangeNothing)
{
    AccountBook book;
    test::SeededRandom random{7};
    std::vector<StoreChange> changes;
    const std::string id = registeredId(book, random, changes);
    ASSERT_NE(book.authenticate(id, "00113", "Rt59mQe", "KKpw81K"), nullptr);
    // The proof made beforehand (outside the room's locks) names the same account.
    const AccountBook::Proof proof = AccountBook::proofOf(id, "Rt59mQe", "KKpw81K");
    // proofOf needs only the id and both credentials, not a book, so the same account pointer
    // comes back whether authenticate and identify get the proof or the clear values.
    EXPECT_EQ(book.authenticate(proof, "00113"), book.authenticate(id, "00113", "Rt59mQe", "KKpw81K"));
    EXPECT_EQ(book.identify(proof), book.identify(id));

    std::string otherRest = id;
    otherRest.back() = otherRest.back() == 'A' ? 'B' : 'A';
    struct Row
    {
        std::string id, room, pn, pp;
    };
    // Each row changes one thing: a credential's case, the room, the secret, the prefix alone, an
    // empty id or an unknown prefix. Both the clear path and the proof path must refuse every row.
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
        EXPECT_EQ(book.authenticate(AccountBook::proofOf(row.id, row.pn, row.pp), row.room), nullptr);
    }

    // Registering again with other credentials is refused and keeps the nickname and the old ones.
    changes.clear();
    // A wrong pp in a registered room, or a wrong secret in a new room, is refused with no change
    // appended.
    EXPECT_FALSE(book.registerPlayer(id, "00113", "Rt59mQe", "other", "Mallory", TimePoint{}, changes));
    EXPECT_FALSE(
        book.registerPlayer(otherRest, "00114", "Rt59mQe", "KKpw81K", "Mallory", TimePoint{}, changes));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(book.byPrefix(id.substr(0, 6))->registrations.at("00113").nickname, "Ann");
    EXPECT_NE(book.authenticate(id, "00113", "Rt59mQe", "KKpw81K"), nullptr);

    // The same credentials may change the nickname.
    EXPECT_TRUE(book.registerPlayer(id, "00113", "Rt59mQe", "KKpw81K", "Annie", TimePoint{}, changes));
    EXPECT_EQ(book.byPrefix(id.substr(0, 6))->registrations.at("00113").nickname, "Annie");
}

TEST(AccountBook, NicknamesAreMadeSafeForTheRecord)
{
    // cleanNickname trims outer blanks and drops bars and line breaks. It puts Poker Player in
    // place of an empty result and cuts at 20 characters, stopping before a character that would
    // be split.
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
    test::SeededRandom random{7};
    std::vector<StoreChange> changes;
    const auto id = *book.reserve(AccountBook::drawId(random), TimePoint{});
    ASSERT_TRUE(book.registerPlayer(id, "00113", "pn", "pp", "Zed", TimePoint{}, changes));

    StoredState state;
    // Only AddAccount and SetRegistration items become stored rows. Balance 40 and points 200 are
    // set here to show that load takes them from the stored row.
    for (const auto& item : changes) {
        if (auto* account = std::get_if<change::AddAccount>(&item))
            state.accounts.push_back({account->prefix, account->secretHash, 40, 200, false});
        if (auto* registration = std::get_if<change::SetRegistration>(&item))
            state.registrations.push_back(registration->registration);
    }
    AccountBook loaded;
    loaded.load(state);
    // After load, authentication works from the stored hashes alone, and pp in the wrong case is
    // still refused.
    const auto* account = loaded.authenticate(id, "00113", "pn", "pp");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->balance, 40);
    EXPECT_EQ(account->points, 200);
    EXPECT_EQ(loaded.authenticate(id, "00113", "pn", "PP"), nullptr);
}

} // namespace
} // namespace vantor::server
