#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor::server {

// A 32-byte BLAKE2b hash (libsodium crypto_generichash).
using SecretHash = std::array<unsigned char, 32>;

// What the store keeps. Ids and credentials are never stored: an account is found by the first
// six characters of its id, and a hash of the rest (and of the credentials) proves the rest.
struct StoredAccount
{
    std::string prefix;
    SecretHash secretHash{};
    std::int64_t balance = 0;
    std::int64_t points = 0;
    bool avatar = false;
};

struct StoredRegistration
{
    std::string prefix;
    std::string room;
    std::string nickname;
    SecretHash credentialHash{};
};

struct StoredTable
{
    std::string room;
    int position = 0;
    std::string description;
};

// Chips a player has at a cash table, as settled at the end of the last hand (or at the buy-in).
struct StoredStack
{
    std::string prefix;
    std::string room;
    int position = 0;
    std::int64_t chips = 0;
};

struct StoredBot
{
    std::string room;
    int position = 0;
    std::string name;
};

struct StoredState
{
    std::vector<StoredAccount> accounts;
    std::vector<StoredRegistration> registrations;
    std::vector<std::string> rooms;
    std::vector<StoredTable> tables;
    std::vector<StoredStack> stacks;
    std::vector<StoredBot> bots;
    // Every chip ever credited minus every chip debited by the room host.
    std::int64_t chipsIssued = 0;
};

} // namespace vantor::server
