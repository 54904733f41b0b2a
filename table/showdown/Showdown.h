#pragma once

#include "platform/WindowModel.h"
#include "table/cards/Cards.h"
#include "table/history/HandHistoryWindow.h"
#include "table/showdown/ShowdownSequence.h"
#include "table/tick/TableContext.h"

namespace vantor {

// The showdown of the table window: its start when the hand command is 5 and its one-second
// timer (the window's showdown timer), run by the showdown sequence on the window's record and
// controls; each showdown's cards are recorded in the hand history window (`Form10`), which the
// table window owns. The sequence reads the board stage and the game kind from the window's
// state. Pushes go out through the room link. The leave control of a showdown is the countdown
// panel: shown with the winners, disabled and hidden from the eighth second. A step object of the
// table window: the tick and the window call these methods by name.
class Showdown
{
public:
    // The menu item that opens the hand history window.
    static constexpr const char* HistoryMenuItem = "MenuHandHistory";

    Showdown(TableContext& context, HandHistoryWindow& history, CardLookup& cards);
    virtual ~Showdown() = default;
    Showdown(const Showdown&) = delete;
    Showdown& operator=(const Showdown&) = delete;

    // Adds the showdown's displays and the "&Hand History" menu item that the window does not
    // have yet.
    static void addControls(WindowModel& form);

    // Hand command 5: start the showdown.
    virtual void showdownStart();
    // One second of the showdown sequence.
    virtual void showdownTimerTick();
    // A new hand begins (hand command 1): the showdown's displays are hidden and reset, the next
    // showdown may resolve its cards again and the board stage goes back to 1.
    virtual void resetForNewHand();
    // This player folded: the hand history marks the own hand as folded.
    virtual void ownHandFolded();
    // The player leaves the table: the showdown stops at once.
    virtual void stopForLeave();

    ShowdownSequence& sequence() { return m_sequence; }

protected:
    TableContext& m_context;

private:
    // What the sequence asks of the window: pushes, the showdown timer and the leave control.
    class Host : public ShowdownHost
    {
    public:
        explicit Host(TableContext& context) : m_context(context) {}
        void push(int channel) override;
        void setShowdownTimer(bool enabled) override;
        void resetActionDisplays() override;
        void showLeaveButtons() override;
        void disableLeave() override;
        void hideFoldLabels() override;
        void suspendActionIndicator() override;

    private:
        TableContext& m_context;
    };

    Host m_host;
    HandHistoryWindow& m_history;
    ShowdownSequence m_sequence;
};

} // namespace vantor
