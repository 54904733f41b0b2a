/*
 * Serves the ten videos of a live-dealer room and writes their addresses into a pull record.
 * fillFields() puts address(host, name) for Dealer.mp4 and Seat1.mp4 to Seat9.mp4 into the record.
 * page() maps a request path under PathPrefix back to a file in the video folder, accepts only
 * names that servedName() approves, and reads the whole file into the reply body.
 */
#include "server/room/LiveVideoPages.h"

#include "protocol/RecordFields.h"

#include <fstream>
#include <sstream>

namespace vantor::server::livevideo {

namespace {

constexpr std::string_view DealerFile = "Dealer.mp4";

bool servedName(std::string_view name)
{
    if (name == DealerFile) return true;
    // Exactly nine characters: "Seat", one digit from 1 to 9, then ".mp4". "Seat10.mp4",
    // "seat1.mp4" and any name with "/" or ".." fail.
    return name.size() == 9 && name.substr(0, 4) == "Seat" && name[4] >= '1' && name[4] <= '9' &&
           name.substr(5) == ".mp4";
}

} // namespace

std::string address(const std::string& host, std::string_view file)
{
    return "http://" + host + std::string(PathPrefix) + std::string(file);
}

void fillFields(std::vector<std::string>& fields, const std::string& host)
{
    // An index outside the vector is skipped, so a record shorter than the field constants keeps
    // its old values there.
    const auto set = [&fields](int index, std::string value) {
        if (index >= 0 && static_cast<std::size_t>(index) < fields.size()) fields[index] = std::move(value);
    };
    set(field::LiveDealer, "1");
    set(field::DealerVideo, address(host, DealerFile));
    for (int seat = 1; seat <= 9; ++seat)
        set(field::SeatVideos + seat - 1, address(host, "Seat" + std::to_string(seat) + ".mp4"));
}

HttpReply page(const std::filesystem::path& folder, const std::string& path)
{
    // An empty folder turns live video off, so every request gets 404. rfind(prefix, 0) only tests
    // whether the path starts with the prefix.
    if (folder.empty() || path.rfind(PathPrefix, 0) != 0) return HttpReply::notFound(path);
    const std::string name = path.substr(PathPrefix.size());
    if (!servedName(name)) return HttpReply::notFound(path);
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return HttpReply::notFound(path);
    std::ostringstream bytes;
    // The whole file is read into memory in one go.
    bytes << in.rdbuf();
    HttpReply reply;
    reply.contentType = "video/mp4";
    reply.body = bytes.str();
    return reply;
}

} // namespace vantor::server::livevideo
