#pragma once

#include "platform/Environment.h"
#include "platform/WindowModel.h"
#include "table/cards/Cards.h"
#include "table/cards/Evaluation.h"
#include "table/history/HandHistory.h"
#include "table/link/TableRecord.h"

#include <string>
#include <vector>

namespace vantor {

// The hand history window `Form10` ("Hand History"): one stored hand at a time. Card images
// "HistoryCard(0)"-"HistoryCard(39)" show fields 1-40 (board 0-4, own hole 5-6, own five 7-11,
// winner k hole 12 + 7(k-1) and five 14 + 7(k-1) for k = 1-4), description labels
// "Description(0)"-"Description(4)", "PotLabel", "EndedLabel" ("Hand Ended : " and the end
// time), "PageLabel" (`HistoryShown`), the arrows "LeftArrow"/"RightArrow" paging round through
// the twelve hands, "CloseButton" hiding the window, and the hidden "HistoryText" label that
// collects the history text while a showdown records a hand.
//
// `MyHandMark` is "FOLDED" after the player folds, "WINNER" when he is among the winners, else
// empty; it is emptied at every new hand and after each use with a dealt river.
class HandHistoryWindow : public WindowEvents
{
public:
    static constexpr int CardImages = 40;
    static constexpr int DescriptionLabels = 5;
    static constexpr int OffsetFromTable = 15420; // twips right of the table window's left edge

    HandHistoryWindow(CardLookup& cards, const Clock& clock);

    WindowModel& window() { return m_window; }
    const WindowModel& window() const { return m_window; }
    const HandHistory& history() const { return m_history; }

    static std::string cardImage(int index) { return WindowModel::indexed("HistoryCard", index); }
    static std::string description(int line) { return WindowModel::indexed("Description", line); }

    int HistoryShown = 1;
    std::string MyHandMark;

    // Places the window beside the table window: at its top, 15420 twips right of its left
    // edge, 30 twips less high. Opening also shows it.
    void place(const Twips& tableWindow);
    void open(const Twips& tableWindow);
    void close();
    void pageLeft();
    void pageRight();
    // Draws hand `HistoryShown`: every non-empty card field in its image, the description lines,
    // pot and end labels.
    void showHand();

    // Recording by the showdown. `clearForShowdown` hides the card images, empties the history
    // text and description labels and puts the pot into the pot label.
    void clearForShowdown(const std::string& pot);
    // Board, own hole cards and own best hand (`winnerSeats` holds the winners' seat digits).
    void recordBoardAndOwnHand(const TableRecord& record, int boardStage,
                               const std::vector<std::string>& evaluations,
                               const std::vector<std::string>& winnerSeats);
    void appendHistoryText(const std::string& text);
    const std::string& historyText() const;
    // Draws a card code in one of the 40 images; an image number outside them or a text that is
    // not a card code draws nothing.
    void drawCard(int image, const std::string& code);
    void setDescription(int line, const std::string& text);
    // Stores the recorded hand as hand 1 and shows page 1.
    void store(bool riverDealt);

    void click(const std::string& control) override;

private:
    static void addControls(WindowModel& window);

    CardLookup& m_cards;
    const Clock& m_clock;
    WindowModel m_window;
    HandHistory m_history;
};

} // namespace vantor
