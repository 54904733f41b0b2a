#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// Board pictures: the dealer status pictures "status/0" to "status/3" (PLEASE WAIT TO BE SEATED,
// ANTE IN, BEGIN NEW HAND, HAND HAS ENDED), the striped progress image "progress/1" to
// "progress/3" (one third of a stripe further each frame), the showdown "progressboard" with four
// unlit lights, the winner backdrops "winner/cash" and "winner/practice", the table list column
// header "board/header", the "board/monitor" heading, the "board/evaluation" strip under the
// evaluation panel, the "notice" panel and the "videoframe". Returns false for a key of another
// family.
bool drawBoardPicture(QPainter& painter, std::string_view key, const QRectF& area);

// The column names of the table lists and the character column where each starts; a row of the
// lists is boardHeaderWidth characters wide in a fixed-pitch font.
struct BoardColumn
{
    const char* name;
    int firstCharacter;
};
inline constexpr BoardColumn boardColumns[] = {{"Table", 0},   {"C / P", 12},     {"Seated", 19},
                                               {"Buy-In", 28}, {"Min / Max", 40}, {"Blinds", 51},
                                               {"Ante", 60}};
inline constexpr int boardHeaderWidth = 66;

} // namespace vantor::art
