/*
 * Checks a picture file without redrawing it. It reads at most one byte more than the room allows,
 * then rejects, in this order, a file without the JPEG start marker, one larger than maxBytes and
 * one without the JPEG end marker.
 */
#include "services/PictureConverter.h"

#include <fstream>
#include <iterator>

namespace vantor {

AvatarPicture PlainJpegPictures::toAvatar(const std::filesystem::path& file, std::size_t maxBytes)
{
    AvatarPicture picture;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // A size error or a file that will not open leaves the default verdict, Unreadable.
    if (error || !in) return picture;
    // Enough to tell the kind of a file of any size; all of it when it may be sent.
    std::vector<unsigned char> bytes(std::min<std::uintmax_t>(size, maxBytes + 1));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return picture;
    const bool jpegStart = bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!jpegStart) {
        picture.verdict = PictureVerdict::NotAPicture;
        return picture;
    }
    // Tested after the start marker, so an oversized file that is no JPEG is NotAPicture, not
    // TooLarge.
    if (size > maxBytes) {
        picture.verdict = PictureVerdict::TooLarge;
        return picture;
    }
    if (bytes[bytes.size() - 2] != 0xFF || bytes[bytes.size() - 1] != 0xD9) {
        picture.verdict = PictureVerdict::NotAPicture;
        return picture;
    }
    picture.verdict = PictureVerdict::Ready;
    picture.jpeg = std::move(bytes);
    return picture;
}

} // namespace vantor
