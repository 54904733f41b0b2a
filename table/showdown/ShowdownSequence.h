#pragma once

#include "platform/WindowModel.h"
#include "table/cards/Cards.h"
#include "table/history/HandHistoryWindow.h"
#include "table/link/TableRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// What the showdown asks of the rest of the table window: pushes, its timer, and the displays
// of the hand flow, betting, action indicator and table motion that it resets.
class ShowdownHost
{
public:
    virtual ~ShowdownHost() = default;
    // Pushes the field of `channel`, already written into the record.
    virtual void push(int channel) = 0;
    virtual void setShowdownTimer(bool enabled) = 0;
    // Hides each seat's action shape, puts the action indicator picture back to its first image
    // and forgets the remembered active seat.
    virtual void resetActionDisplays() {}
    // Holds the action indicator until the next new hand.
    virtual void suspendActionIndicator() {}
    virtual void showLeaveButtons() {}
    // Disables the leave button and hides the leave picture.
    virtual void disableLeave() {}
    virtual void hideFoldLabels() {}
};

// One winner entry of field 20 as the showdown shows it.
struct WinnerRow
{
    std::string seat;   // the seat digit, character 6 of the entry
    std::string amount; // from character 8, less the separator and "Chips", padded to 10
    std::string name;   // the seat's name (field 21 + seat) padded or cut to 14
};

struct WinnersList
{
    std::vector<WinnerRow> winners;
    std::string boxText; // the winners text: one line per entry, CR LF at each ","
};

// Reads field 20: "Winners List" and two characters, then ","-separated entries whose last
// characters are "Chips" (without the name the text from character 14 on is read). A line of
// the winners text is the amount, one space, the name, four spaces and the seat digit. An entry
// counts once, however many characters follow "Chips" before the next ",".
WinnersList parseWinners(const TableRecord& record);

// The showdown: the start, run once by the table tick when the hand command is 5, and the
// one-second showdown timer that runs a 13-second sequence of status words ("PAYOUT",
// "UNSEAT", "SEAT", "SECURE", "READY") with four progress lights and ends with the winners
// panel. The cards are resolved (winner cards drawn, the hand recorded in the history) once per
// hand and again whenever field 203 differs from `ShowdownKey`, the value last resolved, so a
// repeated hand command 5 does not record the hand twice. `PayoutShowing` (set at tick 1) tells the pot
// display to leave the status word alone; `SeatCardsHeld` (set at resolving and at tick 8)
// keeps the seat card pass from showing seat cards. Both clear at the next new hand.
class ShowdownSequence
{
public:
    static constexpr int PanelRows = 9;
    static constexpr int PanelCards = 45;
    static constexpr int LastTick = 13;
    static constexpr int BottomPictureHeight = 375;

    ShowdownSequence(TableRecord& record, WindowModel& table, HandHistoryWindow& history, CardLookup& cards,
                     ShowdownHost& host);

    // Adds the showdown displays that the window does not have yet.
    static void addControls(WindowModel& window);
    // The evaluation panel's height for a number of winners (1-9; more use the height of 9).
    static int panelHeight(int winners);

    void start();
    void tick(int boardStage, std::string_view gameKind);
    // The new-hand reset: allows the next showdown's resolution; timer off, showdown displays hidden, result
    // lines back to "Resolving Cards", hand mark and flags cleared.
    void resetForNewHand();
    // Leaving the table: timer off and `ShowdownTick` 0.
    void stopForLeave();

    std::vector<std::string> EvaluationList;
    std::vector<std::string> WinnerSeats;
    int WinnerCount = 0;
    int ShowdownTick = 0;
    std::string ShowdownKey;
    bool PayoutShowing = false;
    bool SeatCardsHeld = false;

private:
    void resolveCards(int boardStage);
    void drawPanelCard(int slot, const std::string& code);
    void setText(const std::string& control, const std::string& text);
    void setStatusWord(const std::string& word);
    void lightOn(int light);

    TableRecord& m_record;
    WindowModel& m_table;
    HandHistoryWindow& m_history;
    CardLookup& m_cards;
    ShowdownHost& m_host;
    bool m_resolvedThisHand = false;
};

} // namespace vantor
