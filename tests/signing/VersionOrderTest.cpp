/*
 * Tests version comparison and the download-offer check built on it. Each compareVersions row is
 * checked in both argument orders, so each row also tests that the order is antisymmetric.
 * isNewerVersion, isPublishedVersion and verifyOffer are then checked case by case. verifyOffer
 * combines signature verification with the rule that the offered version must be newer than the
 * installed one.
 */
#include "protocol/signing/VersionOrder.h"
#include "protocol/signing/UpdateSignature.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantor::signing {
namespace {

// A row holds two version strings and the expected sign of comparing a with b. The sign is empty
// when either string is not a version number.
struct OrderRow
{
    std::string a;
    std::string b;
    std::optional<int> order; // of a against b
};

class VersionOrder : public ::testing::TestWithParam<OrderRow>
{
};

TEST_P(VersionOrder, ComparesNumberByNumber)
{
    const OrderRow& row = GetParam();
    EXPECT_EQ(compareVersions(row.a, row.b), row.order) << row.a << " against " << row.b;
    // The same pair the other way round gives the opposite answer.
    const auto back = compareVersions(row.b, row.a);
    // Swapping the arguments must negate the result. For example, "1.10" against "1.9" gives 1, so
    // "1.9" against "1.10" must give -1. A row with no order must have none either way.
    EXPECT_EQ(back, row.order ? std::optional<int>(-*row.order) : std::nullopt)
        << row.b << " against " << row.a;
}

// "1.3" against "1.12" compares 3 with 12 as numbers, giving -1, although "3" sorts after "1" as
// text. The 30-digit number is beyond 64-bit range and still counts as larger than the 20-digit
// one.
INSTANTIATE_TEST_SUITE_P(Rows, VersionOrder,
                         ::testing::Values(OrderRow{"1.10", "1.9", 1},    // numbers, not text
                                           OrderRow{"1.2", "1.2", 0},     //
                                           OrderRow{"1.1.0", "1.1", 0},   // a missing number counts as 0
                                           OrderRow{"1.1.0.0", "1.1", 0}, //
                                           OrderRow{"1.1.1", "1.1", 1},   //
                                           OrderRow{"1.01", "1.1", 0},    // leading zeros do not count
                                           OrderRow{"1.0", "1", 0},       //
                                           OrderRow{"2", "1.99.99", 1},   //
                                           OrderRow{"1.3", "1.12", -1},   //
                                           OrderRow{"1.123456789012345678901234567890",
                                                    "1.99999999999999999999", 1},  // no overflow
                                           OrderRow{"1.3b", "1.2", std::nullopt},  // not a version number
                                           OrderRow{"v1.3", "1.2", std::nullopt},  //
                                           OrderRow{"1..3", "1.2", std::nullopt},  //
                                           OrderRow{"1.3.", "1.2", std::nullopt},  //
                                           OrderRow{".1", "1.2", std::nullopt},    //
                                           OrderRow{" 1.3", "1.2", std::nullopt},  //
                                           OrderRow{"1.3\r", "1.2", std::nullopt}, //
                                           OrderRow{"", "1.2", std::nullopt}));

// A newer result needs the offered string to be a version number that is strictly above the
// installed one. Both "" cases are false, because the offered version is unreadable too.
TEST(VersionOrderRules, OnlyANewerVersionNumberIsNewer)
{
    EXPECT_TRUE(isNewerVersion("1.10", "1.9"));
    EXPECT_TRUE(isNewerVersion("1.2.1", "1.2"));
    EXPECT_FALSE(isNewerVersion("1.0", "1.1")) << "a downgrade";
    EXPECT_FALSE(isNewerVersion("1.1", "1.1"));
    EXPECT_FALSE(isNewerVersion("1.1.0", "1.1")) << "the same version written longer";
    EXPECT_FALSE(isNewerVersion("1.3 beta", "1.1")) << "no version number";
    EXPECT_FALSE(isNewerVersion("", ""));
    // Without a readable installed version anything published is newer.
    EXPECT_TRUE(isNewerVersion("1.0", ""));
    EXPECT_TRUE(isNewerVersion("1.0", "garbage"));
}

// "1." plus 62 ones is 64 characters and is accepted, while plus 63 ones is 65 characters and is
// refused, so 64 is the length limit. Unlike isPublishableVersion, "1.3 beta" is refused here.
TEST(VersionOrderRules, PublishedVersionsAreVersionNumbersStartingWithOne)
{
    for (const char* text : {"1", "1.3", "1.10.2", "10.0", "1.0.0.0"})
        EXPECT_TRUE(isPublishedVersion(text)) << text;
    for (const std::string& text : {std::string("2.012"), std::string("0.9"), std::string("1.3 beta"),
                                    std::string(""), std::string("1."), "1." + std::string(63, '1')})
        EXPECT_FALSE(isPublishedVersion(text)) << text;
    EXPECT_TRUE(isPublishedVersion("1." + std::string(62, '1'))) << "64 characters";
}

// A download offered to a program is taken only when it is signed for the advertised version and
// that version is newer than the installed one.
TEST(VersionOrderRules, AnOfferedDownloadMustBeSignedNewerThanTheInstalledVersion)
{
    // initialise must succeed before any keys are made.
    ASSERT_TRUE(initialise());
    const KeyPair publisher = makeKeyPair();
    const std::string text = "#!/bin/sh\necho build\n";
    const std::vector<unsigned char> program(text.begin(), text.end());
    // Signs the same program bytes under a chosen version, so only the version inside the
    // signature changes between cases.
    const auto signedAs = [&](const char* version) {
        return formatSignatureFile(*signUpdate(publisher.secretKey, version, program));
    };
    // The arguments are the key, the advertised version, the installed version, the program and
    // the signature file.
    EXPECT_EQ(verifyOffer(publisher.publicKey, "1.10", "1.9", program, signedAs("1.10")), UpdateCheck::Valid);
    EXPECT_EQ(verifyOffer(publisher.publicKey, "1.0", "1.1", program, signedAs("1.0")),
              UpdateCheck::NotNewer);
    EXPECT_EQ(verifyOffer(publisher.publicKey, "1.1", "1.1", program, signedAs("1.1")),
              UpdateCheck::NotNewer);
    // The offer is newer (1.2 over 1.1) but signed as 1.0, and it is reported as VersionMismatch.
    EXPECT_EQ(verifyOffer(publisher.publicKey, "1.2", "1.1", program, signedAs("1.0")),
              UpdateCheck::VersionMismatch);
    EXPECT_EQ(verifyOffer(makeKeyPair().publicKey, "1.2", "1.1", program, signedAs("1.2")),
              UpdateCheck::BadSignature);
    EXPECT_EQ(describe(UpdateCheck::NotNewer),
              "the download is signed for a version that is not newer than the installed one");
}

} // namespace
} // namespace vantor::signing
