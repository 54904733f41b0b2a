#pragma once

#include "server/room/SecureRandom.h"
#include "server/store/RoomStore.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::server {

// The player accounts of the server. A player id is a six-character prefix that names the
// player's account and avatar file, followed by sixteen random characters, so an id cannot be
// guessed. New ids draw all 22 characters from IdAlphabet (upper-case letters and digits without
// I, O, 0 and 1), which gives 32^6 (about 1.07 billion) prefixes; ids handed out before were six
// digits and sixteen characters, and their prefixes (digits only) stay valid and unique among
// the new ones. The server keeps only the prefix and hashes: the hash of the rest of the id
// proves the id; per room, the hash of the rest of the id and the two credentials proves a
// registration.
//
// A new id is only reserved (pending) until its first registration in a room: then the account
// is created and stored, so ids asked for and never registered leave nothing behind. A pending id
// expires after pendingLifetime, and at most pendingLimit wait at once.
//
// Every change comes back as store changes for the caller to persist. Not thread-safe: the room
// service calls it under its accounts lock (a draw is made before, outside the lock).
class AccountBook
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr std::size_t PrefixLength = 6;
    static constexpr std::size_t SecretLength = 16;
    static constexpr std::string_view IdAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Prefixes tried for one new id; with the prefixes half taken, all of them are taken in one
    // draw of 65,536.
    static constexpr std::size_t DrawCandidates = 16;

    struct Registration
    {
        std::string nickname;
        SecretHash credentialHash{};
    };

    struct Account
    {
        std::string prefix;
        SecretHash secretHash{};
        std::int64_t balance = 0;
        std::int64_t points = 0;
        bool avatar = false;
        std::map<std::string, Registration> registrations; // by room code
        // The last authenticated request (memory only): from which client address and when.
        std::string sessionAddress;
        std::optional<TimePoint> sessionSeen;
    };

    // Random prefixes and the random rest of a new id, with the hash of the rest for each
    // prefix: all the work of a new id that needs no lock.
    struct IdDraw
    {
        std::array<std::string, DrawCandidates> prefixes;
        std::array<SecretHash, DrawCandidates> hashes{};
        std::string rest;
    };

    explicit AccountBook(std::chrono::seconds pendingLifetime = std::chrono::minutes(10),
                         std::size_t pendingLimit = 10000);

    void load(const StoredState& state);

    static IdDraw drawId(SecureRandom& random);
    // Reserves the first prefix of the draw that no account or pending id holds: the new id, or
    // nothing when every candidate is taken or pendingLimit ids wait already.
    std::optional<std::string> reserve(const IdDraw& draw, TimePoint now);
    // Registers the id in the room with its nickname and credentials. The first registration of
    // a pending id creates its account (stored together with the registration). A repeated
    // registration must carry the same credentials (it may change the nickname). False for an
    // unknown or expired id, empty credentials or different ones; nothing changes then.
    bool registerPlayer(const std::string& id, const std::string& room, const std::string& pn,
                        const std::string& pp, const std::string& nickname, TimePoint now,
                        std::vector<StoreChange>& changes);

    // What proves an id and its credentials: its prefix and the hashes of the rest, made with no
    // lock held, so the pages check a caller under the lock with comparisons only.
    struct Proof
    {
        std::string prefix; // empty for an id too short to name an account
        SecretHash secretHash{};
        SecretHash credentialHash{};
    };
    static Proof proofOf(const std::string& id, const std::string& pn, const std::string& pp);

    // The account of a full id, or nothing.
    Account* identify(const std::string& id);
    Account* identify(const Proof& proof);
    // The account when the proof's id is registered in the room with the proof's credentials.
    Account* authenticate(const Proof& proof, const std::string& room);
    // The account when the id is registered in the room with exactly these credentials.
    Account* authenticate(const std::string& id, const std::string& room, const std::string& pn,
                          const std::string& pp);
    Account* byPrefix(const std::string& prefix);
    const std::map<std::string, Account>& accounts() const { return m_accounts; }
    std::size_t pendingCount() const { return m_pending.size(); }

    // Whether the account made an authenticated request from the address within the limit.
    bool hasLiveSession(const std::string& prefix, const std::string& address, TimePoint now,
                        std::chrono::seconds limit) const;

    static SecretHash hashSecret(const std::string& prefix, const std::string& rest);
    static SecretHash hashCredentials(const std::string& prefix, const std::string& rest,
                                      const std::string& pn, const std::string& pp);
    // The prefix of an id ("" when the id is too short).
    static std::string prefixOf(const std::string& id);
    // Whether the text can be a prefix: six digits or upper-case letters.
    static bool isPrefix(std::string_view text);

private:
    struct PendingId
    {
        SecretHash secretHash{};
        TimePoint expires;
    };

    void dropExpired(TimePoint now);

    const std::chrono::seconds m_pendingLifetime;
    const std::size_t m_pendingLimit;
    std::map<std::string, Account> m_accounts;                    // by prefix
    std::map<std::string, PendingId> m_pending;                   // by prefix
    std::deque<std::pair<TimePoint, std::string>> m_pendingOrder; // oldest first
};

// A nickname as the record can carry it: no "|", no control characters, trimmed, at most 20
// bytes without cutting a UTF-8 character; "Poker Player" when nothing is left.
std::string cleanNickname(const std::string& nickname);

} // namespace vantor::server
