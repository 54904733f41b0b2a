// The request target of every HTTP request: path and query decoding, and the error page text
// made of it.

#include "FuzzCheck.h"

#include "server/http/HttpReply.h"
#include "server/http/RequestTarget.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    if (const auto request = vantor::server::parseRequestTarget(target)) {
        FUZZ_CHECK(!target.empty() && target.front() == '/');
        FUZZ_CHECK(request->path.find('\0') == std::string::npos);
        FUZZ_CHECK(request->path.size() <= target.size());
        for (const auto& [name, value] : request->query) {
            FUZZ_CHECK(name.find('\0') == std::string::npos && value.find('\0') == std::string::npos);
            FUZZ_CHECK(request->find(name) != nullptr);
        }
        // The error page shows the path without a single control character.
        const auto page = vantor::server::HttpReply::notFound(request->path);
        for (std::size_t i = 0; i + 1 < page.body.size(); ++i)
            FUZZ_CHECK(static_cast<unsigned char>(page.body[i]) >= 0x20 &&
                       static_cast<unsigned char>(page.body[i]) < 0x7F);
    }
    if (const auto decoded = vantor::server::decodeQueryPart(target))
        FUZZ_CHECK(decoded->size() <= target.size());
    return 0;
}
