/*
 * Draws amounts as one chip image per digit. groupBase maps a display position to its seven-image
 * group, and ChipShow writes one amount into a group. AmChipViewUpdate serves the refresh request
 * in field 188: it clears the table for "2", acknowledges on channel 4 through the host, then
 * hides and redraws every group.
 */
#include "table/chips/ChipStacksDrawing.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/showdown/ShowdownControls.h"

#include <array>

namespace vantor {

namespace {
// Indexed by display position: position 0 uses images 7-13, and position 1 uses images 0-6.
constexpr std::array<int, 9> kGroupBases = {7, 0, 56, 28, 35, 42, 49, 21, 14};

// The table clear of a "2" request, as far as the table window's own controls go.
void clearTable(WindowModel& window)
{
    using namespace showdown;
    for (int p = 0; p < 9; ++p) {
        setVisible(window, seatCard1(p), false);
        setVisible(window, seatCard2(p), false);
    }
    for (int i = 0; i < 5; ++i)
        setVisible(window, WindowModel::indexed("Image2", i), false);
    for (int i = 0; i < 3; ++i)
        setVisible(window, WindowModel::indexed("Image20", i), false);
    setVisible(window, WinnersPanel, false);
    setVisible(window, ProgressBoard, false);
    if (window.has(DealerStatus)) {
        window[DealerStatus].picture = dealerStatusPicture(window, 1);
        window[DealerStatus].visible = true;
    }
}
} // namespace

int ChipStacksDrawing::groupBase(int displayPosition)
{
    // Any position outside 0-8 falls back to the pot group.
    return displayPosition >= 0 && displayPosition < 9
               ? kGroupBases[static_cast<std::size_t>(displayPosition)]
               : PotBase;
}

void ChipStacksDrawing::addControls(WindowModel& window)
{
    for (int i = 0; i < ChipImages; ++i)
        if (!window.has(chipImage(i))) window.add(chipImage(i), ControlKind::Picture, {}).visible = false;
}

void ChipStacksDrawing::ChipShow(WindowModel& window, std::string_view amount, int base)
{
    // An amount starting with "A" is drawn as a single 0, which the leading-zero rule below then
    // hides.
    const std::string_view shown = !amount.empty() && amount[0] == 'A' ? std::string_view("0") : amount;
    for (std::size_t j = 0; j < shown.size() && j < GroupSize; ++j) {
        const std::string name = chipImage(base + static_cast<int>(j));
        if (!window.has(name)) continue;
        Control& image = window[name];
        const char c = shown[j];
        // Example: "1250" at base 7 puts chip/1, chip/2, chip/5 and chip/0 on images 7-10. A
        // non-digit keeps the image's old picture but is still shown.
        if (c >= '0' && c <= '9') image.picture = chipPicture(c - '0');
        image.visible = !(j == 0 && c == '0');
    }
    window.touch();
}

void ChipStacksDrawing::hideChips(WindowModel& window, int count)
{
    for (int i = 0; i < count && i < ChipImages; ++i)
        showdown::setVisible(window, chipImage(i), false);
    window.touch();
}

void ChipStacksDrawing::drawSeatsAndPot(const TableRecord& record, WindowModel& window, int chipViewMode)
{
    const int firstField = chipViewMode == StackView ? field::SeatStacks : field::SeatLastBets;
    const int own = record.ownSeat();
    for (int seat = 1; seat <= 9; ++seat)
        ChipShow(window, record[field::seatField(firstField, seat)],
                 groupBase(displayPositionOfSeat(seat, own)));
    ChipShow(window, record[field::Pot], PotBase);
}

bool ChipStacksDrawing::AmChipViewUpdate(TableRecord& record, WindowModel& window, int chipViewMode,
                                         ChipRefreshHost& host)
{
    const std::string& request = record[field::ChipRefresh];
    // This is a text comparison: empty, "0" and anything that sorts before "0", such as "-1",
    // count as no request.
    if (request <= std::string("0")) return false;
    if (request == std::to_string(chipRefresh::ClearAndRedraw)) {
        clearTable(window);
        host.clearTableExtras();
    }
    // The request is reset and pushed before drawing, so the next call finds no request pending.
    record.set(field::ChipRefresh, std::to_string(chipRefresh::None));
    host.push(channel::ChipRefresh);
    // Hiding all 70 images first clears digits left by a longer earlier amount, since ChipShow
    // leaves images past an amount's length alone.
    hideChips(window);
    drawSeatsAndPot(record, window, chipViewMode);
    return true;
}

} // namespace vantor
