#pragma once

#include <cstdint>

namespace vantor {

// The random source of account ids: uniform(n) gives a value in [0, n), every value equally
// likely. Production draws from libsodium (cryptographically secure); tests inject their own.
class SecureRandom
{
public:
    virtual ~SecureRandom() = default;
    virtual std::uint32_t uniform(std::uint32_t upperBound) = 0;
};

class SodiumRandom final : public SecureRandom
{
public:
    SodiumRandom();
    std::uint32_t uniform(std::uint32_t upperBound) override;
};

} // namespace vantor
