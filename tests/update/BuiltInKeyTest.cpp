#include "protocol/signing/SigningKeys.h"
#include "update/BuiltInUpdateKey.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The key compiled into the programs is the public half of the build folder's publisher key, so
// what the build's key signs, the built programs accept.
TEST(BuiltInUpdateKey, IsThePublicHalfOfTheBuildsKey)
{
    const auto secret = signing::readSecretKeyFile(VANTOR_UPDATE_KEY_FILE);
    ASSERT_TRUE(secret.has_value());
    EXPECT_EQ(builtInUpdateKey(), signing::publicKeyOf(*secret));
    EXPECT_EQ(signing::readPublicKeyFile(VANTOR_UPDATE_PUBLIC_KEY_FILE), builtInUpdateKey());
}

} // namespace
} // namespace vantor
