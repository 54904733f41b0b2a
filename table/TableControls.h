#pragma once

#include "platform/WindowModel.h"

#include <string>
#include <vector>

namespace vantor {

// The controls of the table window (`Form1`) that its frame creates, by name. Indexed members are
// named "Name(i)": card images Image1(p)/Image6(p), seat plates SeatPlate(p) and peek labels
// PeekLabel(p) by display position p = 0 to 8; the hidden plate pictures PlatePicture(i) by seat
// index i = 0 to 8 (seat i + 1); board cards Image2(0) to Image2(4); the dealer status pictures
// Picture23(0) to Picture23(3); table monitor rows MonitorRow(1) to MonitorRow(12).
namespace controls {
constexpr const char* LimitWarningMinimum = "Picture31";
constexpr const char* LimitWarningMaximum = "Picture32";
constexpr const char* DealerStatus = "Picture16";
constexpr const char* DealerStatusPictures = "Picture23";
constexpr const char* ProgressImage = "Image35";
constexpr const char* SitOutBadge = "Image26";
constexpr const char* SitOutCount = "Label29";
constexpr const char* FirstCards = "Image1";
constexpr const char* SecondCards = "Image6";
constexpr const char* BoardCards = "Image2";
constexpr const char* SeatPlates = "SeatPlate";
constexpr const char* PlatePictures = "PlatePicture";
constexpr const char* PeekLabels = "PeekLabel";
constexpr const char* LiveDealerMarker = "LiveDealerMarker";
constexpr const char* TalkPanel = "TalkPanel";
constexpr const char* TalkList = "TalkList";
constexpr const char* TalkInput = "TalkInput";
constexpr const char* TalkSend = "TalkSend";
constexpr const char* TalkMarker = "TalkMarker";
constexpr const char* CannedComments = "CannedComments";
constexpr const char* InvitePanel = "InvitePanel";
constexpr const char* TableMonitor = "TableMonitor";
constexpr const char* MonitorRows = "MonitorRow";
constexpr const char* MonitorHeading = "MonitorHeading";
constexpr const char* MonitorHeader = "MonitorHeader";
constexpr const char* SeatedPanel = "SeatedPanel";
constexpr const char* SeatedHeading = "SeatedHeading";
constexpr const char* SeatedList = "SeatedList";
constexpr const char* EvaluationPanel = "EvaluationPanel";
constexpr const char* EvaluationBottom = "EvalBottom";
constexpr const char* CountdownPanel = "CountdownPanel";
constexpr const char* CountdownLabel = "EvalCountdown";
constexpr const char* WinnersPanel = "WinnersPanel";
constexpr const char* NoticePanel = "NoticePanel";
constexpr const char* FeltwiseLabel = "FeltwiseLabel";
constexpr const char* Browser = "Browser";
constexpr const char* WideArrow = "WideArrow";     // left-pointing, shown while the window is wide
constexpr const char* NarrowArrow = "NarrowArrow"; // right-pointing, shown while the window is narrow
constexpr const char* LobbyMenu = "MenuLobby";
constexpr const char* QuitGameItem = "MenuQuitGame";

inline std::string at(const char* name, int index)
{
    return WindowModel::indexed(name, index);
}
} // namespace controls

// The table window's sizes in twips.
namespace tablesize {
constexpr int Height = 10860;
constexpr int Wide = 19410;
constexpr int Narrow = 15420;
} // namespace tablesize

// The canned table-talk comments, in the order the canned comment box lists them.
const std::vector<std::string>& cannedComments();

} // namespace vantor
