#include "server/room/Avatars.h"

#include "server/room/AccountBook.h"

#include "protocol/Pages.h"

#include <fstream>
#include <sstream>

namespace vantor::server {

std::string avatarPrefix(std::string name)
{
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() != AccountBook::PrefixLength + page::FaceExtension.size()) return {};
    std::string extension = name.substr(AccountBook::PrefixLength);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != page::FaceExtension) return {};
    const std::string prefix = name.substr(0, AccountBook::PrefixLength);
    for (char c : prefix)
        if (c < '0' || c > '9') return {};
    return prefix;
}

bool looksLikeJpeg(const std::string& bytes)
{
    return bytes.size() >= 8 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF &&
           static_cast<unsigned char>(bytes[bytes.size() - 2]) == 0xFF &&
           static_cast<unsigned char>(bytes[bytes.size() - 1]) == 0xD9;
}

std::string faceAddress(const std::string& host, const std::string& room, const std::string& prefix)
{
    return "http://" + host + std::string(page::RoomPrefix) + room + std::string(page::FacesFolder) + prefix +
           std::string(page::FaceExtension);
}

HttpReply facePage(const std::filesystem::path& facesFolder, const std::string& page)
{
    const std::string prefix = avatarPrefix(page.substr(page::FacesFolder.size()));
    if (prefix.empty() || facesFolder.empty()) return HttpReply::notFound(page);
    std::ifstream in(facesFolder / (prefix + std::string(page::FaceExtension)), std::ios::binary);
    if (!in) return HttpReply::notFound(page);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    HttpReply reply;
    reply.contentType = "image/jpeg";
    reply.body = bytes.str();
    return reply;
}

std::string storeAvatarFile(const std::filesystem::path& facesFolder, const std::string& prefix,
                            const std::string& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(facesFolder, error);
    const auto target = facesFolder / (prefix + std::string(page::FaceExtension));
    const auto temporary = facesFolder / (prefix + std::string(page::FaceExtension) + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return "the picture cannot be stored";
    }
    std::filesystem::rename(temporary, target, error);
    if (error) return "the picture cannot be stored";
    return {};
}

} // namespace vantor::server
