#pragma once

#include "platform/WindowModel.h"

#include <string>

namespace vantor::showdown {

// Names of the table window's showdown displays. The winners panel holds the multi-line winners
// text over the winner picture; the evaluation panel has nine winner rows (amount, seat, name,
// five card images each, 45 card images in all), nine result lines, the countdown label and a
// picture kept at its bottom edge; the progress board has four lights; one winner highlight
// lies at each display position 0-8.
inline const std::string WinnersPanel = "WinnersPanel";
inline const std::string WinnersText = "WinnersText";
inline const std::string WinnerPicture = "WinnerPicture";
inline const std::string WinnersTitle = "WinnersTitle";
inline const std::string EvaluationPanel = "EvaluationPanel";
inline const std::string Countdown = "EvalCountdown";
inline const std::string EvaluationTitle = "EvalTitle";
inline const std::string PanelBottom = "EvalBottom";
inline const std::string ProgressBoard = "ProgressBoard";
inline const std::string ExitNotice = "ExitNotice";

inline std::string panelCard(int index)
{
    return WindowModel::indexed("EvalCard", index);
} // 0-44
inline std::string rowAmount(int row)
{
    return WindowModel::indexed("EvalAmount", row);
} // 1-9
inline std::string rowSeat(int row)
{
    return WindowModel::indexed("EvalSeat", row);
} // 1-9
inline std::string rowName(int row)
{
    return WindowModel::indexed("EvalName", row);
} // 1-9
inline std::string resultLine(int row)
{
    return WindowModel::indexed("EvalResult", row);
} // 1-9
inline std::string progressLight(int light)
{
    return WindowModel::indexed("ProgressLight", light);
} // 1-4
inline std::string winnerHighlight(int position)
{
    return WindowModel::indexed("WinnerHighlight", position);
}

// Places (twips) of the showdown's displays in the middle of the table: the progress board right
// of the pot counter, the exit notice under the board with the leave plate (the table window's
// countdown panel) at its right.
inline constexpr Twips ProgressBoardPlace{8130, 2460, 1860, 420};
inline constexpr Twips ExitNoticePlace{4845, 5010, 3900, 285};
inline constexpr Twips LeavePlatePlace{8865, 4980, 1500, 300};

// Controls of other table displays that the showdown and the table clear touch.
inline std::string seatCard1(int position)
{
    return WindowModel::indexed("Image1", position);
}
inline std::string seatCard2(int position)
{
    return WindowModel::indexed("Image6", position);
}
inline std::string actionButton(int index)
{
    return WindowModel::indexed("Image29", index);
}
inline std::string betLabel(int position)
{
    return WindowModel::indexed("Label22", position);
}
inline std::string highlightFrame(int position)
{
    return WindowModel::indexed("Shape3", position);
}
inline const std::string PotLabel = "Label2(9)";
inline const std::string DealerStatus = "Picture16";
inline const std::string DealerProgress = "Image35";
// The dealer status picture takes one of its four pictures "Picture23(0)"-"Picture23(3)": the
// picture that control holds, or the catalogue key when the window lacks it.
inline std::string dealerStatusPicture(const WindowModel& window, int index)
{
    const std::string source = WindowModel::indexed("Picture23", index);
    return window.has(source) ? window[source].picture : "status/" + std::to_string(index);
}

// Sets a control's visibility when the window has it; a missing control is skipped.
inline void setVisible(WindowModel& window, const std::string& name, bool visible)
{
    if (window.has(name)) window[name].visible = visible;
}

} // namespace vantor::showdown
