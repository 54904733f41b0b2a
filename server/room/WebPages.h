#pragma once

#include <string>
#include <vector>

namespace vantor::server {

// The HTML pages the player program shows in its browser: the server's lobby page, a room's
// lobby, club and charity pages, and the player manual. Every outside text is HTML-escaped.
namespace webpages {

struct TableLine
{
    std::string description;
    std::vector<std::string> seated;
};

std::string serverLobby();
std::string roomLobby(const std::string& code, const std::vector<TableLine>& tables);
std::string roomClub(const std::string& code, const std::vector<TableLine>& tables);
std::string roomCharity(const std::string& code);
std::string playerManual();
// The rest of the gate check page after the room code that begins it.
std::string gateCheck(const std::string& code);

} // namespace webpages

} // namespace vantor::server
