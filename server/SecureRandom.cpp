/*
 * Backs SecureRandom with libsodium: the constructor starts the library or throws, and uniform
 * calls randombytes_uniform.
 */
#include "server/SecureRandom.h"

#include <sodium.h>

#include <stdexcept>

namespace vantor {

SodiumRandom::SodiumRandom()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::uint32_t SodiumRandom::uniform(std::uint32_t upperBound)
{
    return randombytes_uniform(upperBound);
}

} // namespace vantor
