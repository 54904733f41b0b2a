/*
 * Works out which dealer or blind disk stands at each of the nine display positions and shows them
 * on the table window. diskKinds does all the deciding from the own seat, the six-character marker
 * code, the number of players and whether the game is a blinds game. AmBlindDiskPlace reads those
 * inputs from the table record and copies each chosen disk's picture from the window's template
 * picture controls.
 */
#include "view/BlindMarkers.h"

#include "view/SeatDisplayControls.h"

#include <cctype>

namespace vantor::blindmarkers {

namespace {

// Character index of markerCode read by itself; a non-digit or a missing character is 0.
int digitAt(std::string_view markerCode, std::size_t index)
{
    if (index >= markerCode.size()) return 0;
    const char c = markerCode[index];
    // Each character is one digit: in "351012", marker 1 is seat 3 with kind 0.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

} // namespace

bool isBlindsStyle(std::string_view style)
{
    // The length check comes first, so the loop below can index both texts at the same i.
    constexpr std::string_view blinds = "blinds";
    if (style.size() != blinds.size()) return false;
    for (std::size_t i = 0; i < style.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(style[i])) != blinds[i]) return false;
    return true;
}

std::array<int, 9> diskKinds(int ownSeat, std::string_view markerCode, std::size_t playersInHand,
                             bool blindsGame)
{
    std::array<int, 9> kinds;
    kinds.fill(NoDisk);
    // Without a valid own seat, no display position can be worked out, so every position stays
    // NoDisk.
    if (ownSeat < 1 || ownSeat > 9) return kinds;
    for (std::size_t m = 0; m < 3; ++m) {
        const int seat = digitAt(markerCode, m);
        // A missing kind reads as 0, so a code of just "3" puts the dealer button at seat 3.
        const int kind = digitAt(markerCode, 3 + m);
        // A missing seat character reads as 0, so its marker is skipped.
        if (seat < 1 || seat > 9) continue;
        const auto position = static_cast<std::size_t>(displayPositionOfSeat(seat, ownSeat));
        if (blindsGame) {
            if (kind > 3) continue;
            // With two players, code "351012" gives kind 3 at seat 3 (dealer 0) and at seat 5 (big
            // blind 1), and kind 2 at seat 1.
            kinds[position] = playersInHand < 3 && (kind == 0 || kind == 1) ? 3 : kind;
        } else if (kind == 0) {
            kinds[position] = 0;
        }
    }
    return kinds;
}

void AmBlindDiskPlace(const TableRecord& record, WindowModel& form, std::string_view tableStyle)
{
    using seatctl::at;
    // The field's length counts the players, so "357" gives 3.
    const std::size_t players = record[field::DealtSeats].size();
    const auto kinds =
        diskKinds(record.ownSeat(), record[field::MarkerCode], players, isBlindsStyle(tableStyle));
    for (int p = 0; p < 9; ++p) {
        Control& disk = form[at(seatctl::BlindDisks, p)];
        const int kind = kinds[static_cast<std::size_t>(p)];
        disk.visible = kind != NoDisk;
        // The picture is taken from the template control for that kind; a hidden disk keeps its
        // old picture.
        if (kind != NoDisk) disk.picture = form[at(seatctl::BlindDiskPictures, kind)].picture;
    }
    form.touch();
}

} // namespace vantor::blindmarkers
