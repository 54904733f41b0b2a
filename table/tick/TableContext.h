#pragma once

#include "platform/WindowModel.h"
#include "table/link/LobbyLink.h"
#include "table/link/RoomLink.h"
#include "table/link/TableRecord.h"
#include "table/tick/TablePresentation.h"
#include "table/tick/TableState.h"
#include "table/tick/TableTimers.h"

namespace vantor {

struct TransferValues;
struct TableSteps;
class TableTick;

// What every step of the table window works on: the record, the window's controls, the room
// link, the window's flags, the values copied at each pull, the lobby, the sounds and the timers.
// All of it is owned by the table window and lives as long as it.
struct TableContext
{
    TableRecord& record;
    WindowModel& form;
    RoomLink& link;
    TableState& state;
    TransferValues& values;
    LobbyLink& lobby;
    SoundEffects& sounds;
    TableTimers& timers;
    // The other steps and the tick, for steps that run them (set once the window is built).
    TableSteps* steps = nullptr;
    TableTick* tick = nullptr;
};

} // namespace vantor
