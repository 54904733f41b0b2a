#pragma once

#include "server/http/HttpReply.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::server {

// The live videos a room with a live dealer offers: the dealer's video "Dealer.mp4" and the seat
// cameras "Seat1.mp4" to "Seat9.mp4", served from the room server's video folder under "/live/".
// Only those ten names are served, so no request reaches another file of the folder or outside it.
namespace livevideo {
constexpr std::string_view PathPrefix = "/live/";

// The address of a live video file at the room server named by host ("ip:port").
std::string address(const std::string& host, std::string_view file);
// Fields 128 ("1"), 129 (the dealer's video) and 78 to 86 (seat k's camera at 77 + k) of a pull
// record for a room with a live dealer.
void fillFields(std::vector<std::string>& fields, const std::string& host);
// The video page for a request path under PathPrefix: the file, or not found.
HttpReply page(const std::filesystem::path& folder, const std::string& path);
} // namespace livevideo

} // namespace vantor::server
