// Publishing a build: the layout of the update folder, the signature a player program checks,
// refused versions and programs, and the keygen and publish commands of the real VantorMaker
// serving what they laid out.
#include "maker/PublishUpdate.h"
#include "MakerHttp.h"
#include "protocol/signing/SigningKeys.h"
#include "protocol/signing/UpdateSignature.h"
#include "support/ChildProcess.h"
#include "support/MakerServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <sys/stat.h>

namespace vantor::maker {
namespace {

namespace fs = std::filesystem;

// Views the program string's bytes as unsigned chars for verifyUpdate.
signing::UpdateCheck check(const signing::PublicKey& key, const std::string& version,
                           const std::string& program, const std::string& signature)
{
    const auto bytes = std::span(reinterpret_cast<const unsigned char*>(program.data()), program.size());
    return signing::verifyUpdate(key, version, bytes, signature);
}

TEST(PublishUpdate, LaysOutTheProgramItsSignatureAndTheVersionFile)
{
    // initialise must succeed before keys are made.
    ASSERT_TRUE(signing::initialise());
    const auto pair = signing::makeKeyPair();
    test::TempFolder data;
    // The explicit length keeps the bytes after the embedded zero, so the program has to be
    // handled as bytes, not as a C string.
    const std::string program = std::string("\x7f"
                                            "ELF new build\0with a zero",
                                            25);
    std::string error;
    // The files go under data/update. On failure, error says why.
    ASSERT_TRUE(publishUpdate(data / "update", pair.secretKey, "1.3", program, error)) << error;

    // The version file holds the version followed by CRLF.
    EXPECT_EQ(data.read("update/Update-1.txt"), "1.3\r\n");
    EXPECT_EQ(data.read("update/download/VantorPoker"), program);
    const std::string signature = data.read("update/download/VantorPoker.sig");
    EXPECT_EQ(check(pair.publicKey, "1.3", program, signature), signing::UpdateCheck::Valid);
    // The signature holds for this version and these bytes only, and for this key only.
    EXPECT_EQ(check(pair.publicKey, "1.4", program, signature), signing::UpdateCheck::VersionMismatch);
    // One extra program byte makes the signature invalid.
    EXPECT_NE(check(pair.publicKey, "1.3", program + "x", signature), signing::UpdateCheck::Valid);
    EXPECT_EQ(check(signing::makeKeyPair().publicKey, "1.3", program, signature),
              signing::UpdateCheck::BadSignature);
    // Nothing else is left in the folder: no temporary file of the one-step replacements.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(data / "update"), {}), 4); // download/ + 3 files

    // A newer build replaces all three.
    ASSERT_TRUE(publishUpdate(data / "update", pair.secretKey, "1.4", "newer", error)) << error;
    EXPECT_EQ(data.read("update/Update-1.txt"), "1.4\r\n");
    EXPECT_EQ(check(pair.publicKey, "1.4", "newer", data.read("update/download/VantorPoker.sig")),
              signing::UpdateCheck::Valid);
}

TEST(PublishUpdate, RefusesWhatNoPlayerProgramWouldTakeAndChangesNothing)
{
    ASSERT_TRUE(signing::initialise());
    const auto pair = signing::makeKeyPair();
    test::TempFolder data;
    std::string error;
    ASSERT_TRUE(publishUpdate(data / "update", pair.secretKey, "1.2", "old build", error)) << error;
    // Each bad version or program, with text its error must contain. A version must start with "1"
    // and be numbers joined by dots, 65 characters are refused, and an empty program is refused.
    const struct
    {
        std::string version;
        std::string program;
        std::string message;
    } rows[] = {
        {"2.0", "build", "starting with \"1\""},
        {"", "build", "starting with \"1\""},
        {" 1.3", "build", "starting with \"1\""},
        {"1.3 ", "build", "starting with \"1\""},
        {"1.3\r\n1.4", "build", "starting with \"1\""},
        {std::string(65, '1'), "build", "starting with \"1\""},
        {"1.3 beta", "build", "numbers joined by dots"}, // the player program could not order it
        {"1.3b", "build", "numbers joined by dots"},
        {"1..3", "build", "numbers joined by dots"},
        {"1.3", "", "the program file is empty"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("version [" + row.version + "]");
        EXPECT_FALSE(publishUpdate(data / "update", pair.secretKey, row.version, row.program, error));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
        // After each refusal, the files published as 1.2 are still in place.
        EXPECT_EQ(data.read("update/Update-1.txt"), "1.2\r\n");
        EXPECT_EQ(data.read("update/download/VantorPoker"), "old build");
    }
}

TEST(PublishUpdate, AFailedStepLeavesThePublishedVersionAsItWas)
{
    ASSERT_TRUE(signing::initialise());
    const auto pair = signing::makeKeyPair();
    test::TempFolder data;
    std::string error;
    ASSERT_TRUE(publishUpdate(data / "update", pair.secretKey, "1.2", "old build", error)) << error;
    // The signature file cannot be replaced (a folder stands in its place): the version file, written
    // last, still names 1.2, whose signature no longer matches the files, so a player program that
    // reads 1.2 refuses the download instead of taking a program signed for nothing.
    fs::remove(data / "update/download/VantorPoker.sig");
    // A folder where the signature file should be makes writing the signature fail.
    fs::create_directory(data / "update/download/VantorPoker.sig");
    EXPECT_FALSE(publishUpdate(data / "update", pair.secretKey, "1.3", "new build", error));
    EXPECT_NE(error.find("VantorPoker.sig"), std::string::npos) << error;
    // The error names the file, and the version file still reads 1.2.
    EXPECT_EQ(data.read("update/Update-1.txt"), "1.2\r\n");
}

TEST(PublishUpdate, KeygenAndPublishThroughTheRealProgramAndItServesTheFiles)
{
    test::TempFolder keys;
    const std::string keyFile = (keys / "Publisher.key").string();
    // keygen writes the secret key and a .pub file next to it.
    auto made = test::runProgram({VANTOR_MAKER_EXE, "keygen", keyFile});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    struct stat info
    {
    };
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // Only the owner may read or write the secret key file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto publicKey = signing::readPublicKeyFile(keys / "Publisher.key.pub");
    ASSERT_TRUE(publicKey.has_value());
    // A key file is never replaced.
    const std::string before = keys.read("Publisher.key");
    // A second keygen to the same path exits non-zero and leaves the key unchanged.
    made = test::runProgram({VANTOR_MAKER_EXE, "keygen", keyFile});
    EXPECT_NE(made.exitCode, 0);
    EXPECT_NE(made.output.find("never replaced"), std::string::npos) << made.output;
    EXPECT_EQ(keys.read("Publisher.key"), before);

    // MakerServer serves its data folder. publish writes into that folder, and the files are
    // fetched over HTTP below /vpl/update/usa/.
    test::MakerServer maker;
    keys.write("VantorPoker-1.3", "the 1.3 build");
    const std::string data = maker.dataFolder().string();
    const auto published = test::runProgram({VANTOR_MAKER_EXE, "publish", "--data", data, "--key", keyFile,
                                             (keys / "VantorPoker-1.3").string(), "1.3"});
    ASSERT_EQ(published.exitCode, 0) << published.output;

    const auto version = test::httpGet(maker.url("/vpl/update/usa/Update-1.txt"));
    const auto program = test::httpGet(maker.url("/vpl/update/usa/download/VantorPoker"));
    const auto signature = test::httpGet(maker.url("/vpl/update/usa/download/VantorPoker.sig"));
    EXPECT_EQ(version.body, "1.3\r\n");
    EXPECT_EQ(program.body, "the 1.3 build");
    EXPECT_EQ(check(*publicKey, "1.3", program.body, signature.body), signing::UpdateCheck::Valid);

    // Bad calls say why, exit non-zero and publish nothing.
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } rows[] = {
        {{"publish", "--data", data, (keys / "VantorPoker-1.3").string(), "1.4"}, "publish takes"},
        {{"publish", "--data", data, "--key", (keys / "Publisher.key.pub").string(),
          (keys / "VantorPoker-1.3").string(), "1.4"},
         "not a publisher secret key file"},
        {{"publish", "--data", data, "--key", keyFile, (keys / "missing").string(), "1.4"}, "cannot read"},
        {{"publish", "--data", data, "--key", keyFile, (keys / "VantorPoker-1.3").string(), "3.0"},
         "starting with \"1\""},
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments{VANTOR_MAKER_EXE};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const auto refused = test::runProgram(arguments);
        EXPECT_NE(refused.exitCode, 0) << refused.output;
        EXPECT_NE(refused.output.find(row.message), std::string::npos) << refused.output;
    }
    // None of the refused calls changed the published version.
    EXPECT_EQ(test::httpGet(maker.url("/vpl/update/usa/Update-1.txt")).body, "1.3\r\n");
}

} // namespace
} // namespace vantor::maker
