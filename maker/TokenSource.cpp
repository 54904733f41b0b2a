/*
 * Initialises libsodium when a source is constructed and draws each token's 16 random bytes from
 * it, hex-encoding them into a 33-byte buffer that includes the terminator.
 */
#include "maker/TokenSource.h"

#include <sodium.h>

#include <stdexcept>

namespace vantor::maker {

SodiumTokenSource::SodiumTokenSource()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string SodiumTokenSource::token()
{
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

} // namespace vantor::maker
