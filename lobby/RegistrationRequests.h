#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor {

// The requests of account registration and the reading of their replies.
//
// Registration number: "http://" + room host + "/Registration/RegNumber.asp?link=" + link.
// Registration: "http://" + H + "/gameplay/GregistBROW.asp?UbrowserID=" + id + "&URT1=" + H +
// "&URT2=" + browser PN + "&URT3=" + browser PP + "&URT4=" + nickname, for the room host H and
// its three following rooms. The room host is the URL's host and path as it stands; every query
// value is percent-encoded, so a nickname holding "&", "#" or "=" cannot add or change a
// parameter (the room server decodes the values).
namespace registration {

constexpr std::string_view DefaultNickname = "Poker Player";
constexpr std::size_t NicknameLength = 14;
// A registration number reply shorter than this cannot hold an account and is refused.
constexpr std::size_t MinimumReplyLength = 20;
// The registration number page is asked this often before the program gives up.
constexpr int NumberAttempts = 4;

std::string numberUrl(std::string_view roomHost, std::string_view link);
std::string registerUrl(std::string_view host, std::string_view playerId, std::string_view browserPN,
                        std::string_view browserPP, std::string_view nickname);

// The player id of a registration number reply. CR and LF are skipped; "," and ";" end a token;
// a token ended by "," is trimmed of blanks and becomes the id (a later one replaces an earlier
// one); a token ended by ";" is not used; text after the last separator is ignored. So
// "id,value;" gives "id". Empty when no token ends with ",".
std::string playerIdOfReply(std::string_view reply);

// The nickname sent with the registration: "Poker Player" for an empty one, otherwise its first
// 14 characters (UTF-8 characters, never a cut inside one).
std::string nicknameToSend(std::string_view nickname);

} // namespace registration

} // namespace vantor
