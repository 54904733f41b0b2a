#pragma once

#include "server/room/SecureRandom.h"

#include <cstdint>
#include <random>

namespace vantor::test {

// The room's random source for tests: the same ids, shuffles and draws on every run of a seed.
class SeededRandom final : public server::SecureRandom
{
public:
    explicit SeededRandom(std::uint32_t seed) : m_engine(seed) {}
    std::uint32_t uniform(std::uint32_t upperBound) override
    {
        return static_cast<std::uint32_t>(m_engine() % upperBound);
    }

private:
    std::mt19937 m_engine;
};

} // namespace vantor::test
