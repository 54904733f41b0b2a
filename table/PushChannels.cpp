/*
 * Maps each push channel number to the table record field it sends.
 */
#include "table/PushChannels.h"

namespace vantor::channel {

int fieldOf(int channel)
{
    // Slot 0 only pads the table.
    static constexpr int fields[] = {-1, 2, 76, 64, 188, 3, 7, 186, 63, 77, -1, 159, 161, 162, 170};
    return channel >= 1 && channel <= 14 ? fields[channel] : -1;
}

} // namespace vantor::channel
