#pragma once

#include <deque>
#include <string>

namespace vantor::server {

// The hand commands (field::HandCommand, handCommand values) waiting for one player's
// acknowledgement, oldest first. The record shows the oldest; the player's Acknowledgement on
// channel::HandCommand removes it and the next one shows on the next pull, so a slow program sees
// every step of the hand once and in order while the table goes on by its own clock. How it
// collapses: a new hand (handCommand::NewHand) drops whatever of the previous hand is still
// waiting, because the new hand has already replaced the fields those steps would show; within
// one hand at most seven steps can wait. A player who never acknowledges therefore sees the
// new-hand command of the hand in play.
class HandCommandQueue
{
public:
    void add(int command);
    // The player's acknowledgement: the oldest command is done.
    void acknowledge();
    // The text of field::HandCommand: the oldest waiting command, or handCommand::None.
    std::string field() const;
    std::size_t size() const { return m_commands.size(); }
    void clear() { m_commands.clear(); }

private:
    std::deque<int> m_commands;
};

} // namespace vantor::server
