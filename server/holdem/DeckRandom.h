#pragma once

#include <cstdint>
#include <random>

namespace vantor::server {

// The random source of a table: shuffles and bot decisions draw from it. uniform(n) returns a
// value in [0, n) with every value equally likely (n >= 1).
class DeckRandom
{
public:
    virtual ~DeckRandom() = default;
    virtual std::uint32_t uniform(std::uint32_t upperBound) = 0;
};

// The production source: libsodium's randombytes_uniform, a cryptographically secure,
// unbiased draw.
class SodiumDeckRandom final : public DeckRandom
{
public:
    SodiumDeckRandom();
    std::uint32_t uniform(std::uint32_t upperBound) override;
};

// A repeatable source for tests and simulations (never used to deal real games).
class SeededDeckRandom final : public DeckRandom
{
public:
    explicit SeededDeckRandom(std::uint64_t seed) : m_engine(seed) {}
    std::uint32_t uniform(std::uint32_t upperBound) override;

private:
    std::mt19937_64 m_engine;
};

} // namespace vantor::server
