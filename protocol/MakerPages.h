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

// The query keys of the mail pages. Every page takes the recipient (EmailTo), the addressee's
// name (SendToName) and the access id. An invitation names the room directory (TableCode) and the
// inviting player's own name (Name). The lock box pages name the drawer: its box number
// (TableCode), the player's nickname and player id, and the drawer key that only the program
// that registered the drawer holds; a registration adds the full name (Name), the birth date
// ("YYYY-MM-DD") and the player's e-mail address, a withdrawal where to pay (ZelleTo) and the
// whole amount. Each value travels under its own key, so no value can be mistaken for another.
constexpr std::string_view EmailTo = "admin_emailto";
constexpr std::string_view TableCode = "admin_tablecode";
constexpr std::string_view Name = "admin_name";
constexpr std::string_view SendToName = "sendto_name";
constexpr std::string_view Nickname = "player_nickname";
constexpr std::string_view PlayerId = "player_id";
constexpr std::string_view BirthDate = "birth_date";
constexpr std::string_view PlayerEmail = "player_email";
constexpr std::string_view ZelleTo = "zelle_to";
constexpr std::string_view Amount = "amount";
constexpr std::string_view DrawerKey = "drawer_key";
constexpr std::string_view AccessId = "admin_accessid";

// The access id that older installations shared: public, so the maker never takes it.
constexpr std::string_view RetiredAccessId = "TKdma8261RPsv";
// The name the lock box requests send as the addressee at the league.
constexpr std::string_view LockBoxAddressee = "Aldo";

} // namespace vantor::mailquery

namespace vantor::makerrefusal {

// Why a mail page refused an order: its reply body starts with one of these words and ": ",
// followed by a sentence for a person; the player program turns the word into its own message.
constexpr std::string_view AccessId = "access-id";         // 403: not this maker's access id
constexpr std::string_view Throttled = "throttled";        // 503: too many wrong access ids
constexpr std::string_view Recipient = "recipient";        // 400: not one e-mail address
constexpr std::string_view Name = "name";                  // 400: a name breaks the name rule
constexpr std::string_view Room = "room";                  // 400: no room directory
constexpr std::string_view Drawer = "drawer";              // 400: box number, nickname or id
constexpr std::string_view BirthDate = "birth-date";       // 400: no real date, or too young
constexpr std::string_view PlayerEmail = "player-email";   // 400: not one e-mail address
constexpr std::string_view ZelleTo = "zelle-to";           // 400: no phone number or address
constexpr std::string_view Amount = "amount";              // 400: no whole amount
constexpr std::string_view NotLeague = "not-league";       // 403: lock box mail elsewhere
constexpr std::string_view AddressLimit = "address-limit"; // 429: invitations to one address
constexpr std::string_view Busy = "busy";                  // 429: the hour's budget is spent
constexpr std::string_view DrawerLimit = "drawer-limit";   // 429: withdrawals of one drawer
constexpr std::string_view DrawerTaken = "drawer-taken";   // 409: registered by another key
constexpr std::string_view DrawerKey = "drawer-key";       // 403: the key does not prove it
constexpr std::string_view Method = "method";              // 405: GET only

} // namespace vantor::makerrefusal
