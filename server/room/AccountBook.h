#pragma once

#include "server/room/SecureRandom.h"
#include "server/store/RoomStore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantor::server {

// The player accounts of the server. A player id is six unique digits (they name the player's
// avatar file) followed by sixteen random letters and digits, so an id cannot be guessed. The
// server keeps only the six-digit prefix and hashes: the hash of the rest of the id proves the
// id; per room, the hash of the rest of the id and the two credentials proves a registration.
// Every change comes back as store changes for the caller to persist.
class AccountBook
{
public:
    static constexpr std::size_t PrefixLength = 6;
    static constexpr std::size_t SecretLength = 16;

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
    };

    void load(const StoredState& state);

    // Hands out a new id and opens its account.
    std::string issueId(SecureRandom& random, std::vector<StoreChange>& changes);
    // Registers the id in the room with its nickname and credentials. A repeated registration
    // must carry the same credentials (it may change the nickname). False for an unknown id or
    // different credentials; nothing changes then.
    bool registerPlayer(const std::string& id, const std::string& room, const std::string& pn,
                        const std::string& pp, const std::string& nickname,
                        std::vector<StoreChange>& changes);

    // The account of a full id, or nothing.
    Account* identify(const std::string& id);
    // The account when the id is registered in the room with exactly these credentials.
    Account* authenticate(const std::string& id, const std::string& room, const std::string& pn,
                          const std::string& pp);
    Account* byPrefix(const std::string& prefix);
    const std::map<std::string, Account>& accounts() const { return m_accounts; }

    static SecretHash hashSecret(const std::string& prefix, const std::string& rest);
    static SecretHash hashCredentials(const std::string& prefix, const std::string& rest,
                                      const std::string& pn, const std::string& pp);
    // The prefix of an id ("" when the id is too short).
    static std::string prefixOf(const std::string& id);

private:
    std::map<std::string, Account> m_accounts; // by prefix
};

// A nickname as the record can carry it: no "|", no control characters, trimmed, at most 20
// bytes without cutting a UTF-8 character; "Poker Player" when nothing is left.
std::string cleanNickname(const std::string& nickname);

} // namespace vantor::server
