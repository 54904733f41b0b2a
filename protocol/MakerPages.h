#pragma once

#include <string_view>

namespace vantor::makerpage {

// The pages of the maker's web services (VantorMaker) that the player program calls or shows.
// Mail pages take the mail query keys below; their reply is a short confirmation text, empty or
// an HTTP error when the order was not taken.
constexpr std::string_view Invitation = "/Inviteafriend/WebSend4D.asp";
constexpr std::string_view LockBoxRegistration = "/mailpool/WebACreg.asp";
constexpr std::string_view LockBoxWithdrawal = "/mailpool/WebACwit.asp";
// The Pellion poker league's page and the support site.
constexpr std::string_view League = "/pellion/digital";
constexpr std::string_view Support = "/support/";
// The published update files live under this folder of the maker's web server.
constexpr std::string_view UpdateFolder = "/vpl/update/usa/";

} // namespace vantor::makerpage

namespace vantor::mailquery {

// The query keys of every mail page, in the order the player program sends them.
constexpr std::string_view EmailTo = "admin_emailto";
constexpr std::string_view TableCode = "admin_tablecode";
constexpr std::string_view Name = "admin_name";
constexpr std::string_view SendToName = "sendto_name";
constexpr std::string_view AccessId = "admin_accessid";

// The access id both sides know unless their settings name another.
constexpr std::string_view DefaultAccessId = "TKdma8261RPsv";
// The name the lock box requests send as the addressee at the league.
constexpr std::string_view LockBoxAddressee = "Aldo";

} // namespace vantor::mailquery
