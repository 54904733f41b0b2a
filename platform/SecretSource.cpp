/*
 * Draws the requested number of bytes from getrandom and spells each as two lower-case hex digits,
 * high half first.
 */
#include "platform/SecretSource.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace vantor {

std::string SystemSecretSource::hexSecret(std::size_t bytes)
{
    std::vector<unsigned char> random(bytes);
    std::size_t filled = 0;
    // getrandom may fill fewer bytes than asked or be interrupted; the loop retries until full and
    // gives empty on any other error. Zero bytes gives an empty string.
    while (filled < bytes) {
        const ssize_t got = ::getrandom(random.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (unsigned char byte : random) {
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    return text;
}

} // namespace vantor
