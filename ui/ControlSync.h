#pragma once

#include "platform/Control.h"

class QWidget;

namespace vantor {

// Brings a control's widget (made by createControlWidget) in line with the control's state:
// place (twips scaled to pixels), visibility, enabled state, text, items, value, colours, font
// and picture. Only what differs is set, so a sync of an unchanged control costs little and does
// not disturb the player's cursor or scroll position. A disabled multi-line text box becomes
// read-only instead, so that its text can still be scrolled and read.
void syncControlWidget(const Control& control, QWidget* widget, double scale);

} // namespace vantor
