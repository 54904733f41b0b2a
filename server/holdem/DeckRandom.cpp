/*
 * Implements both random sources: the libsodium one initialises the library on construction, the
 * seeded one draws from its Mersenne Twister.
 */
#include "server/holdem/DeckRandom.h"

#include <sodium.h>
#include <stdexcept>

namespace vantor::server {

SodiumDeckRandom::SodiumDeckRandom()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::uint32_t SodiumDeckRandom::uniform(std::uint32_t upperBound)
{
    // Bounds of 0 or 1 return 0 without drawing.
    return upperBound <= 1 ? 0 : randombytes_uniform(upperBound);
}

std::uint32_t SeededDeckRandom::uniform(std::uint32_t upperBound)
{
    if (upperBound <= 1) return 0;
    std::uniform_int_distribution<std::uint32_t> draw(0, upperBound - 1);
    return draw(m_engine);
}

} // namespace vantor::server
