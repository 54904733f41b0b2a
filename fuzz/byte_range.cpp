// The Range header of a request for an update file: the part chosen always lies inside the file.

#include "FuzzCheck.h"

#include "server/http/ByteRange.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first two bytes give the file's size (0 to 65535), the rest is the header.
    if (size < 2) return 0;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(data[0]) << 8 | data[1];
    const std::string_view header(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto choice = vantor::server::chooseByteRange(header, fileSize);
    switch (choice.answer) {
    case vantor::server::RangeAnswer::Whole:
        FUZZ_CHECK(choice.first == 0 && choice.length == fileSize);
        break;
    case vantor::server::RangeAnswer::Part:
        FUZZ_CHECK(choice.length > 0 && choice.first < fileSize && choice.length <= fileSize - choice.first);
        break;
    case vantor::server::RangeAnswer::Unsatisfiable:
        FUZZ_CHECK(choice.length == 0);
        break;
    }
    return 0;
}
