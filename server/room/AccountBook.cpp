/*
 * Keeps accounts and pending ids in maps keyed by prefix, and proves ids with libsodium generic
 * hashes compared by sodium_memcmp. A new id goes through drawId outside any lock, then reserve,
 * which holds one candidate prefix as pending; registerPlayer turns a pending prefix into an
 * account on its first registration. Pending ids expire through a deque that dropExpired drains
 * from the front. Callers build a Proof beforehand, so identify and authenticate only look up and
 * compare.
 */
#include "server/room/AccountBook.h"

#include "protocol/ReplyText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <sodium.h>

namespace vantor::server {

namespace {

// An unkeyed hash of the parts in order, sized to SecretHash, so a stored hash can be checked by
// hashing the same parts again.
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
    // sodium_memcmp takes the same time wherever the hashes differ, and returns 0 only when every
    // byte matches.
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
    // An id must be longer than the prefix to name an account: "ABC234" alone gives "", and
    // "ABC234X" gives "ABC234".
    return id.size() > PrefixLength ? id.substr(0, PrefixLength) : std::string();
}

AccountBook::AccountBook(std::chrono::seconds pendingLifetime, std::size_t pendingLimit)
    : m_pendingLifetime(pendingLifetime), m_pendingLimit(pendingLimit)
{}

bool AccountBook::isPrefix(std::string_view text)
{
    if (text.size() != PrefixLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

void AccountBook::load(const StoredState& state)
{
    // Loading replaces everything, pending ids included, and every session field starts empty.
    m_accounts.clear();
    m_pending.clear();
    m_pendingOrder.clear();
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

AccountBook::IdDraw AccountBook::drawId(SecureRandom& random)
{
    const auto pick = [&random] {
        return IdAlphabet[random.uniform(static_cast<std::uint32_t>(IdAlphabet.size()))];
    };
    IdDraw draw;
    // One random rest is shared by all candidates. Each candidate gets its own prefix, and its
    // hash is computed here, so reserve() needs no hashing.
    for (std::size_t i = 0; i < SecretLength; ++i)
        draw.rest += pick();
    for (std::size_t k = 0; k < DrawCandidates; ++k) {
        for (std::size_t i = 0; i < PrefixLength; ++i)
            draw.prefixes[k] += pick();
        draw.hashes[k] = hashSecret(draw.prefixes[k], draw.rest);
    }
    return draw;
}

void AccountBook::dropExpired(TimePoint now)
{
    // Entries are appended at now plus a fixed lifetime, so with a steady clock they sit in expiry
    // order, and the loop stops at the first live one.
    while (!m_pendingOrder.empty() && m_pendingOrder.front().first <= now) {
        auto found = m_pending.find(m_pendingOrder.front().second);
        // An entry whose prefix is no longer pending, because it has registered since, is just
        // popped. The expiry check keeps an entry from removing a later reservation of the same
        // prefix.
        if (found != m_pending.end() && found->second.expires <= now) m_pending.erase(found);
        m_pendingOrder.pop_front();
    }
}

std::optional<std::string> AccountBook::reserve(const IdDraw& draw, TimePoint now)
{
    dropExpired(now);
    // Expired ids are dropped first so that they do not count. With the default limit, 10,000
    // waiting ids block any reservation until one expires or registers.
    if (m_pending.size() >= m_pendingLimit) return std::nullopt;
    for (std::size_t k = 0; k < DrawCandidates; ++k) {
        const std::string& prefix = draw.prefixes[k];
        // Malformed candidates and prefixes held by an account or a pending id are skipped; the
        // first free one wins.
        if (prefix.size() != PrefixLength || m_accounts.count(prefix) || m_pending.count(prefix)) continue;
        const TimePoint expires = now + m_pendingLifetime;
        m_pending[prefix] = PendingId{draw.hashes[k], expires};
        m_pendingOrder.emplace_back(expires, prefix);
        // The full id is the 6-character prefix followed by the 16-character rest.
        return prefix + draw.rest;
    }
    return std::nullopt;
}

AccountBook::Proof AccountBook::proofOf(const std::string& id, const std::string& pn, const std::string& pp)
{
    Proof proof;
    proof.prefix = prefixOf(id);
    // An id that is too short leaves the hashes zeroed; identify and authenticate reject it by its
    // empty prefix before any comparison.
    if (proof.prefix.empty()) return proof;
    const std::string rest = id.substr(PrefixLength);
    proof.secretHash = hashSecret(proof.prefix, rest);
    proof.credentialHash = hashCredentials(proof.prefix, rest, pn, pp);
    return proof;
}

AccountBook::Account* AccountBook::identify(const Proof& proof)
{
    if (proof.prefix.empty()) return nullptr;
    auto found = m_accounts.find(proof.prefix);
    if (found == m_accounts.end()) return nullptr;
    return sameHash(found->second.secretHash, proof.secretHash) ? &found->second : nullptr;
}

AccountBook::Account* AccountBook::authenticate(const Proof& proof, const std::string& room)
{
    Account* account = identify(proof);
    if (!account) return nullptr;
    auto registration = account->registrations.find(room);
    if (registration == account->registrations.end()) return nullptr;
    // The id must match the account first. Then the room's registration must exist and its
    // credential hash must match, so right credentials with a wrong id fail.
    return sameHash(registration->second.credentialHash, proof.credentialHash) ? account : nullptr;
}

AccountBook::Account* AccountBook::identify(const std::string& id)
{
    return identify(proofOf(id, {}, {}));
}

AccountBook::Account* AccountBook::authenticate(const std::string& id, const std::string& room,
                                                const std::string& pn, const std::string& pp)
{
    return authenticate(proofOf(id, pn, pp), room);
}

AccountBook::Account* AccountBook::byPrefix(const std::string& prefix)
{
    auto found = m_accounts.find(prefix);
    return found == m_accounts.end() ? nullptr : &found->second;
}

bool AccountBook::registerPlayer(const std::string& id, const std::string& room, const std::string& pn,
                                 const std::string& pp, const std::string& nickname, TimePoint now,
                                 std::vector<StoreChange>& changes)
{
    if (pn.empty() || pp.empty()) return false;
    const std::string prefix = prefixOf(id);
    if (prefix.empty()) return false;
    const std::string rest = id.substr(PrefixLength);
    Account* account = identify(id);
    if (!account) {
        // The first registration of a pending id opens its account.
        dropExpired(now);
        auto pending = m_pending.find(prefix);
        // The id's rest must also hash to the reserved hash, so a pending prefix alone does not
        // open the account.
        if (pending == m_pending.end() || !sameHash(pending->second.secretHash, hashSecret(prefix, rest)))
            return false;
        Account opened;
        opened.prefix = prefix;
        opened.secretHash = pending->second.secretHash;
        // Only the map entry is erased; its deque entry stays until dropExpired passes it.
        m_pending.erase(pending);
        // AddAccount is queued before SetRegistration, so changes applied in order create the
        // account before its registration.
        changes.push_back(change::AddAccount{prefix, opened.secretHash});
        account = &(m_accounts[prefix] = std::move(opened));
    }
    const auto hash = hashCredentials(account->prefix, rest, pn, pp);
    auto existing = account->registrations.find(room);
    // A room with no registration yet accepts any credentials, and an existing registration
    // accepts only the same ones. A newly opened account has no registrations, so this cannot fail
    // after the account was made.
    if (existing != account->registrations.end() && !sameHash(existing->second.credentialHash, hash))
        return false;
    Registration registration{cleanNickname(nickname), hash};
    changes.push_back(change::SetRegistration{{account->prefix, room, registration.nickname, hash}});
    account->registrations[room] = std::move(registration);
    return true;
}

bool AccountBook::hasLiveSession(const std::string& prefix, const std::string& address, TimePoint now,
                                 std::chrono::seconds limit) const
{
    auto found = m_accounts.find(prefix);
    if (found == m_accounts.end() || address.empty()) return false;
    const Account& account = found->second;
    // The address must match exactly and the last request be no older than the limit: with a 60 s
    // limit, 60 s ago counts and 61 s does not.
    return account.sessionSeen && account.sessionAddress == address && now - *account.sessionSeen <= limit;
}

std::string cleanNickname(const std::string& nickname)
{
    std::string kept;
    std::copy_if(nickname.begin(), nickname.end(), std::back_inserter(kept), reply::isPlainFieldChar);
    const auto first = kept.find_first_not_of(' ');
    // A name made only of blanks, or left empty by the filter, gets the default name.
    if (first == std::string::npos) return "Poker Player";
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    if (kept.size() > 20) {
        std::size_t cut = 20;
        // The cut moves back over UTF-8 continuation bytes (10xxxxxx), so a character spanning
        // byte 20 is dropped whole: 19 ASCII bytes and then a two-byte character give 19 bytes.
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
            --cut;
        kept.resize(cut);
        // The cut can leave a trailing blank, so trimming is repeated.
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
    }
    return kept;
}

} // namespace vantor::server
