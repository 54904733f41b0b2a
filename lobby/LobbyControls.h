#pragma once

#include "platform/WindowModel.h"

#include <string>

namespace vantor {

// The controls of the lobby window (`Form2`) by name. The twelve table list rows are
// TableRow(0) to TableRow(11). The login, key and table list panels lie on top of each other in
// the panel area (the login panel topmost), over the clickable background picture.
namespace lobbyctl {
constexpr const char* Browser = "Browser";
constexpr const char* MainPanel = "MainPanel";
constexpr const char* PlayerLine = "PlayerLine";
constexpr const char* IdLine = "IdLine";
constexpr const char* LeaveRoom = "LeaveRoom";
constexpr const char* AddRoom = "AddRoom";
constexpr const char* TakeSeat = "TakeSeat";
constexpr const char* PanelBackground = "PanelBackground";
constexpr const char* TableListPanel = "TableListPanel";
constexpr const char* ListHeader = "ListHeader";
constexpr const char* TableRows = "TableRow";
constexpr const char* KeyPanel = "KeyPanel";
constexpr const char* SelectHeading = "SelectHeading";
constexpr const char* KeyList = "KeyList";
constexpr const char* RenameRoom = "RenameRoom";
constexpr const char* EnterRoom = "EnterRoom";
constexpr const char* LoginPanel = "LoginPanel";
constexpr const char* LoginHeading = "LoginHeading";
constexpr const char* PasswordBox = "PasswordBox";
constexpr const char* ForgotPassword = "ForgotPassword";
constexpr const char* SeatedPanel = "SeatedPanel";
constexpr const char* SeatedRowNumber = "SeatedRowNumber";
constexpr const char* SeatedList = "SeatedList";
constexpr const char* SeatedClose = "SeatedClose";
constexpr const char* PlayerCaption = "PlayerCaption";
constexpr const char* PlayerPicture = "PlayerPicture";
constexpr const char* PlayerCardName = "PlayerCardName";
constexpr const char* Balance = "Balance";
constexpr const char* Points = "Points";
constexpr const char* RoomTime = "RoomTime";
constexpr const char* AvatarButton = "AvatarButton";
constexpr const char* ExitButton = "ExitButton";
constexpr const char* HelpButton = "HelpButton";
constexpr const char* SettingsButton = "SettingsButton";
constexpr const char* LockBoxTab = "LockBoxTab";
constexpr const char* LeagueTab = "LeagueTab";
constexpr const char* LobbyTab = "LobbyTab";
constexpr const char* ClubTab = "ClubTab";

inline std::string row(int index)
{
    return WindowModel::indexed(TableRows, index);
}
} // namespace lobbyctl

// The lobby window's sizes in twips and its row colours.
namespace lobbysize {
constexpr int Width = 15465;
constexpr int LoadHeight = 10935;
constexpr int Height = 10865;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Grey = 0xE0E0E0;
constexpr std::uint32_t Selected = 0xC0C0FF;
} // namespace lobbysize

// Creates the lobby's controls in a fresh window model, in their drawing order.
void addLobbyControls(WindowModel& form);

} // namespace vantor
