/*
 * Table-driven checks of three path classifiers: serverPageOf maps paths outside any room to a
 * ServerPage, roomPageOf maps paths below a room to a RoomPage, and pushChannel reads the channel
 * number out of a push page name. Each row pairs an input with its expected result, and the input
 * is streamed into the failure message so a failing row names itself.
 */
#include "server/room/RoomPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::server {
namespace {

// Only the lobby or manual path with at most one trailing slash matches, in any letter case; a
// doubled slash, the empty path and a page below a room all give None.
TEST(RoomPagesTest, PagesOutsideTheRooms)
{
    const std::vector<std::pair<std::string, ServerPage>> rows = {
        {"/", ServerPage::Lobby},
        {"/VNlobby/", ServerPage::Lobby},
        {"/VNlobby", ServerPage::Lobby},
        {"/vnlobby/", ServerPage::Lobby},
        {"/VNlobby//", ServerPage::None},
        {"/QXplayermanual", ServerPage::PlayerManual},
        {"/QXplayermanual/", ServerPage::PlayerManual},
        {"/gameplay/UplayerDN.asp", ServerPage::None},
        {"", ServerPage::None},
        {"/elsewhere", ServerPage::None},
    };
    for (const auto& [path, expected] : rows)
        EXPECT_EQ(serverPageOf(path), expected) << path;
}

// Page names match whatever their letter case, except the faces folder; channel pages end at 14,
// so Ch15 is None, and a slash after a page name is not accepted.
TEST(RoomPagesTest, PagesBelowARoomIgnoreLetterCase)
{
    const std::vector<std::pair<std::string, RoomPage>> rows = {
        {"/gameplay/UplayerDN.asp", RoomPage::Pull},
        {"/GAMEPLAY/uplayerdn.ASP", RoomPage::Pull},
        {"/gameplay/UupdateCh1.asp", RoomPage::Push},
        {"/gameplay/uupdatech14.asp", RoomPage::Push},
        {"/gameplay/UupdateCh15.asp", RoomPage::None},
        {"/gameplay/UupdateOL.asp", RoomPage::Offline},
        {"/gameplay/MupdatePullplayers.asp", RoomPage::OverviewPlayers},
        {"/gameplay/MupdatePullgames.asp", RoomPage::OverviewGames},
        {"/gameplay/UupdatePullNN.asp", RoomPage::SeatedPlayers},
        {"/secure/multiroomchk.asp", RoomPage::MultiRoomCheck},
        {"/secure/AvatarLogin.asp", RoomPage::AvatarLogin},
        {"/SECURE/avatarlogin.ASP", RoomPage::AvatarLogin},
        {"/Registration/RegNumber.asp", RoomPage::RegistrationNumber},
        {"/gameplay/GregistBROW.asp", RoomPage::Registration},
        {"/secure/GateCheck.html", RoomPage::GateCheck},
        {"/faces/123456.jpg", RoomPage::Face},
        {"/FACES/123456.jpg", RoomPage::None}, // a folder of pictures, matched with its case
        {"/VNlobby", RoomPage::ServerLobby},
        {"/branding/QXlobby/", RoomPage::RoomLobby},
        {"/branding/qxclub", RoomPage::RoomClub},
        {"/branding/QXcharity/", RoomPage::RoomCharity},
        {"/QXplayermanual/", RoomPage::PlayerManual},
        {"/", RoomPage::None},
        {"/gameplay/UplayerDN.asp/", RoomPage::None},
        {"/gameplay/Unknown.asp", RoomPage::None},
    };
    for (const auto& [page, expected] : rows)
        EXPECT_EQ(roomPageOf(page), expected) << page;
}

// Any name that is not a channel page from 1 to 14 gives 0: zero, a leading zero, 15 or more, no
// digits, extra characters before or after the extension, and the offline page. Case is ignored,
// as the uppercase row giving 3 shows.
TEST(RoomPagesTest, PushChannelsAreOneToFourteenWithoutLeadingZero)
{
    const std::vector<std::pair<std::string, int>> rows = {
        {"/gameplay/UupdateCh1.asp", 1},   {"/gameplay/UupdateCh9.asp", 9},
        {"/gameplay/UupdateCh10.asp", 10}, {"/gameplay/UupdateCh14.asp", 14},
        {"/GAMEPLAY/UUPDATECH3.ASP", 3},   {"/gameplay/UupdateCh0.asp", 0},
        {"/gameplay/UupdateCh01.asp", 0},  {"/gameplay/UupdateCh15.asp", 0},
        {"/gameplay/UupdateCh100.asp", 0}, {"/gameplay/UupdateCh.asp", 0},
        {"/gameplay/UupdateCh1x.asp", 0},  {"/gameplay/UupdateCh1.aspx", 0},
        {"/gameplay/UupdateOL.asp", 0},
    };
    for (const auto& [page, channel] : rows)
        EXPECT_EQ(pushChannel(page), channel) << page;
}

} // namespace
} // namespace vantor::server
