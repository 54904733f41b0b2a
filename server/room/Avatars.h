#pragma once

#include "server/http/HttpReply.h"

#include <filesystem>
#include <string>

namespace vantor::server {

// The players' pictures: uploaded as "<player id prefix>.jpg" (the first six characters of the
// player id), kept under that name in the faces folder and served below each room as
// page::FacesFolder + name.

// The prefix of a picture's file name ("123456.jpg", "K7QX2M.jpg", any case of the extension,
// any folder before it); empty for any other name.
std::string avatarPrefix(std::string name);
// A JPEG file starts with the SOI marker and a further marker, and ends with the EOI marker.
bool looksLikeJpeg(const std::string& bytes);
// The address of a player's picture below a room, as a seat's face field carries it.
std::string faceAddress(const std::string& host, const std::string& room, const std::string& prefix);
// The picture page for a page below a room that starts with page::FacesFolder; 404 when the name
// is no picture name or no such picture is kept.
HttpReply facePage(const std::filesystem::path& facesFolder, const std::string& page);
// The same check on a file of at most maxBytes.
bool looksLikeJpegFile(const std::filesystem::path& file, std::size_t maxBytes);
// Keeps the picture file as "<prefix>.jpg" in the folder (created when missing) by moving it
// there, so a reader never sees half a picture. False when it cannot be stored.
bool storeAvatarFile(const std::filesystem::path& facesFolder, const std::string& prefix,
                     const std::filesystem::path& file);

} // namespace vantor::server
