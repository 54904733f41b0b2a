/*
 * Counts open connections per address key through three indexes kept in step under one mutex.
 * These are per-address id lists (oldest first), an id map holding each id's list position, and a
 * (count, address) set with the busiest address last.
 */
#include "server/http/ConnectionTable.h"

#include <algorithm>

namespace vantor::server {

ConnectionTable::ConnectionTable(std::size_t total, std::size_t perAddress)
    : m_total(std::max<std::size_t>(1, total)), m_perAddress(std::max<std::size_t>(1, perAddress))
{}

ConnectionTable::Admission ConnectionTable::admit(const std::string& address, bool exempt)
{
    std::lock_guard lock(m_mutex);
    Admission admission;
    auto found = m_addresses.find(address);
    const std::size_t held = found == m_addresses.end() ? 0 : found->second.connections.size();
    if (!exempt && held >= m_perAddress) return admission;
    // When full, the busiest address gives up its oldest connection; among equal counts the set's
    // order picks the greatest address text.
    if (m_entries.size() >= m_total && !m_bySize.empty()) {
        const std::string& fullest = m_bySize.rbegin()->second;
        const Id oldest = m_addresses.at(fullest).connections.front();
        admission.evicted = oldest;
        removeLocked(oldest);
    }
    const Id id = m_nextId++;
    Address& entry = m_addresses[address];
    // The old (count, address) pair must leave the set before the count changes, or a stale pair
    // would stay behind.
    if (!entry.connections.empty()) m_bySize.erase({entry.connections.size(), address});
    entry.connections.push_back(id);
    m_bySize.insert({entry.connections.size(), address});
    // A list iterator stays valid while other ids come and go, so removal needs no search.
    m_entries[id] = {address, std::prev(entry.connections.end())};
    admission.accepted = true;
    admission.id = id;
    return admission;
}

void ConnectionTable::removeLocked(Id id)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end()) return;
    const std::string address = found->second.address;
    Address& entry = m_addresses.at(address);
    m_bySize.erase({entry.connections.size(), address});
    entry.connections.erase(found->second.place);
    m_entries.erase(found);
    // An address without connections is erased, so the maps hold only live addresses.
    if (entry.connections.empty())
        m_addresses.erase(address);
    else
        m_bySize.insert({entry.connections.size(), address});
}

void ConnectionTable::release(Id id)
{
    std::lock_guard lock(m_mutex);
    removeLocked(id);
}

std::size_t ConnectionTable::size() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

std::size_t ConnectionTable::countOf(const std::string& address) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_addresses.find(address);
    return found == m_addresses.end() ? 0 : found->second.connections.size();
}

} // namespace vantor::server
