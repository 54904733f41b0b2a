/*
 * Plays a file from the sounds folder, reading the live mute flag on each call.
 */
#include "view/TableSounds.h"

namespace vantor {

void TableSounds::play(const std::string& name)
{
    if (m_muted != 0) return;
    const auto file = m_folder.resolve("sounds\\" + name);
    if (!file.empty()) m_player.play(file);
}

} // namespace vantor
