#pragma once

#include "support/FixedClock.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/hand/HandFlow.h"
#include "table/tick/MajorTransfer.h"

#include <string>

namespace vantor::test {

// A table window with this player in seat 3 and the sounds of the turn in its program folder,
// whose time bank reads a clock fixed at 9:30; turn() sets a turn up (500 chips, minimum bet 10,
// no limit) and seconds() runs the bet clock.
struct BetClockRig : WindowRig
{
    BetClockRig()
    {
        for (const char* name : {"fold.wma", "check.wma", "half_bet.wma", "bet_timer_2.wma"})
            folder.write(std::string("sounds/") + name, "wma");
        record().set(field::OwnSeat, "3");
        form()[controls::at(controls::FirstCards, 4)].visible = true;
        form()[handctl::at(handctl::StackLabels, 4)].text = "500";
        clock.at(9, 30);
        hand().timeBank().setClock(clock);
    }
    HandFlow& hand() { return window.steps().hand; }
    Control& c(const std::string& name) { return form()[name]; }
    void turn(const char* toCall)
    {
        TransferValues& v = window.values();
        v.MyChips = "500";
        v.MinBet = "10";
        v.MaxBet = "0";
        v.ToCall = toCall;
        hand().betting().BetTheBlind();
        push.clear();
        player.played.clear();
    }
    void seconds(int count)
    {
        for (int i = 0; i < count; ++i)
            window.timers().BetClockTimer.tick();
    }
    std::string lastSound() const
    {
        return player.played.empty() ? "" : player.played.back().filename().string();
    }

    FixedClock clock;
};

} // namespace vantor::test
