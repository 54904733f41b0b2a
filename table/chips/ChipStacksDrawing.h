#pragma once

#include "platform/WindowModel.h"
#include "table/link/TableRecord.h"

#include <string>
#include <string_view>

namespace vantor {

// What a chip refresh asks of the rest of the table window.
class ChipRefreshHost
{
public:
    virtual ~ChipRefreshHost() = default;
    // Pushes the field of `channel`, already written into the record.
    virtual void push(int channel) = 0;
    // The parts of a table clear owned by other displays: the muck pile, the table motion hold
    // flag, the leave button and the sit-out badge (unless sit-out mode is on).
    virtual void clearTableExtras() {}
};

// Amounts drawn as chip stacks: each decimal digit of an amount is one chip picture
// ("chip/<digit>"). The table window has 70 chip images "ChipStack(0)"-"ChipStack(69)" in ten
// groups of seven; digit j (1-7) of an amount goes to image base + j - 1. The nine seat groups
// are placed by display position (bases 7, 0, 56, 28, 35, 42, 49, 21, 14 for positions 0-8),
// the pot group at base 63. Chip view mode 0 shows each seat's last bet (field 39 + seat), mode 1
// its stack (field 30 + seat); the pot is field 14. Field 188 requests a redraw: "0" or empty
// nothing, "2" clear the table first, any other text a redraw.
class ChipStacksDrawing
{
public:
    static constexpr int ChipImages = 70;
    static constexpr int GroupSize = 7;
    static constexpr int PotBase = 63;
    static constexpr int BetView = 0;
    static constexpr int StackView = 1;

    static std::string chipImage(int index) { return WindowModel::indexed("ChipStack", index); }
    static std::string chipPicture(int digit) { return "chip/" + std::to_string(digit); }
    // The first image of the group at a display position 0-8.
    static int groupBase(int displayPosition);
    // Adds the chip images that the window does not have yet (hidden).
    static void addControls(WindowModel& window);

    // Draws an amount in the group at `base`: an amount starting with "A" draws as "0"; only
    // the first seven characters are drawn; a leading "0" is hidden again; images beyond the
    // amount's length keep their state.
    static void ChipShow(WindowModel& window, std::string_view amount, int base);
    // Hides chip images 0 to count - 1.
    static void hideChips(WindowModel& window, int count = ChipImages);
    // Draws the nine seat groups by the chip view mode and the pot group.
    static void drawSeatsAndPot(const TableRecord& record, WindowModel& window, int chipViewMode);
    // Acts on a pending chip refresh request of field 188: clears the table for "2",
    // acknowledges with "0" on channel 4, hides every chip image and redraws them all. Returns
    // whether a request was pending.
    static bool AmChipViewUpdate(TableRecord& record, WindowModel& window, int chipViewMode,
                                 ChipRefreshHost& host);
};

} // namespace vantor
