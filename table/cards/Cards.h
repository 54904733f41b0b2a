#pragma once

#include "platform/WindowModel.h"
#include "table/link/TableRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Card codes are two upper-case characters, rank ("2"-"9", "T", "J", "Q", "K", "A") then suit
// ("C", "D", "H", "S"); "00" is a card whose face is hidden. A code maps to one of 53 card
// pictures: 4 x (rank value - 2) + suit order (C 0, D 1, H 2, S 3), so "2C" is 0 and "AS" 51;
// "00" is 52, the card back. Anything else has no picture.
std::optional<int> cardPictureIndex(std::string_view code);

// The artwork key of card picture 0-52.
std::string cardPicture(int index);

// The one card lookup every card drawing goes through. `ShowTheCard` turns `CardToShow` into
// `CardImageIndex`; a text that is not one of the 53 codes (lower case, empty, partial) leaves
// `CardImageIndex` as it was, so the caller draws the previous picture again.
class CardLookup
{
public:
    std::string CardToShow;
    int CardImageIndex = 0;

    void ShowTheCard();
    // Sets `CardToShow`, looks it up and returns `CardImageIndex`.
    int show(std::string_view code);
};

// The board's five card images "Image2(0)"-"Image2(4)" and three street markers
// "Image20(0)"-"Image20(2)". Field 160 holds the board stage: "1" no board, "2" flop, "3" turn,
// "4" river. Stages 2-4 only switch images on (the images of later streets keep their state);
// stage 1 hides all of them; any other text changes nothing.
class BoardVisibility
{
public:
    static constexpr int BoardImages = 5;
    static constexpr int StreetMarkers = 3;

    static std::string boardImage(int index) { return WindowModel::indexed("Image2", index); }
    static std::string streetMarker(int index) { return WindowModel::indexed("Image20", index); }
    // Adds the board images and street markers that the window does not have yet.
    static void addControls(WindowModel& window);

    // Applies field 160 to the window and returns the new board stage (`BoardStage` unchanged
    // when the field is not one of the four stage texts).
    static int AmUpdateCardVis(const TableRecord& record, WindowModel& window, int BoardStage);
};

} // namespace vantor
