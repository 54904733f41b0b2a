/*
 * Keeps one player's unacknowledged hand commands in a bounded deque, oldest first, and shows the
 * oldest as the record field.
 */
#include "server/holdem/HandCommandQueue.h"

#include "protocol/FieldValues.h"

namespace vantor::server {
namespace {
constexpr std::size_t MostSteps = 7;
} // namespace

void HandCommandQueue::add(int command)
{
    if (command == handCommand::NewHand) m_commands.clear();
    // When seven are waiting, the eighth drops the oldest so the newest always fits.
    if (m_commands.size() >= MostSteps) m_commands.pop_front();
    m_commands.push_back(command);
}

void HandCommandQueue::acknowledge()
{
    // An acknowledgement with nothing waiting does nothing.
    if (!m_commands.empty()) m_commands.pop_front();
}

std::string HandCommandQueue::field() const
{
    return std::to_string(m_commands.empty() ? handCommand::None : m_commands.front());
}

} // namespace vantor::server
