#pragma once

#include "table/betting/ActionIndicator.h"
#include "table/cards/CardDisplay.h"
#include "table/chips/ChipView.h"
#include "table/hand/HandFlow.h"
#include "table/hand/PotDisplay.h"
#include "table/hand/TableReset.h"
#include "table/showdown/Showdown.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/PeekReport.h"
#include "table/tick/TableChangeLogout.h"
#include "table/tick/TablePresentation.h"
#include "table/tick/TalkDelivery.h"

namespace vantor {

// The step objects that the tick and the window call, one per part of the table; the drawing steps
// of view/ by the interfaces of TablePresentation.h.
struct TableSteps
{
    MajorTransfer& transfer;
    TalkDelivery& talk;
    MotionStep& motion;
    PeekReport& peeks;
    ChipView& chips;
    ActionIndicator& indicator;
    TableChangeLogout& changeLogout;
    BoardSteps& boards;
    PotDisplay& pot;
    CardDisplay& cards;
    HandFlow& hand;
    Showdown& showdown;
    SeatSteps& seats;
    TableReset& reset;
};

} // namespace vantor
