#pragma once

#include <deque>
#include <string>

namespace vantor::server {

// The hand commands (field 2) waiting for one player's acknowledgement, oldest first. The record
// shows the oldest; the player's "0" on channel 1 removes it and the next one shows on the next
// pull, so a slow program sees every step of the hand once and in order while the table goes on
// by its own clock. How it collapses: a new hand (command 1) drops whatever of the previous hand
// is still waiting, because the new hand has already replaced the fields those steps would show;
// within one hand at most seven steps can wait. A player who never acknowledges therefore sees
// the new-hand command of the hand in play.
class HandCommandQueue
{
public:
    void add(int command);
    // The acknowledgement "0": the oldest command is done.
    void acknowledge();
    // The text of field 2: the oldest waiting command, or "0".
    std::string field() const;
    std::size_t size() const { return m_commands.size(); }
    void clear() { m_commands.clear(); }

private:
    std::deque<int> m_commands;
};

} // namespace vantor::server
