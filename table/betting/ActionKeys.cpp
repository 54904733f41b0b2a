/*
 * Maps keyboard keys to action buttons and action buttons to tool tips, both read from the one
 * Keys table.
 */
#include "table/betting/ActionKeys.h"

#include "table/betting/BettingControls.h"

namespace vantor::actionkeys {

namespace {

struct KeyedButton
{
    int button;
    char key;
    const char* caption;
};

// C is listed for Check and then for Call, so buttonsOf('C') returns both, in that order.
constexpr KeyedButton Keys[] = {
    {handctl::Fold, 'F', "Fold"}, {handctl::Check, 'C', "Check"},  {handctl::BetRaise, 'R', "Bet/Raise"},
    {handctl::Call, 'C', "Call"}, {handctl::AllIn, 'A', "All In"},
};

} // namespace

std::vector<int> buttonsOf(int key)
{
    // Lower case is folded to upper case, so 'f' becomes 'F'.
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    std::vector<int> buttons;
    for (const KeyedButton& keyed : Keys)
        if (keyed.key == key) buttons.push_back(keyed.button);
    return buttons;
}

std::string toolTip(int button)
{
    for (const KeyedButton& keyed : Keys)
        if (keyed.button == button) return std::string(keyed.caption) + " (" + keyed.key + ")";
    return {};
}

} // namespace vantor::actionkeys
