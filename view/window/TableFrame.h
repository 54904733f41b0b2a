#pragma once

#include "platform/WindowModel.h"

namespace vantor {

// Creates the controls of the table window (`Form1`) in a fresh model: the frame's own (card
// images, seat plates, panels, the table monitor, the browser, the narrow/wide arrows) and those
// of every part of the table, in the order that stacks them: the hand flow's and betting's first
// (the table picture lies under everything), the seats, the seat cards' motion, the board, the
// boards, the chips and the showdown last.
void addTableFrameControls(WindowModel& form);

} // namespace vantor
