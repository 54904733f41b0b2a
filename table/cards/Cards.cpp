/*
 * Maps card codes to picture indexes for CardLookup, and drives the board images and street
 * markers from the board stage. addControls has to run before AmUpdateCardVis, because
 * showIfPresent skips any control the window lacks.
 */
#include "table/cards/Cards.h"

namespace vantor {

namespace {
constexpr std::string_view kRanks = "23456789TJQKA";
constexpr std::string_view kSuits = "CDHS";
constexpr int kBackIndex = 52;

void showIfPresent(WindowModel& window, const std::string& name, bool visible)
{
    if (window.has(name)) window[name].visible = visible;
}
} // namespace

std::optional<int> cardPictureIndex(std::string_view code)
{
    // The hidden card is matched before the length check and maps to the back picture, 52.
    if (code == "00") return kBackIndex;
    if (code.size() != 2) return std::nullopt;
    const auto rank = kRanks.find(code[0]);
    const auto suit = kSuits.find(code[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    // Rank and suit are their positions in kRanks and kSuits. For "KD", K is at 11 and D at 1, so
    // the index is 4 * 11 + 1 = 45.
    return static_cast<int>(4 * rank + suit);
}

std::string cardPicture(int index)
{
    return "card/" + std::to_string(index);
}

void CardLookup::ShowTheCard()
{
    if (const auto index = cardPictureIndex(CardToShow)) CardImageIndex = *index;
}

int CardLookup::show(std::string_view code)
{
    CardToShow = std::string(code);
    ShowTheCard();
    return CardImageIndex;
}

void BoardVisibility::addControls(WindowModel& window)
{
    for (int i = 0; i < BoardImages; ++i)
        if (!window.has(boardImage(i))) window.add(boardImage(i), ControlKind::Picture, {}).visible = false;
    // Three small card backs lying slightly offset near the top of the table, beside the muck pile.
    for (int i = 0; i < StreetMarkers; ++i) {
        if (window.has(streetMarker(i))) continue;
        // Each marker sits 90 to the right of and 30 below the last. Marker 2 lands at 6420, 1320
        // and shows the card back.
        Control& marker =
            window.add(streetMarker(i), ControlKind::Picture, {6240 + 90 * i, 1260 + 30 * i, 375, 510});
        marker.picture = cardPicture(52);
        marker.visible = false;
    }
}

int BoardVisibility::AmUpdateCardVis(const TableRecord& record, WindowModel& window, int BoardStage)
{
    const std::string& stage = record[field::BoardStage];
    int shown = 0; // board images switched on; the street markers follow as shown - 2
    if (stage == "1") {
        for (int i = 0; i < BoardImages; ++i)
            showIfPresent(window, boardImage(i), false);
        for (int i = 0; i < StreetMarkers; ++i)
            showIfPresent(window, streetMarker(i), false);
        window.touch();
        return 1;
    }
    // Any other text, including empty, returns before the window is touched, so the shown images
    // and the stored stage stay as they were.
    if (stage == "2")
        shown = 3;
    else if (stage == "3")
        shown = 4;
    else if (stage == "4")
        shown = 5;
    else
        return BoardStage;
    for (int i = 0; i < shown; ++i)
        showIfPresent(window, boardImage(i), true);
    for (int i = 0; i < shown - 2; ++i)
        showIfPresent(window, streetMarker(i), true);
    window.touch();
    // The returned stage equals the stage number. For "3", shown is 4, two markers are switched
    // on, and 3 is returned.
    return shown - 1;
}

} // namespace vantor
