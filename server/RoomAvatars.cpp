/*
 * Accepts an uploaded player picture and serves stored ones. acceptAvatar checks the file name,
 * the size and the JPEG markers, and confirms the account under the service mutex. It then writes
 * the file outside the lock and, under the lock again, marks the account and queues a SetAvatar
 * store change. facePage applies the same name check to a /faces/ path, so only digit-named .jpg
 * files are read from the folder.
 */
#include "server/RoomService.h"

#include <fstream>
#include <sstream>

namespace vantor::server {

namespace {

// "123456.jpg" (any case of the extension): the player number, else empty.
std::string avatarPrefix(std::string name)
{
    // Only the last path component counts, so any directory part of the name is dropped before the
    // checks.
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // The name must be exactly PrefixLength digits followed by a four-character extension, matched
    // case-insensitively against ".jpg".
    if (name.size() != AccountBook::PrefixLength + 4) return {};
    std::string extension = name.substr(AccountBook::PrefixLength);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".jpg") return {};
    const std::string prefix = name.substr(0, AccountBook::PrefixLength);
    for (char c : prefix)
        if (c < '0' || c > '9') return {};
    return prefix;
}

// A JPEG file starts with the SOI marker and a further marker, and ends with the EOI marker.
bool looksLikeJpeg(const std::string& bytes)
{
    // Requires at least 8 bytes and checks only the first three and the last two of them.
    return bytes.size() >= 8 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF &&
           static_cast<unsigned char>(bytes[bytes.size() - 2]) == 0xFF &&
           static_cast<unsigned char>(bytes[bytes.size() - 1]) == 0xD9;
}

} // namespace

std::string RoomService::acceptAvatar(const std::string& fileName, const std::string& bytes)
{
    if (m_settings.facesFolder.empty()) return "avatars are not taken here";
    const std::string prefix = avatarPrefix(fileName);
    if (prefix.empty()) return "the file must be named after the player number, as 123456.jpg";
    if (bytes.size() > m_settings.maxAvatarBytes) return "the picture is too large";
    if (!looksLikeJpeg(bytes)) return "the file is not a JPEG picture";
    {
        std::lock_guard lock(m_mutex);
        // The lock is released before the disk work so other requests do not wait on it. The
        // account is looked up again afterwards because no pointer is kept across the unlock.
        if (!m_accounts.byPrefix(prefix)) return "no such player";
    }
    // Written beside the final name and renamed, so a reader never sees half a picture.
    std::error_code error;
    // An error here is not checked directly; it surfaces when the file cannot be written.
    std::filesystem::create_directories(m_settings.facesFolder, error);
    const auto target = m_settings.facesFolder / (prefix + ".jpg");
    const auto temporary = m_settings.facesFolder / (prefix + ".jpg.part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return "the picture cannot be stored";
    }
    // rename replaces any earlier picture of the same player.
    std::filesystem::rename(temporary, target, error);
    if (error) return "the picture cannot be stored";
    std::lock_guard lock(m_mutex);
    if (AccountBook::Account* account = m_accounts.byPrefix(prefix)) {
        account->avatar = true;
        m_writer.queue({change::SetAvatar{prefix}});
    }
    // An empty string means the picture was accepted; every other return is the message for the
    // uploader.
    return {};
}

HttpReply RoomService::facePage(const std::string& page) const
{
    // Strips "/faces/"; handle routes here only paths that start with it, so substr stays in
    // range.
    const std::string prefix = avatarPrefix(page.substr(std::string("/faces/").size()));
    if (prefix.empty() || m_settings.facesFolder.empty()) return HttpReply::notFound(page);
    std::ifstream in(m_settings.facesFolder / (prefix + ".jpg"), std::ios::binary);
    if (!in) return HttpReply::notFound(page);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    HttpReply reply;
    reply.contentType = "image/jpeg";
    reply.body = bytes.str();
    return reply;
}

} // namespace vantor::server
