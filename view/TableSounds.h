#pragma once

#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "table/tick/TablePresentation.h"

#include <string>

namespace vantor {

// The table window's sound effects: a sound is a file in the "sounds" folder of the program
// folder, handed to the sound player unless the player has muted the sounds.
class TableSounds final : public SoundEffects
{
public:
    TableSounds(SoundPlayer& player, ProgramFolder folder, const int& soundsMuted)
        : m_player(player), m_folder(std::move(folder)), m_muted(soundsMuted)
    {}
    // name is the file name inside the sounds folder, e.g. "install_complete.wma".
    void play(const std::string& name) override;

private:
    SoundPlayer& m_player;
    ProgramFolder m_folder;
    const int& m_muted;
};

} // namespace vantor
