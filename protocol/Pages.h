#pragma once

#include <string_view>

namespace vantor::page {

// The room server's pages under a room ("http://" + room host + page) and the query keys the
// player program sends. Page names are matched without regard to letter case by the server.
constexpr std::string_view Pull = "/gameplay/UplayerDN.asp";
constexpr std::string_view PushPrefix = "/gameplay/UupdateCh"; // + channel + PushSuffix
constexpr std::string_view PushSuffix = ".asp";
constexpr std::string_view Offline = "/gameplay/UupdateOL.asp";
constexpr std::string_view OverviewPlayers = "/gameplay/MupdatePullplayers.asp";
constexpr std::string_view OverviewGames = "/gameplay/MupdatePullgames.asp";
constexpr std::string_view SeatedPlayers = "/gameplay/UupdatePullNN.asp";
constexpr std::string_view MultiRoomCheck = "/secure/multiroomchk.asp";
constexpr std::string_view GateCheck = "/secure/GateCheck.html";
// The avatar upload login (FTP user, password and port, one a line) for a registered player.
constexpr std::string_view AvatarUploadLogin = "/secure/AvatarLogin.asp";
constexpr std::string_view RegistrationNumber = "/Registration/RegNumber.asp";
constexpr std::string_view Registration = "/gameplay/GregistBROW.asp";

// Web pages of the room shown in the program's browser controls.
constexpr std::string_view LobbyPage = "/VNlobby/";
constexpr std::string_view BrandingLobby = "/branding/QXlobby/";
constexpr std::string_view BrandingClub = "/branding/QXclub/";
constexpr std::string_view BrandingCharity = "/branding/QXcharity/";
constexpr std::string_view PlayerManual = "/QXplayermanual";

// The room directory: "/QFX003-" followed by the five-digit room code.
constexpr std::string_view RoomPrefix = "/QFX003-";

// The players' pictures under a room: FacesFolder + six-digit player number + FaceExtension.
constexpr std::string_view FacesFolder = "/faces/";
constexpr std::string_view FaceExtension = ".jpg";

} // namespace vantor::page

namespace vantor::query {

constexpr std::string_view PlayerId = "UbrowserID";
constexpr std::string_view BrowserPN = "UbrowserPN";
constexpr std::string_view BrowserPP = "UbrowserPP";
constexpr std::string_view Value = "URT1"; // a push's value; the table position of the seated list
constexpr std::string_view Second = "URT2";
constexpr std::string_view Third = "URT3";
constexpr std::string_view Fourth = "URT4";
constexpr std::string_view RegistrationLink = "link";
constexpr std::string_view MultiRoomKeyword = "keyword";
constexpr std::string_view MultiRoomCheckWord = "multicheck"; // the value of MultiRoomKeyword
constexpr std::string_view MultiRoomPlayer = "PlayerID";

} // namespace vantor::query
