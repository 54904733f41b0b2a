#pragma once

#include "table/ActionIndicator.h"
#include "table/CardDisplay.h"
#include "table/ChipView.h"
#include "table/HandFlow.h"
#include "table/MajorTransfer.h"
#include "table/PeekReport.h"
#include "table/PotDisplay.h"
#include "table/SeatDisplay.h"
#include "table/Showdown.h"
#include "table/StatusBoards.h"
#include "table/TableChangeLogout.h"
#include "table/TableMotion.h"
#include "table/TableReset.h"
#include "table/TalkDelivery.h"

namespace vantor {

// The step objects that the tick and the window call, one per part of the table.
struct TableSteps
{
    MajorTransfer& transfer;
    TalkDelivery& talk;
    TableMotion& motion;
    PeekReport& peeks;
    ChipView& chips;
    ActionIndicator& indicator;
    TableChangeLogout& changeLogout;
    StatusBoards& boards;
    PotDisplay& pot;
    CardDisplay& cards;
    HandFlow& hand;
    Showdown& showdown;
    SeatDisplay& seats;
    TableReset& reset;
};

} // namespace vantor
