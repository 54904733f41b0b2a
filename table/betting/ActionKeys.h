#pragma once

#include <string>
#include <vector>

namespace vantor {

// The keyboard keys of the action buttons during the player's own turn: F folds, C checks or
// calls (whichever of the two the turn shows), R bets or raises, A goes all in; upper and lower
// case alike. Plain letters never clash with the menus, whose accelerators need Alt. The buttons'
// tool tips name the key, e.g. "Fold (F)".
namespace actionkeys {

// The action buttons (handctl::ActionButton) that a key acts on, in the order they are tried;
// empty for any other key.
std::vector<int> buttonsOf(int key);
// The tool tip of an action button; empty for a button without a key (Quit Table).
std::string toolTip(int button);

} // namespace actionkeys

} // namespace vantor
