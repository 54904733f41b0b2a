#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace vantor {

// What became of a picture meant for the room: Ready (jpeg holds what to send), NotAPicture (the
// file is no picture the program reads, whatever its name says), TooLarge (it cannot be made small
// enough) or Unreadable (the file cannot be read at all).
enum class PictureVerdict
{
    Ready,
    NotAPicture,
    TooLarge,
    Unreadable
};

struct AvatarPicture
{
    PictureVerdict verdict = PictureVerdict::Unreadable;
    std::vector<unsigned char> jpeg;
    bool converted = false; // made smaller or turned into a JPEG
};

// Makes a chosen picture fit for the room, which takes JPEG pictures of at most maxBytes: a JPEG
// that fits goes as it is; a larger one, or a picture of another kind, is drawn again as a JPEG,
// smaller until it fits. Behind an interface because the drawing needs the platform's picture
// library (the Qt layer hands the real one in).
class PictureConverter
{
public:
    virtual ~PictureConverter() = default;
    virtual AvatarPicture toAvatar(const std::filesystem::path& file, std::size_t maxBytes) = 0;
};

} // namespace vantor

namespace vantor {

// The converter of a program run without the platform's picture library: a JPEG file (by its
// markers, whatever its name) that fits goes as it is; a larger one is TooLarge, anything else
// NotAPicture. Nothing is redrawn.
class PlainJpegPictures final : public PictureConverter
{
public:
    AvatarPicture toAvatar(const std::filesystem::path& file, std::size_t maxBytes) override;
};

} // namespace vantor
