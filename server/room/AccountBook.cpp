#include "server/room/AccountBook.h"

#include "protocol/ReplyText.h"

#include <algorithm>
#include <iterator>

#include <sodium.h>

namespace vantor::server {

namespace {

constexpr char IdAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

SecretHash hashParts(std::initializer_list<const std::string*> parts)
{
    SecretHash out{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, out.size());
    for (const std::string* part : parts) {
        // Each part is preceded by its length, so ("ab", "c") and ("a", "bc") hash differently.
        const std::uint64_t size = part->size();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part->data()), part->size());
    }
    crypto_generichash_final(&state, out.data(), out.size());
    return out;
}

bool sameHash(const SecretHash& a, const SecretHash& b)
{
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

SecretHash AccountBook::hashSecret(const std::string& prefix, const std::string& rest)
{
    return hashParts({&prefix, &rest});
}

SecretHash AccountBook::hashCredentials(const std::string& prefix, const std::string& rest,
                                        const std::string& pn, const std::string& pp)
{
    return hashParts({&prefix, &rest, &pn, &pp});
}

std::string AccountBook::prefixOf(const std::string& id)
{
    return id.size() > PrefixLength ? id.substr(0, PrefixLength) : std::string();
}

void AccountBook::load(const StoredState& state)
{
    m_accounts.clear();
    for (const auto& stored : state.accounts) {
        Account account;
        account.prefix = stored.prefix;
        account.secretHash = stored.secretHash;
        account.balance = stored.balance;
        account.points = stored.points;
        account.avatar = stored.avatar;
        m_accounts[stored.prefix] = std::move(account);
    }
    for (const auto& stored : state.registrations) {
        auto found = m_accounts.find(stored.prefix);
        if (found != m_accounts.end())
            found->second.registrations[stored.room] = {stored.nickname, stored.credentialHash};
    }
}

std::string AccountBook::issueId(SecureRandom& random, std::vector<StoreChange>& changes)
{
    std::string prefix;
    do {
        prefix = std::to_string(100000 + random.uniform(900000));
    } while (m_accounts.count(prefix));
    std::string rest;
    for (std::size_t i = 0; i < SecretLength; ++i)
        rest += IdAlphabet[random.uniform(sizeof IdAlphabet - 1)];
    Account account;
    account.prefix = prefix;
    account.secretHash = hashSecret(prefix, rest);
    changes.push_back(change::AddAccount{prefix, account.secretHash});
    m_accounts[prefix] = std::move(account);
    return prefix + rest;
}

AccountBook::Account* AccountBook::identify(const std::string& id)
{
    const std::string prefix = prefixOf(id);
    auto found = m_accounts.find(prefix);
    if (prefix.empty() || found == m_accounts.end()) return nullptr;
    return sameHash(found->second.secretHash, hashSecret(prefix, id.substr(PrefixLength))) ? &found->second
                                                                                           : nullptr;
}

AccountBook::Account* AccountBook::authenticate(const std::string& id, const std::string& room,
                                                const std::string& pn, const std::string& pp)
{
    Account* account = identify(id);
    if (!account) return nullptr;
    auto registration = account->registrations.find(room);
    if (registration == account->registrations.end()) return nullptr;
    const auto hash = hashCredentials(account->prefix, id.substr(PrefixLength), pn, pp);
    return sameHash(registration->second.credentialHash, hash) ? account : nullptr;
}

AccountBook::Account* AccountBook::byPrefix(const std::string& prefix)
{
    auto found = m_accounts.find(prefix);
    return found == m_accounts.end() ? nullptr : &found->second;
}

bool AccountBook::registerPlayer(const std::string& id, const std::string& room, const std::string& pn,
                                 const std::string& pp, const std::string& nickname,
                                 std::vector<StoreChange>& changes)
{
    Account* account = identify(id);
    if (!account || pn.empty() || pp.empty()) return false;
    const auto hash = hashCredentials(account->prefix, id.substr(PrefixLength), pn, pp);
    auto existing = account->registrations.find(room);
    if (existing != account->registrations.end() && !sameHash(existing->second.credentialHash, hash))
        return false;
    Registration registration{cleanNickname(nickname), hash};
    changes.push_back(change::SetRegistration{{account->prefix, room, registration.nickname, hash}});
    account->registrations[room] = std::move(registration);
    return true;
}

std::string cleanNickname(const std::string& nickname)
{
    std::string kept;
    std::copy_if(nickname.begin(), nickname.end(), std::back_inserter(kept), reply::isPlainFieldChar);
    const auto first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "Poker Player";
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    if (kept.size() > 20) {
        std::size_t cut = 20;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
            --cut;
        kept.resize(cut);
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
    }
    return kept;
}

} // namespace vantor::server
