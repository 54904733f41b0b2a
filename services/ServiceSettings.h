#pragma once

#include <string>

namespace vantor {

// Where the side services reach the maker's web services: the base address (scheme, host and
// port, no trailing "/"), the access id every mail request carries and the league's e-mail
// address that the lock box mails to. The program's settings file names all three.
struct MakerLink
{
    std::string address = "http://127.0.0.1:18090";
    std::string accessId = "TKdma8261RPsv";
    std::string leagueEmail = "lockbox@pellion-league.example";
};

// The login and port of the room host's avatar upload server (FTP), from the settings file.
struct FtpLogin
{
    std::string user = "FTPuser";
    std::string password = "Tavin924870";
    int port = 21;
};

} // namespace vantor
