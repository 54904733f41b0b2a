/*
 * Maps avatar file names to account prefixes, serves stored faces and checks JPEG start and end
 * markers. It also moves uploaded files into the faces folder under their prefix.
 */
#include "server/room/Avatars.h"

#include "server/room/AccountBook.h"

#include "protocol/Pages.h"

#include <fstream>
#include <sstream>

namespace vantor::server {

std::string avatarPrefix(std::string name)
{
    // Only the last path component counts, after "/" or "\".
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() != AccountBook::PrefixLength + page::FaceExtension.size()) return {};
    std::string extension = name.substr(AccountBook::PrefixLength);
    // The extension is lowercased before the comparison, so an upper-case extension from a client
    // is accepted.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != page::FaceExtension) return {};
    const std::string prefix = name.substr(0, AccountBook::PrefixLength);
    return AccountBook::isPrefix(prefix) ? prefix : std::string();
}

bool looksLikeJpeg(const std::string& bytes)
{
    // Only the JPEG start marker FF D8 FF and the end marker FF D9 are checked, not the data
    // between them.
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
    // The folder part of the page is cut off by its length, which leaves the file name to check.
    const std::string prefix = avatarPrefix(page.substr(page::FacesFolder.size()));
    // An unset faces folder answers not found, the same as an unknown face.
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

bool looksLikeJpegFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size < 8 || size > maxBytes) return false;
    std::ifstream in(file, std::ios::binary);
    // Only five bytes are read. Three zero bytes pad them to eight, so looksLikeJpeg's length
    // check passes and the tail lands on its last two positions.
    std::string head(3, '\0');
    std::string tail(2, '\0');
    in.read(head.data(), 3);
    in.seekg(static_cast<std::streamoff>(size - 2));
    in.read(tail.data(), 2);
    // One check covers both reads and the seek, since a failed step leaves the stream failed.
    if (!in) return false;
    return looksLikeJpeg(head + std::string(3, '\0') + tail);
}

bool storeAvatarFile(const std::filesystem::path& facesFolder, const std::string& prefix,
                     const std::filesystem::path& file)
{
    std::error_code error;
    // Its error is overwritten by the rename, which then fails in turn if the folder is missing.
    std::filesystem::create_directories(facesFolder, error);
    const auto target = facesFolder / (prefix + std::string(page::FaceExtension));
    std::filesystem::rename(file, target, error);
    if (!error) return true;
    // Another file system: copy beside the final name, then rename.
    const auto temporary = facesFolder / (prefix + std::string(page::FaceExtension) + ".part");
    error.clear();
    std::filesystem::copy_file(file, temporary, std::filesystem::copy_options::overwrite_existing, error);
    if (!error) std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace vantor::server
