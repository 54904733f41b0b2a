/*
 * Runs the showdown on the table record and window. On hand command 5, start parses the winners
 * field, fills the winners text and panel rows, shows the winner highlights and leave controls,
 * then starts the one-second timer. Each tick counts one second, resolves cards into the panel and
 * hand history, lights the progress board and hides displays on a fixed schedule; LastTick shows
 * the winner picture and stops the timer. start sets WinnerSeats, WinnerCount, EvaluationList and
 * ShowdownTick, which tick and resolveCards later read, so start must come first; resetForNewHand
 * clears the displays and flags between hands.
 */
#include "table/showdown/ShowdownSequence.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/SeatPlaces.h"
#include "table/cards/Evaluation.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/showdown/ShowdownControls.h"

#include <algorithm>
#include <array>

namespace vantor {

using namespace showdown;

namespace {
// Height of the evaluation panel for 1 to 9 winners, indexed by winners - 1.
constexpr std::array<int, 9> kPanelHeights = {1890, 2445, 3090, 3720, 4320, 4980, 5595, 6270, 6945};
constexpr int kRowHeight = 630;
// Row r's top is 840 + (r - 1) * 630, so row 1 sits at 840 and row 9 at 5880 inside the panel.
constexpr int kFirstRowTop = 840;
const std::string kResolving = "Resolving Cards";
const std::string kExitNotice = "If your done playing Please Exit Now";

std::string padded(std::string text, std::size_t width)
{
    // Text is padded with spaces up to width but never cut; longer text comes back whole.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

void addIfMissing(WindowModel& window, const std::string& name, ControlKind kind, Twips place,
                  const std::string& parent = {}, const std::string& text = {}, bool visible = false)
{
    // An existing control is left in place; callers restyle it afterwards all the same, so
    // addControls can run on a window that already has some of these controls.
    if (window.has(name)) return;
    Control& control = window.add(name, kind, place, text);
    control.parent = parent;
    control.visible = visible;
}

constexpr std::uint32_t PanelBacking = 0x10202A;
constexpr std::uint32_t PanelGold = 0xF2C14E;
constexpr std::uint32_t PanelText = 0xFFFFFF;

void lookOnPanel(Control& label, std::uint32_t colour)
{
    label.foreColor = colour;
    label.bold = true;
}

int seatNumber(const std::string& seat)
{
    // Only a single digit 1 to 9 counts as a seat; "0", "10" or empty text all give 0, which means
    // no seat.
    return seat.size() == 1 && seat[0] >= '1' && seat[0] <= '9' ? seat[0] - '0' : 0;
}
} // namespace

WinnersList parseWinners(const TableRecord& record)
{
    const std::string& list = record[field::Winners];
    const std::size_t name = list.find("Winners List");
    // "Winners List" is 12 characters, so name + 14 skips the name and the two characters after
    // it; without the name, reading starts at index 13.
    const std::size_t start = name == std::string::npos ? 13 : name + 14;
    const std::string_view kept =
        start < list.size() ? std::string_view(list).substr(start) : std::string_view();

    WinnersList result;
    std::string entry;
    bool counted = false;
    // Entries are split by commas. Characters gather until the entry contains "Chips", then one
    // row is taken from what has been read so far. The rest of the entry is ignored until the next
    // comma, and each comma adds a line break to boxText.
    for (const char c : kept) {
        if (c == ',') {
            result.boxText += "\r\n";
            entry.clear();
            counted = false;
            continue;
        }
        entry += c;
        // counted keeps a second "Chips" in the same entry from adding another row.
        if (counted || entry.find("Chips") == std::string::npos) continue;
        counted = true;
        WinnerRow row;
        row.seat = entry.size() >= 6 ? entry.substr(5, 1) : std::string();
        // The entry "Seat 3 1500 Chips" (17 characters) gives seat "3" from index 5 and amount
        // substr(7, 4) = "1500", padded to 10.
        row.amount = padded(entry.size() >= 13 ? entry.substr(7, entry.size() - 13) : std::string(), 10);
        const int seat = seatNumber(row.seat);
        // The name is cut to 14 characters and padded back to 14, so the fixed-pitch winners box
        // lines up in columns.
        row.name = seat ? record[field::seatField(field::SeatNames, seat)].substr(0, 14) : std::string();
        row.name = padded(row.name, 14);
        result.boxText += row.amount + " " + row.name + "    " + row.seat;
        result.winners.push_back(std::move(row));
    }
    return result;
}

ShowdownSequence::ShowdownSequence(TableRecord& record, WindowModel& table, HandHistoryWindow& history,
                                   CardLookup& cards, ShowdownHost& host)
    : m_record(record), m_table(table), m_history(history), m_cards(cards), m_host(host)
{}

int ShowdownSequence::panelHeight(int winners)
{
    // Zero or fewer winners get the one-row height; more than PanelRows winners get the height for
    // PanelRows.
    if (winners < 1) return kPanelHeights[0];
    return kPanelHeights[static_cast<std::size_t>(std::min(winners, PanelRows) - 1)];
}

void ShowdownSequence::addControls(WindowModel& window)
{
    // The panel is created at its one-row height; start resizes it for each showdown.
    addIfMissing(window, EvaluationPanel, ControlKind::Panel, {4080, 1560, 6600, panelHeight(1)});
    // Under the panel's title and countdown, one row per winner; the panel's height shows as many
    // rows as there are winners.
    for (int row = 1; row <= PanelRows; ++row) {
        const int top = kFirstRowTop + (row - 1) * kRowHeight;
        addIfMissing(window, rowAmount(row), ControlKind::Label, {120, top, 1200, 285}, EvaluationPanel, {},
                     true);
        addIfMissing(window, rowSeat(row), ControlKind::Label, {1380, top, 300, 285}, EvaluationPanel, {},
                     true);
        addIfMissing(window, rowName(row), ControlKind::Label, {1740, top, 1500, 285}, EvaluationPanel, {},
                     true);
        addIfMissing(window, resultLine(row), ControlKind::Label, {120, top + 300, 3120, 285},
                     EvaluationPanel, kResolving, true);
        for (int card = 0; card < 5; ++card)
            addIfMissing(window, panelCard(5 * (row - 1) + card), ControlKind::Picture,
                         {3360 + card * 450, top, 420, 540}, EvaluationPanel);
        // Styling comes after addIfMissing, so labels the window already had are restyled too.
        for (const std::string& name : {rowAmount(row), rowSeat(row), rowName(row)})
            lookOnPanel(window[name], PanelGold);
        lookOnPanel(window[resultLine(row)], PanelText);
    }
    addIfMissing(window, EvaluationTitle, ControlKind::Label, {120, 90, 4800, 480}, EvaluationPanel,
                 "WINNERS", true);
    lookOnPanel(window[EvaluationTitle], PanelGold);
    window[EvaluationTitle].fontPoints = 14;
    addIfMissing(window, Countdown, ControlKind::Label, {5880, 90, 600, 480}, EvaluationPanel, {}, true);
    lookOnPanel(window[Countdown], PanelGold);
    window[Countdown].fontPoints = 14;
    // The panel is opaque, so its rows read over whatever lies under it.
    window[EvaluationPanel].backColor = PanelBacking;
    window[EvaluationPanel].foreColor = PanelGold;
    // The bottom picture sits BottomPictureHeight above the panel's one-row bottom, moved down 60
    // twips; start places it again whenever the panel height changes.
    addIfMissing(window, PanelBottom, ControlKind::Picture,
                 {0, panelHeight(1) - BottomPictureHeight + 60, 6600, BottomPictureHeight}, EvaluationPanel,
                 {}, true);
    window[PanelBottom].picture = "board/evaluation";

    // The winners panel: the backdrop filling it, the title and the winners' lines on it.
    addIfMissing(window, WinnersPanel, ControlKind::Panel, {4260, 0, 6480, 2400});
    // The panel's place is copied before its children are laid out, so they follow whatever size
    // an existing panel already has.
    const Twips panel = window[WinnersPanel].place;
    addIfMissing(window, WinnerPicture, ControlKind::Picture, {}, WinnersPanel);
    window[WinnerPicture].place = {0, 0, panel.width, panel.height};
    addIfMissing(window, WinnersTitle, ControlKind::Label, {}, WinnersPanel, "WINNERS", true);
    Control& title = window[WinnersTitle];
    title.place = {360, 90, panel.width - 720, 450};
    title.foreColor = PanelGold;
    title.bold = true;
    title.fontPoints = 14;
    addIfMissing(window, WinnersText, ControlKind::TextBox, {}, WinnersPanel);
    Control& lines = window[WinnersText];
    lines.place = {360, 600, panel.width - 720, panel.height - 780};
    lines.multiLine = true;
    lines.fixedPitch = true;
    lines.bold = true;
    lines.fontPoints = 11;
    lines.foreColor = PanelText;
    lines.backColor = PanelBacking;

    // The progress board lies right of the pot counter; each light is a lit lamp laid over one of
    // the board's four sockets (drawn at a fifth, two, three and four fifths of its width).
    addIfMissing(window, ProgressBoard, ControlKind::Picture, ProgressBoardPlace);
    window[ProgressBoard].picture = "progressboard";
    const Twips& board = window[ProgressBoard].place;
    // For a board at ProgressBoardPlace, lamp = min(210, 310) = 210, and light 1 centres at 8130 +
    // 372 = 8502, spanning 8397 to 8607 from top 2565.
    const int lamp = std::min(board.height / 2, board.width / 6);
    for (int light = 1; light <= 4; ++light) {
        const int centre = board.left + board.width * light / 5;
        addIfMissing(window, progressLight(light), ControlKind::Shape,
                     {centre - lamp / 2, board.top + (board.height - lamp) / 2, lamp, lamp});
        window[progressLight(light)].picture = "progresslamp";
    }
    // Each highlight is a glow around the face of its display position's seat.
    for (int position = 0; position < 9; ++position) {
        const int* face = seatctl::FacePlaces[position];
        addIfMissing(window, winnerHighlight(position), ControlKind::Picture,
                     {face[0] - 120, face[1] - 120, seatctl::FaceWidth + 240, seatctl::FaceHeight + 240});
        window[winnerHighlight(position)].picture = "highlight";
    }
    // The way out lies under the board, beside the leave plate.
    addIfMissing(window, ExitNotice, ControlKind::Label, ExitNoticePlace, {}, kExitNotice);
    window[ExitNotice].foreColor = 0xFFFFFF;
    window[ExitNotice].bold = true;
}

void ShowdownSequence::setText(const std::string& control, const std::string& text)
{
    // A control the window lacks is skipped, so the sequence also runs on a window without some
    // displays.
    if (m_table.has(control)) m_table[control].text = text;
}

void ShowdownSequence::setStatusWord(const std::string& word)
{
    // Status words are written into the pot label.
    setText(PotLabel, word);
}

void ShowdownSequence::lightOn(int light)
{
    setVisible(m_table, progressLight(light), true);
}

void ShowdownSequence::start()
{
    // 1. acknowledge the hand command
    m_record.set(field::HandCommand, std::to_string(handCommand::None));
    m_host.push(channel::HandCommand);

    // 2. betting displays back to rest
    for (int position = 0; position < 9; ++position) {
        setVisible(m_table, betLabel(position), true);
        setVisible(m_table, highlightFrame(position), false);
    }
    for (int button = 0; button < 6; ++button)
        setVisible(m_table, actionButton(button), false);
    m_host.resetActionDisplays();

    // 3. the first winner's seat digit
    const std::string& list = m_record[field::Winners];
    // The seat digit is read straight from index 19 of the raw field, apart from parseWinners;
    // with a field shorter than 20 characters, step 11 shows no cards.
    const std::string firstWinner = list.size() >= 20 ? list.substr(19, 1) : std::string();

    // 4.-5.
    for (int card = 0; card < PanelCards; ++card)
        setVisible(m_table, panelCard(card), false);
    // The evaluations are parsed once per showdown and kept for resolveCards.
    EvaluationList = splitEvaluations(m_record[field::Evaluations]);

    // 6.-7. the winners
    setText(WinnersText, {});
    // The text is cleared and shown before parsing, so an earlier showdown's lines never stay on
    // screen when the new list is empty.
    setVisible(m_table, WinnersText, true);
    WinnerSeats.clear();
    WinnerCount = 0;
    const WinnersList winners = parseWinners(m_record);
    const int own = m_record.ownSeat();
    // Every winner is counted and its seat kept, so resolveCards can index WinnerSeats up to
    // WinnerCount. Only a valid seat gets a highlight, and only the first PanelRows winners fill
    // panel rows.
    for (const WinnerRow& winner : winners.winners) {
        ++WinnerCount;
        WinnerSeats.push_back(winner.seat);
        if (const int seat = seatNumber(winner.seat))
            setVisible(m_table, winnerHighlight(displayPositionOfSeat(seat, own)), true);
        if (WinnerCount <= PanelRows) {
            setText(rowAmount(WinnerCount), winner.amount);
            setText(rowSeat(WinnerCount), winner.seat);
            setText(rowName(WinnerCount), winner.name);
        }
    }
    // Three winners give height 3090; the bottom picture then moves to 3090 minus its own height
    // plus 60.
    const int height = panelHeight(WinnerCount);
    if (m_table.has(EvaluationPanel)) m_table[EvaluationPanel].place.height = height;

    // 8. the winners text and the evaluation panel
    setText(WinnersText, winners.boxText);
    setVisible(m_table, EvaluationPanel, true);
    for (int row = 1; row <= PanelRows; ++row)
        setVisible(m_table, resultLine(row), true);
    if (m_table.has(PanelBottom))
        m_table[PanelBottom].place.top = height - m_table[PanelBottom].place.height + 60;

    // 9. the way out
    setVisible(m_table, ExitNotice, true);
    m_host.showLeaveButtons();
    m_host.suspendActionIndicator();

    // 10. the timer
    ShowdownTick = 0;
    m_host.setShowdownTimer(true);
    // tick shows 8 - ShowdownTick, so this reads 0 at tick 8, when the leave plate goes.
    setText(Countdown, "8");

    // 11. the first winner shows the cards to the table
    if (!firstWinner.empty() && firstWinner == m_record[field::OwnSeat]) {
        m_record.set(field::Action, std::string(action::Show));
        m_host.push(channel::Action);
    }
    m_table.touch();
}

void ShowdownSequence::tick(int boardStage, std::string_view gameKind)
{
    // The count goes up before anything else, so the first tick after start is tick 1.
    ++ShowdownTick;
    setText(Countdown, std::to_string(8 - ShowdownTick));
    // Field 203 alone may read the same in two hands (an empty seat 1), so a new hand also
    // allows one resolution.
    if (!m_resolvedThisHand || m_record[field::SeatShownCards] != ShowdownKey) resolveCards(boardStage);

    // PAYOUT shows at tick 1; the four progress lights and their status words come at ticks 3, 6,
    // 9 and 12.
    if (ShowdownTick == 1) {
        setVisible(m_table, ProgressBoard, true);
        PayoutShowing = true;
        setStatusWord("PAYOUT");
    }
    if (ShowdownTick == 3) {
        lightOn(1);
        setStatusWord("UNSEAT");
    }
    if (ShowdownTick == 6) {
        lightOn(2);
        setStatusWord("SEAT");
    }
    if (ShowdownTick == 9) {
        lightOn(3);
        setStatusWord("SECURE");
    }
    if (ShowdownTick == 12) {
        lightOn(4);
        setStatusWord("READY");
    }
    if (ShowdownTick == 1) {
        setVisible(m_table, actionButton(0), true);
        ShowdownKey = m_record[field::SeatShownCards];
    }
    if (ShowdownTick == 8) {
        // At tick 8 the leave plate and the exit notice go, the first action button hides and the
        // dealer status takes picture 3.
        m_host.disableLeave();
        setVisible(m_table, ExitNotice, false); // goes with the leave plate
        SeatCardsHeld = true;
        setVisible(m_table, actionButton(0), false);
        if (m_table.has(DealerStatus)) {
            m_table[DealerStatus].picture = dealerStatusPicture(m_table, 3);
            m_table[DealerStatus].visible = true;
        }
        setVisible(m_table, DealerProgress, false);
    }
    if (ShowdownTick == 9) {
        // Tick 9 hides the hole cards of every position, including cards resolveCards left
        // showing, along with the chips and both panels.
        for (int position = 0; position < 9; ++position) {
            setVisible(m_table, seatCard1(position), false);
            setVisible(m_table, seatCard2(position), false);
        }
        ChipStacksDrawing::hideChips(m_table);
        setVisible(m_table, WinnersPanel, false);
        setVisible(m_table, EvaluationPanel, false);
    }
    if (ShowdownTick == 10) {
        if (m_table.has(DealerStatus)) {
            m_table[DealerStatus].picture = dealerStatusPicture(m_table, 2);
            m_table[DealerStatus].visible = true;
        }
        for (int position = 0; position < 9; ++position)
            setVisible(m_table, winnerHighlight(position), false);
        m_host.hideFoldLabels();
        setVisible(m_table, DealerProgress, false);
    }
    // The winner picture depends on the game kind: "C" gives the cash picture, any other kind the
    // practice one. ShowdownTick then goes back to 0 and the timer stops.
    if (ShowdownTick == LastTick) {
        setVisible(m_table, WinnersPanel, true);
        setVisible(m_table, EvaluationPanel, false);
        if (m_table.has(WinnerPicture)) {
            m_table[WinnerPicture].picture = gameKind == "C" ? "winner/cash" : "winner/practice";
            m_table[WinnerPicture].visible = true;
        }
        ShowdownTick = 0;
        m_host.setShowdownTimer(false);
    }
    m_table.touch();
}

void ShowdownSequence::drawPanelCard(int slot, const std::string& code)
{
    // A slot outside 0 to PanelCards - 1, or a code that cardPictureIndex rejects, draws nothing.
    if (slot < 0 || slot >= PanelCards || !cardPictureIndex(code)) return;
    const std::string name = panelCard(slot);
    if (!m_table.has(name)) return;
    m_table[name].picture = cardPicture(m_cards.show(code));
    m_table[name].visible = true;
}

void ShowdownSequence::resolveCards(int boardStage)
{
    // The key and flag are set first, so tick does not call this again until the shown-cards field
    // changes or a new hand clears the flag.
    ShowdownKey = m_record[field::SeatShownCards];
    m_resolvedThisHand = true;
    SeatCardsHeld = true;
    // Only board stage 4 counts as river dealt. Before it, every result line reads "Default WIN"
    // and no hand cards are drawn; the history gets only dashes.
    const bool riverDealt = boardStage == 4;
    for (int row = 1; row <= PanelRows; ++row) {
        if (riverDealt)
            setVisible(m_table, resultLine(row), false);
        else
            setText(resultLine(row), "Default WIN");
    }
    // The cards that seats show to the table stay in front of them beside the winners' panel;
    // every other seat's cards are put away.
    std::array<bool, 9> showing{};
    const int own = m_record.ownSeat();
    // Before the river, or without a valid own seat, showing stays all false and every position's
    // cards are hidden.
    if (riverDealt && own >= 1 && own <= 9)
        for (int seat = 1; seat <= 9; ++seat)
            showing[static_cast<std::size_t>(displayPositionOfSeat(seat, own))] =
                m_record[field::seatField(field::SeatCardStates, seat)] == cardState::FaceUp;
    for (int position = 0; position < 9; ++position) {
        if (showing[static_cast<std::size_t>(position)]) continue;
        setVisible(m_table, seatCard1(position), false);
        setVisible(m_table, seatCard2(position), false);
    }
    // The history is cleared with the pot, then the board and own hand are recorded before the
    // per-winner lines.
    m_history.clearForShowdown(m_record[field::Pot]);
    m_history.recordBoardAndOwnHand(m_record, boardStage, EvaluationList, WinnerSeats);

    // On the river each winner adds "-", its hole codes (first four winners only), "-" and its
    // hand codes; before the river each adds "--".
    for (int k = 1; k <= WinnerCount; ++k) {
        m_history.appendHistoryText("-");
        const int seat = seatNumber(WinnerSeats[static_cast<std::size_t>(k - 1)]);
        const std::string holeCards =
            seat ? m_record[field::seatField(field::SeatShownCards, seat)] : std::string();
        const auto evaluation = lookupEvaluation(EvaluationList, holeCards);
        const std::string seven = sevenCards(m_record, holeCards);
        if (riverDealt && k <= 4) {
            // Hole images are 12-13 for winner 1, 19-20 for winner 2, up to 33-34 for winner 4;
            // hand images start two later, at 14, 21, 28 and 35.
            const int holeImage = 12 + 7 * (k - 1);
            // The loop stops at the text's length, so a single code draws one image and empty text
            // draws none.
            for (int c = 0; c < 2 && 2 * static_cast<std::size_t>(c) < holeCards.size(); ++c) {
                const std::string code = holeCards.substr(2 * static_cast<std::size_t>(c), 2);
                m_history.drawCard(holeImage + c, code);
                m_history.appendHistoryText(code);
            }
            // Without an entry for the winner's cards the line stays empty rather than stale.
            m_history.setDescription(k, evaluation ? evaluation->handText : std::string());
        }
        if (!riverDealt) {
            m_history.appendHistoryText("-");
            continue;
        }
        // Winner k's panel slots start at 5(k - 1); from the tenth winner on, the slots are 45 or
        // more and drawPanelCard rejects them.
        int panelSlot = 5 * (k - 1);
        int historySlot = 14 + 7 * (k - 1);
        m_history.appendHistoryText("-");
        if (!evaluation) continue;
        // Each code selectHandCards hands back moves both the panel slot and the history slot on
        // by one.
        selectHandCards(*evaluation, seven, [&](const std::string& code) {
            drawPanelCard(panelSlot++, code);
            m_history.drawCard(historySlot++, code); // past image 39 nothing is drawn
            m_history.appendHistoryText(code);
        });
    }
    // The history is stored with whether the river was dealt.
    m_history.store(riverDealt);
}

void ShowdownSequence::resetForNewHand()
{
    m_host.setShowdownTimer(false);
    for (const std::string& name : {WinnersPanel, WinnerPicture, ProgressBoard, EvaluationPanel, ExitNotice})
        setVisible(m_table, name, false);
    for (int light = 1; light <= 4; ++light)
        setVisible(m_table, progressLight(light), false);
    for (int row = 1; row <= PanelRows; ++row)
        setText(resultLine(row), kResolving);
    // This clears the mark that ownHandFolded sets to "FOLDED".
    m_history.MyHandMark.clear();
    PayoutShowing = false;
    SeatCardsHeld = false;
    // Clearing the flag lets the next showdown's first tick resolve even when the shown-cards
    // field reads as it did last hand.
    m_resolvedThisHand = false;
    m_table.touch();
}

void ShowdownSequence::stopForLeave()
{
    m_host.setShowdownTimer(false);
    // Only the timer and the tick count are reset; panels and flags stay as they are until
    // resetForNewHand.
    ShowdownTick = 0;
}

} // namespace vantor
