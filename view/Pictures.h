#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::pictures {

// The catalogue of the program's own pictures. A window model names a picture by its key, a short
// text of a family and, for numbered families, a decimal index without leading zeros: "card/12",
// "chip/5", "table/3". The Qt layer draws each key at the size of the control showing it. A
// function given an index outside its family's range returns the empty text, which names no
// picture (the control then shows nothing).

// Card pictures, index = 4 * (rank value - 2) + suit order (C 0, D 1, H 2, S 3); 52 is the back.
inline constexpr int cardCount = 53;
inline constexpr int cardBackIndex = 52;
std::string card(int index);
std::string cardBack();

// The table and its felt in ten variants: 0 with no section lit, p + 1 with the felt section in
// front of display position p (0 to 8) lit.
inline constexpr int tableVariantCount = 10;
std::string table(int variant);
std::string tablePlain();
std::string tableLit(int position);

// A stack of `digit` chips (0 to 9), the picture of one decimal digit of an amount.
std::string chips(int digit);
// The digit pictures of the pot counter, 0 to 9.
std::string potDigit(int digit);
// The seat-number plates "1" to "9", by seat number.
std::string seatPlate(int seat);

// Marker disks by kind: 0 dealer button "D", 1 big blind "BB", 2 small blind "SB", 3 the
// combined disk with "BB" over "D".
enum MarkerKind
{
    DealerMarker = 0,
    BigBlindMarker = 1,
    SmallBlindMarker = 2,
    CombinedMarker = 3,
};
std::string marker(int kind);

std::string foldPlate();       // the red plate reading FOLD laid over a folded seat's cards
std::string silhouette();      // the default face of a seat: a figure without a face
std::string actedMarker();     // the own action marker, shown once the player has acted
std::string winnerHighlight(); // the glow put around a winning seat
std::string chipView();        // the chip view image that switches between bets and stacks

// Dealer status pictures: 0 PLEASE WAIT TO BE SEATED, 1 ANTE IN, 2 BEGIN NEW HAND,
// 3 HAND HAS ENDED.
inline constexpr int dealerStatusCount = 4;
std::string dealerStatus(int index);
// The striped progress image laid over the dealer status picture: frames 1, 2 and 3.
std::string progressFrame(int frame);
// The showdown's progress board with its four lights (all off; the lights are drawn on it).
std::string progressBoard();
// The winner backdrop by game kind: "C" cash, anything else practice.
std::string winnerBackdrop(std::string_view gameKind);

// Action buttons in the order of the window's row: 0 QUIT TABLE, 1 FOLD, 2 CHECK, 3 BET / RAISE,
// 4 CALL, 5 ALL IN.
inline constexpr int actionButtonCount = 6;
std::string actionButton(int index);
std::string sitOutButton();
std::string sitOutBadge();
std::string timeBankButton();
// Pre-selection box pictures: off (0) and on (1).
std::string preselection(bool on);
// Bet amount warnings: Minimum bet required, Bet exceeds table limit.
std::string minimumBetWarning();
std::string tableLimitWarning();

// Toolbar buttons: 0 a person, 1 a question mark, 2 a person with a plus, 3 playing cards,
// 4 a video camera, 5 a speech bubble.
inline constexpr int toolbarButtonCount = 6;
std::string toolbarButton(int index);
// The narrow/wide switch arrows and the turn pointer at the start of the action buttons.
std::string leftArrow();
std::string rightArrow();
std::string turnPointer();
// The video frame shown while no live video plays.
std::string videoFrame();

// Status boards: the column header over the table lists and the table monitor heading.
std::string boardHeader();
std::string monitorHeading();
// The strip at the bottom edge of the showdown's evaluation panel.
std::string evaluationBottom();
// The notice panel at the top of the table: a text about the dealing and a close mark.
std::string noticePanel();

// The lobby's picture tabs, each with a normal and a highlighted picture.
enum class LobbyTab
{
    LockBox,
    League,
};
std::string lobbyTab(LobbyTab tab, bool highlighted);

// Window backgrounds.
std::string lobbyBackground();
std::string tableBackground();

// Every key the artwork draws, each once, family by family.
std::vector<std::string> allKeys();

// The index of a numbered key: key must be family + "/" + a decimal number without leading
// zeros (or "0") within low..high. "card/12" in family "card" gives 12; "card/012", "card/",
// "card/53" (above high) and "cards/1" give nothing.
std::optional<int> keyIndex(std::string_view key, std::string_view family, int low, int high);

} // namespace vantor::pictures
