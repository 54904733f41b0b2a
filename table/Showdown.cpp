#include "table/Showdown.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void Showdown::showdownStart() {}

void Showdown::showdownTimerTick() {}

void Showdown::resetForNewHand() {}

void Showdown::ownHandFolded() {}

void Showdown::stopForLeave() {}

} // namespace vantor
