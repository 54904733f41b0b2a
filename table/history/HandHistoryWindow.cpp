/*
 * Builds and drives the hand history window, which shows one stored hand at a time. The
 * constructor lays out 40 card images, five description labels, the pot, end and page labels, two
 * arrows, a close button and a hidden text label. During a showdown, clearForShowdown resets the
 * labels and recordBoardAndOwnHand draws cards while appending their codes to the hidden label.
 * store then packs the labels, that text and the clock's local time into HandHistory as hand 1.
 * The appends must follow the dash-separated group order, because HandHistory reads the card
 * fields back from those groups.
 */
#include "table/history/HandHistoryWindow.h"

#include <ctime>

namespace vantor {

namespace {
constexpr int kWidth = 3720;
constexpr int kCardWidth = 435;
constexpr int kCardHeight = 585;
// Each step is the card width plus 45 twips, so neighbouring cards are 45 twips apart.
constexpr int kStep = 480;
const std::string kEnded = "Hand Ended : ";
const std::string kPotLabel = "PotLabel";
const std::string kEndedLabel = "EndedLabel";
const std::string kPageLabel = "PageLabel";
const std::string kTextLabel = "HistoryText";

// Left and top of a card image: the board on the first row, then one row per hand (own hand,
// winners 1-4): two hole cards, a gap, five cards; each row's description line under it.
Twips cardPlace(int index)
{
    // Index 5 and up is one of five rows of seven, placed 120 twips further right from column 2
    // on. For example, index 7 gives row 0, column 2, left 60 + 960 + 120 = 1140, top 1020. Index
    // 12 gives row 1, column 0, left 60, top 2040.
    if (index < 5) return {60 + index * kStep, 120, kCardWidth, kCardHeight};
    const int row = (index - 5) / 7;
    const int column = (index - 5) % 7;
    const int left = 60 + column * kStep + (column >= 2 ? 120 : 0);
    return {left, 1020 + row * 1020, kCardWidth, kCardHeight};
}
} // namespace

HandHistoryWindow::HandHistoryWindow(CardLookup& cards, const Clock& clock)
    : m_cards(cards), m_clock(clock), m_window("Form10", "Hand History", {0, 0, kWidth, 8400})
{
    m_window.centred = false;
    // The window's control events reach click() through this object.
    m_window.events = this;
    addControls(m_window);
}

void HandHistoryWindow::addControls(WindowModel& window)
{
    // Images start hidden; only drawCard makes one visible.
    for (int i = 0; i < CardImages; ++i)
        window.add(cardImage(i), ControlKind::Picture, cardPlace(i)).visible = false;
    for (int line = 0; line < DescriptionLabels; ++line)
        window.add(description(line), ControlKind::Label, {60, 1620 + line * 1020, kWidth - 240, 300});
    window.add(kPotLabel, ControlKind::Label, {60, 6720, kWidth - 240, 285});
    window.add(kEndedLabel, ControlKind::Label, {60, 7020, kWidth - 240, 285}, kEnded);
    window.add("LeftArrow", ControlKind::Button, {60, 7380, 600, 375}, "<");
    window.add(kPageLabel, ControlKind::Label, {780, 7425, 600, 285}, "1");
    window.add("RightArrow", ControlKind::Button, {1500, 7380, 600, 375}, ">");
    window.add("CloseButton", ControlKind::Button, {2460, 7380, 1080, 375}, "Close");
    // This label is never shown and has no size; its text serves as the history text buffer.
    window.add(kTextLabel, ControlKind::Label, {}).visible = false;
}

void HandHistoryWindow::place(const Twips& tableWindow)
{
    // Keeps the window's own width; only the position and height follow the table window.
    m_window.place = {tableWindow.left + OffsetFromTable, tableWindow.top, m_window.place.width,
                      tableWindow.height - 30};
    m_window.touch();
}

void HandHistoryWindow::open(const Twips& tableWindow)
{
    place(tableWindow);
    m_window.visible = true;
    m_window.touch();
}

void HandHistoryWindow::close()
{
    m_window.visible = false;
    m_window.touch();
}

void HandHistoryWindow::pageLeft()
{
    // Paging wraps around: left from hand 1 goes to hand 12.
    HistoryShown = HistoryShown <= 1 ? HandHistory::Hands : HistoryShown - 1;
    showHand();
}

void HandHistoryWindow::pageRight()
{
    // Right from hand 12 goes back to hand 1.
    HistoryShown = HistoryShown >= HandHistory::Hands ? 1 : HistoryShown + 1;
    showHand();
}

void HandHistoryWindow::showHand()
{
    m_window[kPageLabel].text = std::to_string(HistoryShown);
    // Everything is cleared first, so cards and lines of a previously shown hand don't stay on
    // screen where this hand's fields are empty.
    for (int i = 0; i < CardImages; ++i)
        m_window[cardImage(i)].visible = false;
    for (int line = 0; line < DescriptionLabels; ++line)
        m_window[description(line)].text.clear();
    m_window[kPotLabel].text.clear();

    // Card field f is drawn in image f-1.
    for (int f = 1; f <= HandHistory::CardFields; ++f) {
        const std::string& code = m_history.field(HistoryShown, f);
        if (!code.empty()) drawCard(f - 1, code);
    }
    for (int line = 0; line < DescriptionLabels; ++line)
        m_window[description(line)].text = m_history.field(HistoryShown, 41 + line);
    m_window[kPotLabel].text = m_history.field(HistoryShown, 46);
    // The end label keeps its prefix even when the stored end time is empty.
    m_window[kEndedLabel].text = kEnded + m_history.field(HistoryShown, 48);
    m_window.touch();
}

// The page and end labels are left as they are.
void HandHistoryWindow::clearForShowdown(const std::string& pot)
{
    for (int i = 0; i < CardImages; ++i)
        m_window[cardImage(i)].visible = false;
    for (int line = 0; line < DescriptionLabels; ++line)
        m_window[description(line)].text.clear();
    m_window[kTextLabel].text.clear();
    m_window[kPotLabel].text = pot;
    m_window.touch();
}

void HandHistoryWindow::recordBoardAndOwnHand(const TableRecord& record, int boardStage,
                                              const std::vector<std::string>& evaluations,
                                              const std::vector<std::string>& winnerSeats)
{
    const std::string board = record[field::Flop] + record[field::Turn] + record[field::River];
    // Stage 2 gives 3 board cards, 3 gives 4 and 4 gives 5; any other stage gives none. The loop
    // also stops when the record holds fewer codes.
    const int boardCards = boardStage == 2 ? 3 : boardStage == 3 ? 4 : boardStage == 4 ? 5 : 0;
    for (int k = 0; k < boardCards && 2 * static_cast<std::size_t>(k) < board.size(); ++k) {
        const std::string code = board.substr(2 * static_cast<std::size_t>(k), 2);
        appendHistoryText(code);
        drawCard(k, code);
    }
    // The dash is appended even when no board card was, so the following groups keep their places
    // for HandHistory.
    appendHistoryText("-");

    const std::string& myHoleCards = record[field::HoleCards];
    for (int k = 0; k < 2 && 2 * static_cast<std::size_t>(k) < myHoleCards.size(); ++k) {
        const std::string code = myHoleCards.substr(2 * static_cast<std::size_t>(k), 2);
        appendHistoryText(code);
        drawCard(5 + k, code);
    }
    // After this second dash come the own five cards, but only when the river was dealt.
    appendHistoryText("-");

    const auto own = lookupEvaluation(evaluations, myHoleCards);
    setDescription(0, MyHandMark);
    const std::string& ownSeat = record[field::OwnSeat];
    // Being among the winners overrides any earlier mark.
    for (const std::string& seat : winnerSeats)
        if (seat == ownSeat) MyHandMark = "WINNER";
    const bool riverDealt = boardStage == 4;
    // Without a river the mark is kept for later, and the line is rewritten only for a winner.
    if (!riverDealt) {
        if (MyHandMark == "WINNER") setDescription(0, MyHandMark);
        return;
    }
    // Without an entry for the own hole cards the line shows the mark only, and no cards.
    setDescription(0, (own ? own->handText : std::string()) + MyHandMark);
    // The mark is used up once a hand with a dealt river has shown it.
    MyHandMark.clear();
    if (!own) return;
    // The own five go to images 7-11 and into the history text, in the order selectHandCards hands
    // them over.
    int image = 7;
    selectHandCards(*own, sevenCards(record, myHoleCards), [&](const std::string& code) {
        drawCard(image++, code);
        appendHistoryText(code);
    });
}

void HandHistoryWindow::appendHistoryText(const std::string& text)
{
    m_window[kTextLabel].text += text;
}

const std::string& HandHistoryWindow::historyText() const
{
    return m_window[kTextLabel].text;
}

void HandHistoryWindow::drawCard(int image, const std::string& code)
{
    // The bounds and card-code check come before the control is looked up, so bad input changes
    // nothing.
    if (image < 0 || image >= CardImages || !cardPictureIndex(code)) return;
    Control& control = m_window[cardImage(image)];
    control.picture = cardPicture(m_cards.show(code));
    control.visible = true;
    m_window.touch();
}

void HandHistoryWindow::setDescription(int line, const std::string& text)
{
    if (line >= 0 && line < DescriptionLabels) m_window[description(line)].text = text;
}

void HandHistoryWindow::store(bool riverDealt)
{
    HandHistory::Recorded recorded;
    // The hand is read back from the labels, so it stores exactly what the window shows, including
    // the pot set by clearForShowdown.
    for (int line = 0; line < DescriptionLabels; ++line)
        recorded.descriptions[static_cast<std::size_t>(line)] = m_window[description(line)].text;
    recorded.historyText = historyText();
    recorded.pot = m_window[kPotLabel].text;
    const std::time_t now = std::chrono::system_clock::to_time_t(m_clock.now());
    std::tm local{};
    // The injected clock's time is converted to local time with the POSIX localtime_r.
    localtime_r(&now, &local);
    recorded.endTime = formatEndTime(local);
    recorded.riverDealt = riverDealt;
    m_history.store(recorded);

    m_window[kEndedLabel].text = kEnded + recorded.endTime;
    // The new hand is hand 1, so the page is reset to it.
    HistoryShown = 1;
    m_window[kPageLabel].text = "1";
    m_window.touch();
}

void HandHistoryWindow::click(const std::string& control)
{
    // Clicks on any other control are ignored.
    if (control == "LeftArrow")
        pageLeft();
    else if (control == "RightArrow")
        pageRight();
    else if (control == "CloseButton")
        close();
}

} // namespace vantor
