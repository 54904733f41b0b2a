#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace vantor::server {

// The open connections of a server, counted in total and per client address (a key from
// ClientAddress.h), and the decision on each new one:
// - an address that holds perAddress connections already gets no more (refused), unless it is
//   exempt (a trusted proxy speaks for many clients);
// - when the server holds `total` connections, the new one is still taken and the oldest
//   connection of the address that holds the most is given up in exchange (evicted), so one
//   client, or many addresses of one attacker, can never keep a newcomer out for long: a player
//   program whose idle kept-alive connection is closed simply opens a new one.
// Thread-safe; evicted and released connections leave the count at once.
class ConnectionTable
{
public:
    using Id = std::uint64_t;

    struct Admission
    {
        bool accepted = false;
        Id id = 0;
        std::optional<Id> evicted; // the connection to close to make room
    };

    ConnectionTable(std::size_t total, std::size_t perAddress);

    Admission admit(const std::string& address, bool exempt = false);
    // The connection has closed (an unknown or already evicted id is ignored).
    void release(Id id);

    std::size_t size() const;
    std::size_t countOf(const std::string& address) const;
    std::size_t total() const { return m_total; }
    std::size_t perAddress() const { return m_perAddress; }

private:
    struct Address
    {
        std::list<Id> connections; // oldest first
    };
    struct Entry
    {
        std::string address;
        std::list<Id>::iterator place;
    };

    void removeLocked(Id id);

    const std::size_t m_total;
    const std::size_t m_perAddress;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Address> m_addresses;
    std::unordered_map<Id, Entry> m_entries;
    std::set<std::pair<std::size_t, std::string>> m_bySize; // (count, address), largest last
    Id m_nextId = 1;
};

} // namespace vantor::server
