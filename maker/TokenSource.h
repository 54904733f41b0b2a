#pragma once

#include <string>

namespace vantor::maker {

// Unguessable tokens for the Message-IDs of the orders, injected so that tests choose them.
class TokenSource
{
public:
    virtual ~TokenSource() = default;
    virtual std::string token() = 0;
};

// 128 random bits from libsodium as 32 lower-case hex digits.
class SodiumTokenSource final : public TokenSource
{
public:
    SodiumTokenSource();
    std::string token() override;
};

} // namespace vantor::maker
