#pragma once

#include <string>

namespace vantor {

// The table's presentation as the table's logic knows it: the drawing steps of the seats, the
// seat cards' motion and the status boards that the tick and the hand flow run by name, and the
// sound effects that every part plays. view/ draws them; the table window hands view/'s objects
// in, so nothing under table/ depends on how the table is drawn (and tests can hand in recorders).

// The seats: faces every thirty seconds, names, stacks and plates at each new hand, the dealer and
// blind disks at a new hand and at the deal.
class SeatSteps
{
public:
    virtual ~SeatSteps() = default;
    virtual void AmPokerFaces() = 0;
    virtual void AmShowNamesImage() = 0;
    virtual void AmBlindDiskPlace() = 0;
};

// The cards at the seats, every working tick.
class MotionStep
{
public:
    virtual ~MotionStep() = default;
    virtual void AmTableVisualMov() = 0;
};

// The lobby board, the table monitor and the ante and blinds board, every working tick.
class BoardSteps
{
public:
    virtual ~BoardSteps() = default;
    virtual void AmPlasmaUpdate() = 0;
    virtual void AMPstatusUpdate() = 0;
    virtual void AmAnteBlindsData() = 0;
};

// A sound effect by its file name in the program's sounds folder ("fold.wma"); played only while
// the player's sounds are not muted.
class SoundEffects
{
public:
    virtual ~SoundEffects() = default;
    virtual void play(const std::string& name) = 0;
};

} // namespace vantor
