#pragma once

#include "platform/WindowModel.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/tick/TableContext.h"

namespace vantor {

// The chip stack pictures of the seats and the pot. After each pull a chip refresh request in
// field 188 ("1" redraw, "2" clear the table's cards and markers first) is acknowledged with "0"
// on channel 4 and every group is redrawn by the chip view mode of the window's state (0 last
// bets, 1 stacks). The table clear also holds the table motion, hides the muck pile, disables the
// leave control and hides the sit-out badge unless sit-out mode is on. A step object of the table
// window: the tick calls it by name.
class ChipView
{
public:
    explicit ChipView(TableContext& context) : m_context(context), m_host(context) {}
    virtual ~ChipView() = default;

    // Adds the 70 chip images, each group of seven in a row in front of its display position
    // (the pot's below the muck pile, above the board).
    static void addControls(WindowModel& form);

    // Chip stacks.
    virtual void AmChipViewUpdate();

protected:
    TableContext& m_context;

private:
    class Host : public ChipRefreshHost
    {
    public:
        explicit Host(TableContext& context) : m_context(context) {}
        void push(int channel) override;
        void clearTableExtras() override;

    private:
        TableContext& m_context;
    };

    Host m_host;
};

} // namespace vantor
