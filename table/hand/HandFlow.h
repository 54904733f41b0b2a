#pragma once

#include "table/betting/BetClock.h"
#include "table/betting/Betting.h"
#include "table/betting/BettingPeek.h"
#include "table/betting/SitOut.h"
#include "table/betting/TimeBank.h"
#include "table/betting/TurnWatch.h"
#include "table/hand/DealAnimation.h"
#include "table/tick/TableContext.h"

#include <string>

namespace vantor {

// The hand flow: the steps of the hand commands and the turn flag that the tick's hand dispatch
// runs, the deal animation and bet clock timers, and the player's betting controls.
//
// The turn flag (field 170 exactly "2") is acknowledged with "0" on channel 14 and sets the turn
// up; nothing else does (the seat to act of field 189 may name this seat late, after its turn).
// A program started anew during its turn gets the flag again from the room when it takes the seat
// again. While the turn runs, the turn watch asks the room every pull interval whether it still
// waits for this seat; when it does not, the turn ends. Each hand command step acknowledges field 2
// with "0" on channel 1: new hand (1) resets the table for the next hand, deal (15) starts the
// deal animation (`DealTheBlind`), flop (90), turn (91) and river (92) show the board cards and
// street markers, clear (99) clears the table. A repeated command only redraws, so a lost
// acknowledgement is harmless.
//
// Sponsor rotation at each deal while field 171 is "2": the feed address is the sponsor address of
// `SponsorSlot` (1-5, fields 50-54); the slot advances, after 5 back to 1, only while no live video
// plays.
class HandFlow
{
public:
    explicit HandFlow(TableContext& context);
    virtual ~HandFlow() = default;

    // The turn flag, on every working tick: when field 170 is "2", acknowledge it and set up this
    // player's turn.
    virtual void turnFlag();
    // Hand command 1: reset the table for the next hand.
    virtual void newHand();
    // Hand command 15: deal.
    virtual void deal();
    // Hand command 90: show the flop.
    virtual void flopShown();
    // Hand command 91: show the turn.
    virtual void turnShown();
    // Hand command 92: show the river.
    virtual void riverShown();
    // Hand command 99: clear the table.
    virtual void clearTable();
    // One second of the deal animation.
    virtual void dealAnimationTick();
    // One second of the bet clock.
    virtual void betClockTick();

    void DealTheBlind();

    // The window's clicks and entry changes of the betting controls; true when handled.
    bool click(const std::string& control);
    bool changed(const std::string& control);
    // Mouse presses and releases: the own card images (peeking) and the face-up card pictures.
    bool mousePress(const std::string& control);
    bool mouseRelease(const std::string& control);
    // A key pressed in the window: an action key (actionkeys) acts exactly as a click on its
    // button, and only while that button is shown and enabled; true when it acted.
    bool actionKey(int key);

    BetClock& clock() { return m_clock; }
    TimeBank& timeBank() { return m_timeBank; }
    DealAnimation& dealAnimation() { return m_deal; }
    Betting& betting() { return m_betting; }
    SitOut& sitOut() { return m_sitOut; }
    BettingPeek& peek() { return m_peek; }

    // Sponsor rotation: the next slot and the feed address and caption it set.
    int SponsorSlot = 0;
    std::string FeedAddress;
    std::string FeedCaption;

protected:
    TableContext& m_context;

private:
    void acknowledge();
    // The turn watch's question to the room; false when the turn ended.
    bool watchTurn();
    void showBoard(int cards, int markers);
    void hideBadgeUnlessSittingOut();

    DealAnimation m_deal;
    BetClock m_clock;
    TimeBank m_timeBank;
    Betting m_betting;
    SitOut m_sitOut;
    BettingPeek m_peek;
    TurnWatch m_watch;
};

} // namespace vantor
