#pragma once

#include "services/PictureConverter.h"

namespace vantor {

// Pictures made fit for the room with Qt's picture library: the file's kind is read from its
// bytes, not its name. A JPEG that fits and decodes goes as it is. Any other picture Qt reads
// (PNG, BMP, GIF, a larger JPEG) is decoded at most MaxSide pixels on its longer side (a large JPEG
// is scaled while it is decoded, so a huge photo costs little memory), drawn on white (JPEG keeps
// no transparency) and written as a JPEG at falling quality, then smaller, until it fits; TooLarge
// when even a small one does not. Decoding stays within Qt's allocation limit.
class QtPictureConverter final : public PictureConverter
{
public:
    static constexpr int MaxSide = 512;

    AvatarPicture toAvatar(const std::filesystem::path& file, std::size_t maxBytes) override;
};

} // namespace vantor
