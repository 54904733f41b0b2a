#pragma once

#include "platform/WindowModel.h"
#include "table/link/TableRecord.h"

#include <array>
#include <string_view>

namespace vantor {

// The dealer and blind disks on the inner ring of the table. Field 87 holds six characters: the
// seat numbers of markers 1, 2 and 3, then their kinds (0 dealer button, 1 big blind, 2 small
// blind); each character is read by itself, a non-digit or a missing one as 0. Field 165 lists the
// seats in the hand as digits run together, so its length counts the players.
//
// In a blinds game each marker shows its kind at its seat's display position, except that with
// fewer than three players the dealer and the big blind show the combined disk (3, "BB" over
// "D"). In any other game only the dealer button is drawn. A later marker at the same position
// replaces an earlier one. A marker whose seat digit is not 1 to 9, or whose kind is not a
// picture, is not drawn. Without a seat in field 18 no marker is shown.
namespace blindmarkers {

// No disk at a position.
constexpr int NoDisk = -1;

// "blinds" after lower-casing: the game style of a blinds game.
bool isBlindsStyle(std::string_view style);

// The disk kind (0 to 3) or NoDisk at each display position 0 to 8.
std::array<int, 9> diskKinds(int ownSeat, std::string_view markerCode, std::size_t playersInHand,
                             bool blindsGame);

// Hides all disks, then shows the ones of diskKinds with the window's disk pictures.
void AmBlindDiskPlace(const TableRecord& record, WindowModel& form, std::string_view tableStyle);

} // namespace blindmarkers

} // namespace vantor
