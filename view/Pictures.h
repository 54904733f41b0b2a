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
// picture (the control then shows nothing). The naming functions are inline, so the models of
// table/ and lobby/ can name pictures without linking this library.

namespace detail {
// family + "/" + index when the index lies within low..high, else the empty text.
inline std::string numbered(const char* family, int index, int low, int high)
{
    if (index < low || index > high) return {};
    return std::string(family) + "/" + std::to_string(index);
}
} // namespace detail

// Card pictures, index = 4 * (rank value - 2) + suit order (C 0, D 1, H 2, S 3); 52 is the back.
inline constexpr int cardCount = 53;
inline constexpr int cardBackIndex = 52;
inline std::string card(int index)
{
    return detail::numbered("card", index, 0, cardCount - 1);
}
inline std::string cardBack()
{
    return card(cardBackIndex);
}

// The table and its felt in ten variants: 0 with no section lit, p + 1 with the felt section in
// front of display position p (0 to 8) lit.
inline constexpr int tableVariantCount = 10;
inline std::string table(int variant)
{
    return detail::numbered("table", variant, 0, tableVariantCount - 1);
}
inline std::string tablePlain()
{
    return table(0);
}
inline std::string tableLit(int position)
{
    return position >= 0 && position <= 8 ? table(position + 1) : std::string();
}

// A stack of `digit` chips (0 to 9), the picture of one decimal digit of an amount.
inline std::string chips(int digit)
{
    return detail::numbered("chip", digit, 0, 9);
}
// The digit pictures of the pot counter, 0 to 9.
inline std::string potDigit(int digit)
{
    return detail::numbered("digit", digit, 0, 9);
}
// The seat-number plates "1" to "9", by seat number.
inline std::string seatPlate(int seat)
{
    return detail::numbered("plate", seat, 1, 9);
}

// Marker disks by kind: 0 dealer button "D", 1 big blind "BB", 2 small blind "SB", 3 the
// combined disk with "BB" over "D".
enum MarkerKind
{
    DealerMarker = 0,
    BigBlindMarker = 1,
    SmallBlindMarker = 2,
    CombinedMarker = 3,
};
inline std::string marker(int kind)
{
    return detail::numbered("marker", kind, DealerMarker, CombinedMarker);
}

inline std::string foldPlate()
{
    return "fold";
} // the red FOLD plate over a folded seat's cards
inline std::string silhouette()
{
    return "silhouette";
} // the default face of a seat: a figure without a face
inline std::string actedMarker()
{
    return "acted";
} // the own action marker, shown once the player acted
inline std::string winnerHighlight()
{
    return "highlight";
} // the glow put around a winning seat
inline std::string chipView()
{
    return "chipview";
} // the chip view image switching bets and stacks

// Dealer status pictures: 0 PLEASE WAIT TO BE SEATED, 1 ANTE IN, 2 BEGIN NEW HAND,
// 3 HAND HAS ENDED.
inline constexpr int dealerStatusCount = 4;
inline std::string dealerStatus(int index)
{
    return detail::numbered("status", index, 0, dealerStatusCount - 1);
}
// The striped progress image laid over the dealer status picture: frames 1, 2 and 3.
inline std::string progressFrame(int frame)
{
    return detail::numbered("progress", frame, 1, 3);
}
// The showdown's progress board with its four lights (all off; the lights are drawn on it).
inline std::string progressBoard()
{
    return "progressboard";
}
// A lit lamp of the progress board, laid over one of its four sockets.
inline std::string progressLamp()
{
    return "progresslamp";
}
// The plate that leaves the table during a showdown, reading LEAVE TABLE.
inline std::string leaveButton()
{
    return "button/leave";
}
// The winner backdrop by game kind: "C" cash, anything else practice.
inline std::string winnerBackdrop(std::string_view gameKind)
{
    return gameKind == "C" ? "winner/cash" : "winner/practice";
}

// Action buttons in the order of the window's row: 0 QUIT TABLE, 1 FOLD, 2 CHECK, 3 BET / RAISE,
// 4 CALL, 5 ALL IN.
inline constexpr int actionButtonCount = 6;
inline std::string actionButton(int index)
{
    return detail::numbered("action", index, 0, actionButtonCount - 1);
}
inline std::string sitOutButton()
{
    return "button/sitout";
}
inline std::string sitOutBadge()
{
    return "badge/sitout";
}
inline std::string timeBankButton()
{
    return "button/timebank";
}
// Pre-selection box pictures: off (0) and on (1).
inline std::string preselection(bool on)
{
    return on ? "preselect/1" : "preselect/0";
}
// Bet amount warnings: Minimum bet required, Bet exceeds table limit.
inline std::string minimumBetWarning()
{
    return "warning/minimum";
}
inline std::string tableLimitWarning()
{
    return "warning/limit";
}

// Toolbar buttons: 0 a person, 1 a question mark, 2 a person with a plus, 3 playing cards,
// 4 a video camera, 5 a speech bubble.
inline constexpr int toolbarButtonCount = 6;
inline std::string toolbarButton(int index)
{
    return detail::numbered("toolbar", index, 0, toolbarButtonCount - 1);
}
// The narrow/wide switch arrows (also the hand history's arrows) and the turn pointer at the
// start of the action buttons.
inline std::string leftArrow()
{
    return "arrow/left";
}
inline std::string rightArrow()
{
    return "arrow/right";
}
inline std::string turnPointer()
{
    return "pointer";
}
// The close mark of the talk panel: a cross in a small round button.
inline std::string closeMark()
{
    return "closemark";
}
// The video frame shown while no live video plays.
inline std::string videoFrame()
{
    return "videoframe";
}

// Status boards: the column header over the table lists and the table monitor heading.
inline std::string boardHeader()
{
    return "board/header";
}
inline std::string monitorHeading()
{
    return "board/monitor";
}
// The strip at the bottom edge of the showdown's evaluation panel.
inline std::string evaluationBottom()
{
    return "board/evaluation";
}
// The notice panel at the top of the table: a text about the dealing and a close mark.
inline std::string noticePanel()
{
    return "notice";
}

// The lobby's picture tabs, each with a normal and a highlighted picture.
enum class LobbyTab
{
    LockBox,
    League,
};
inline std::string lobbyTab(LobbyTab tab, bool highlighted)
{
    std::string key = tab == LobbyTab::LockBox ? "tab/lockbox" : "tab/league";
    return highlighted ? key + "/lit" : key;
}

// Window backgrounds.
inline std::string lobbyBackground()
{
    return "background/lobby";
}
inline std::string tableBackground()
{
    return "background/table";
}

// Every key the artwork draws, each once, family by family.
std::vector<std::string> allKeys();

// The index of a numbered key: key must be family + "/" + a decimal number without leading
// zeros (or "0") within low..high. "card/12" in family "card" gives 12; "card/012", "card/",
// "card/53" (above high) and "cards/1" give nothing.
std::optional<int> keyIndex(std::string_view key, std::string_view family, int low, int high);

} // namespace vantor::pictures
