#pragma once

#include <cstddef>
#include <string>

namespace vantor {

// Unguessable secrets made by the program (a lock box drawer's key), injected so that tests
// choose them.
class SecretSource
{
public:
    virtual ~SecretSource() = default;
    // bytes random bytes as 2 * bytes lower-case hex digits; empty when no randomness is to be had.
    virtual std::string hexSecret(std::size_t bytes) = 0;
};

// The kernel's random numbers (getrandom).
class SystemSecretSource final : public SecretSource
{
public:
    std::string hexSecret(std::size_t bytes) override;
};

} // namespace vantor
