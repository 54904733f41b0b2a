/*
 * Holds one player's pending hand commands in a deque: add trims and appends, field shows the
 * front, and acknowledge removes it.
 */
#include "server/HandCommandQueue.h"

namespace vantor::server {
namespace {
constexpr int NewHand = 1;
constexpr std::size_t MostSteps = 7;
} // namespace

void HandCommandQueue::add(int command)
{
    if (command == NewHand) m_commands.clear();
    // For example, eight steps without acknowledgement leave only the last seven.
    if (m_commands.size() >= MostSteps) m_commands.pop_front();
    m_commands.push_back(command);
}

void HandCommandQueue::acknowledge()
{
    if (!m_commands.empty()) m_commands.pop_front();
}

std::string HandCommandQueue::field() const
{
    return m_commands.empty() ? "0" : std::to_string(m_commands.front());
}

} // namespace vantor::server
