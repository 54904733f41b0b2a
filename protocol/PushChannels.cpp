/*
 * Maps each push channel number to the table record field it carries, using a table indexed
 * directly by channel number.
 */
#include "protocol/PushChannels.h"

#include "protocol/RecordFields.h"

namespace vantor::channel {

int fieldOf(int channel)
{
    // Index 0 is unused. Index 10 is -1 because the peek counter channel sends no record field.
    static constexpr int fields[] = {-1,
                                     field::HandCommand,
                                     field::FirstHandMark,
                                     field::TablePosition,
                                     field::ChipRefresh,
                                     field::TimeBank,
                                     field::Action,
                                     field::SeatedAck,
                                     field::TurnSecondsLeft,
                                     field::SitOut,
                                     -1,
                                     field::Logout,
                                     field::TalkState,
                                     field::TalkLine,
                                     field::TurnFlag};
    // The range check comes before indexing, so 0, 15 or negative numbers give -1 instead of
    // reading outside the table.
    return channel >= First && channel <= Last ? fields[channel] : -1;
}

} // namespace vantor::channel
