#pragma once

#include <string>

namespace vantor {

// Where the side services reach the maker's web services: the base address (scheme, host and
// port, no trailing "/"), the access id every mail request carries and the league's e-mail
// address that the lock box mails to. The program's settings file names all three; the access id
// has no default: each maker makes its own, and its host hands it to the programs.
struct MakerLink
{
    std::string address = "http://127.0.0.1:18090";
    std::string accessId;
    std::string leagueEmail = "lockbox@pellion-league.example";
};

// The login and port of the room's avatar upload server (FTP), as the room hands them to a
// registered player who asks for them; the program carries none of its own.
struct FtpLogin
{
    std::string user;
    std::string password;
    int port = 0;
};

} // namespace vantor
