/*
 * Tests the update-signing library together with the build's key tool. Key pairs from makeKeyPair
 * are written to and parsed from text key files. Signatures from signUpdate are formatted and
 * parsed as signature files, and verifyUpdate sorts each way a program and its signature file can
 * differ into an UpdateCheck value. The key-tool tests run the program named by VANTOR_KEY_TOOL
 * through the shell on paths inside a TempFolder, then read its outputs back with the same library
 * functions, so the tool and the library are checked against each other. Each test makes its own
 * fresh keys.
 */
#include "protocol/signing/SigningKeys.h"
#include "protocol/signing/UpdateSignature.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <sys/wait.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace signing;

// Gives the byte vector that signing and verifying take, one byte per char, with no terminating
// zero.
std::vector<unsigned char> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(SigningKeys, KeyFilesRoundTripAndRefuseDamage)
{
    const KeyPair pair = makeKeyPair();
    EXPECT_EQ(publicKeyOf(pair.secretKey), pair.publicKey);
    EXPECT_EQ(parseSecretKeyFile(formatSecretKeyFile(pair.secretKey)), pair.secretKey);
    EXPECT_EQ(parsePublicKeyFile(formatPublicKeyFile(pair.publicKey)), pair.publicKey);

    std::string text = formatSecretKeyFile(pair.secretKey);
    // rfind at position 0 acts as a prefix test: the file must open with the versioned heading
    // line, followed by the key in hex.
    EXPECT_TRUE(text.rfind("VantorPoker update secret key 1\ned25519-secret=", 0) == 0) << text;
    // The same with CR LF line ends is the same key.
    std::string crlf;
    // Each '\n' becomes "\r\n" and every other char is copied unchanged, so only the line ends
    // differ from the original.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parseSecretKeyFile(crlf), pair.secretKey);

    std::string flipped = text;
    // size()-1 is the final newline, so size()-2 is the last hex digit. Swapping '0' and '1' makes
    // sure the digit differs from what it was.
    flipped[flipped.size() - 2] = flipped[flipped.size() - 2] == '0' ? '1' : '0'; // in the public half
    // Each entry must give no key. The empty string and the public key file check that parsing
    // never falls back to a default key. 128 hex chars is the length the checks use for a whole
    // secret key.
    const std::vector<std::string> damaged{
        "",
        "ed25519-secret=" + std::string(128, '0'),                                         // no heading
        "VantorPoker update secret key 1\ned25519-secret=abc\n",                           // too short
        "VantorPoker update secret key 1\ned25519-secret=" + std::string(128, 'g') + "\n", // not hex
        flipped,                             // halves that do not belong together
        formatPublicKeyFile(pair.publicKey), // the other kind of file
    };
    for (const std::string& file : damaged)
        EXPECT_FALSE(parseSecretKeyFile(file).has_value()) << file;
    // The reverse also holds: a secret key file is not read as a public key, so the two headings
    // are told apart both ways.
    EXPECT_FALSE(parsePublicKeyFile(text).has_value());
}

TEST(SigningKeys, SecretKeyFilesAreForTheirOwnerOnly)
{
    test::TempFolder temp;
    const KeyPair pair = makeKeyPair();
    ASSERT_TRUE(writeSecretKeyFile(temp / "VantorUpdate.key", pair.secretKey));
    struct stat status
    {
    };
    ASSERT_EQ(::stat((temp / "VantorUpdate.key").c_str(), &status), 0);
    // The 0777 mask drops the file-type bits from st_mode, and 0600 means read and write for the
    // owner with nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(readSecretKeyFile(temp / "VantorUpdate.key"), pair.secretKey);
    // A missing file gives an empty optional, not an exception.
    EXPECT_FALSE(readSecretKeyFile(temp / "missing.key").has_value());
}

TEST(SigningKeys, HeaderBuildsTheKeyIn)
{
    PublicKey key{};
    // Each byte is i*9 cut to one byte, so every value is known: 0, 9, 18 (0x12), 27 (0x1b) and so
    // on.
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(i * 9);
    const std::string header = formatPublicKeyHeader(key, "UpdatePublicKey");
    // The header declares a named 32-element constexpr array, which lets a build compile the
    // public key in.
    EXPECT_NE(header.find("inline constexpr std::array<unsigned char, 32> UpdatePublicKey{"),
              std::string::npos);
    EXPECT_NE(header.find("0x00, 0x09, 0x12, 0x1b"), std::string::npos) << header;
    EXPECT_NE(header.find("0x17};"), std::string::npos) << header; // 31 * 9 = 279, one byte: 0x17
}

TEST(UpdateSignature, SignatureFilesRoundTrip)
{
    const KeyPair pair = makeKeyPair();
    const auto program = bytesOf("#!/bin/sh\necho 1.3\n");
    const auto signature = signUpdate(pair.secretKey, "1.3", program);
    ASSERT_TRUE(signature.has_value());
    EXPECT_EQ(signature->version, "1.3");
    EXPECT_EQ(signature->size, program.size());
    const std::string file = formatSignatureFile(*signature);
    // size=19 is the byte count of the program: "#!/bin/sh" is 9, then a newline, "echo 1.3" is 8,
    // and a final newline.
    EXPECT_TRUE(file.rfind("VantorPoker update signature 1\nversion=1.3\nsize=19\ned25519=", 0) == 0) << file;
    const auto parsed = parseSignatureFile(file);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->signature, signature->signature);
    // Lines that a later publisher adds are ignored.
    EXPECT_TRUE(parseSignatureFile(file + "comment=made by hand\r\n").has_value());
}

TEST(UpdateSignature, MalformedSignatureFilesAreRefused)
{
    // 128 'a's are well-formed hex of the expected length. Every case except the empty one breaks
    // a single line of an otherwise sound file.
    const std::string hex(128, 'a');
    const std::vector<std::string> files{
        "",
        "version=1.3\nsize=3\ned25519=" + hex,                                  // no heading
        "VantorPoker update signature 1\nsize=3\ned25519=" + hex,               // no version
        "VantorPoker update signature 1\nversion=\nsize=3\ned25519=" + hex,     // empty version
        "VantorPoker update signature 1\nversion=1.3\ned25519=" + hex,          // no size
        "VantorPoker update signature 1\nversion=1.3\nsize=-3\ned25519=" + hex, // not a size
        "VantorPoker update signature 1\nversion=1.3\nsize=3x\ned25519=" + hex,
        "VantorPoker update signature 1\nversion=1.3\nsize=3\n",                         // no signature
        "VantorPoker update signature 1\nversion=1.3\nsize=3\ned25519=" + hex.substr(2), // short
        "VantorPoker update signature 2\nversion=1.3\nsize=3\ned25519=" + hex,           // another format
    };
    for (const std::string& file : files)
        EXPECT_FALSE(parseSignatureFile(file).has_value()) << file;
}

TEST(UpdateSignature, PublishableVersions)
{
    // Inner spaces are allowed ("1.10.2 beta"). Leading or trailing whitespace, a CR or LF, and a
    // 65-character string are refused.
    for (const char* version : {"1.3", "1", "1.10.2 beta", "10.0"})
        EXPECT_TRUE(isPublishableVersion(version)) << version;
    for (const std::string& version : {std::string(), std::string(" 1.3"), std::string("1.3 "),
                                       std::string("1.3\r"), std::string("1\n3"), std::string(65, '1')})
        EXPECT_FALSE(isPublishableVersion(version)) << version;
    // signUpdate applies the same rule, so a version that cannot be published gets no signature.
    EXPECT_FALSE(signUpdate(makeKeyPair().secretKey, "1.3\n", bytesOf("x")).has_value());
}

// Every way a program file may differ from what the publisher signed, as the one version, fails.
TEST(UpdateSignature, VerifiesOnlyTheSignedFileAsTheSignedVersion)
{
    const KeyPair publisher = makeKeyPair();
    // A second key pair lets a genuine signature be checked against the wrong public key.
    const KeyPair stranger = makeKeyPair();
    const std::string program = "#!/bin/sh\necho VantorPoker 1.3\n";
    const std::string signature =
        formatSignatureFile(*signUpdate(publisher.secretKey, "1.3", bytesOf(program)));
    std::string changed = program;
    // Flipping one bit keeps the size the same, so verification gets past the size check and has
    // to fail on the signature itself.
    changed[5] ^= 0x01;
    std::string otherVersionFile = signature;
    // 11 is the length of "version=1.3". Because the signed message includes the version, the
    // edited file still parses but its signature fails, giving BadSignature rather than
    // VersionMismatch.
    otherVersionFile.replace(otherVersionFile.find("version=1.3"), 11, "version=1.4");

    struct Case
    {
        const char* name;
        PublicKey key;
        std::string expected;
        std::string file;
        std::string signatureFile;
        UpdateCheck check;
    };
    // The results show the order of checks. The empty program gets EmptyProgram, not SizeMismatch,
    // so emptiness is tested first. The "expected another version" case has a valid signature and
    // still gets VersionMismatch.
    const std::vector<Case> cases{
        {"the signed file", publisher.publicKey, "1.3", program, signature, UpdateCheck::Valid},
        {"empty", publisher.publicKey, "1.3", "", signature, UpdateCheck::EmptyProgram},
        {"unsigned", publisher.publicKey, "1.3", program, "", UpdateCheck::NoSignature},
        {"truncated", publisher.publicKey, "1.3", program.substr(0, program.size() - 1), signature,
         UpdateCheck::SizeMismatch},
        {"longer", publisher.publicKey, "1.3", program + "\n", signature, UpdateCheck::SizeMismatch},
        {"one bit changed", publisher.publicKey, "1.3", changed, signature, UpdateCheck::BadSignature},
        {"another key", stranger.publicKey, "1.3", program, signature, UpdateCheck::BadSignature},
        {"expected another version", publisher.publicKey, "1.4", program, signature,
         UpdateCheck::VersionMismatch},
        {"version edited in the file", publisher.publicKey, "1.4", program, otherVersionFile,
         UpdateCheck::BadSignature},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verifyUpdate(c.key, c.expected, bytesOf(c.file), c.signatureFile), c.check) << c.name;
        // Every outcome must have some text to show.
        EXPECT_FALSE(describe(c.check).empty());
    }
    // Without an expected version, the overload returns the version read from the signature file
    // along with the check.
    const VerifiedUpdate any = verifyUpdate(publisher.publicKey, bytesOf(program), signature);
    EXPECT_EQ(any.check, UpdateCheck::Valid);
    EXPECT_EQ(any.version, "1.3");
}

TEST(UpdateSignature, TheSignedMessageNamesVersionSizeAndHash)
{
    const std::string message = signedMessage("1.3", bytesOf("abc"));
    // The signed text names the format, version, size and a BLAKE2b-512 hash. Changing the version
    // or a single program byte changes it, as the two checks below show.
    EXPECT_EQ(message.rfind("VantorPoker update 1\nversion=1.3\nsize=3\nblake2b-512=", 0), 0u) << message;
    // The 128 extra chars are the 64-byte hash written as hex. The template string already counts
    // the final newline.
    EXPECT_EQ(message.size(),
              std::string("VantorPoker update 1\nversion=1.3\nsize=3\nblake2b-512=\n").size() + 128);
    EXPECT_NE(message, signedMessage("1.4", bytesOf("abc")));
    EXPECT_NE(message, signedMessage("1.3", bytesOf("abd")));
}

// The build's key tool, run as the build runs it.
class UpdateKeyToolTest : public ::testing::Test
{
protected:
    // Puts the tool path in single quotes and throws its output away. Returns the exit code, or -1
    // if the tool did not exit normally, for example when a signal ended it.
    int tool(const std::string& arguments)
    {
        const std::string command =
            std::string("'") + VANTOR_KEY_TOOL + "' " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Quotes a path inside the temp folder for the shell, using plain single quotes, so names must
    // not contain one.
    std::string path(const char* name) { return "'" + (temp / name).string() + "'"; }

    // Each test gets its own temp folder, made along with the fixture.
    test::TempFolder temp;
};

TEST_F(UpdateKeyToolTest, EnsureMakesTheKeyOnceAndFollowsIt)
{
    // ensure takes the secret key, public key and header paths. Here they lie in the keys/ and
    // generated/ subfolders.
    const std::string ensure = "ensure " + path("keys/VantorUpdate.key") + " " +
                               path("keys/VantorUpdate.pub") + " " + path("generated/UpdatePublicKey.h");
    ASSERT_EQ(tool(ensure), 0);
    const auto secret = readSecretKeyFile(temp / "keys/VantorUpdate.key");
    ASSERT_TRUE(secret.has_value());
    EXPECT_EQ(readPublicKeyFile(temp / "keys/VantorUpdate.pub"), publicKeyOf(*secret));
    const std::string header = temp.read("generated/UpdatePublicKey.h");
    EXPECT_EQ(header, formatPublicKeyHeader(publicKeyOf(*secret), "UpdatePublicKey"));

    // A second run keeps the key and does not touch the files.
    const auto written = fs::last_write_time(temp / "generated/UpdatePublicKey.h");
    ASSERT_EQ(tool(ensure), 0);
    EXPECT_EQ(readSecretKeyFile(temp / "keys/VantorUpdate.key"), secret);
    EXPECT_EQ(fs::last_write_time(temp / "generated/UpdatePublicKey.h"), written);

    // A key file removed by hand is made again, and the header follows it.
    fs::remove(temp / "keys/VantorUpdate.key");
    ASSERT_EQ(tool(ensure), 0);
    const auto remade = readSecretKeyFile(temp / "keys/VantorUpdate.key");
    ASSERT_TRUE(remade.has_value());
    // A new key is made fresh, so it differs from the one removed.
    EXPECT_NE(remade, secret);
    EXPECT_EQ(temp.read("generated/UpdatePublicKey.h"),
              formatPublicKeyHeader(publicKeyOf(*remade), "UpdatePublicKey"));
}

TEST_F(UpdateKeyToolTest, EnsureNeverReplacesADamagedKey)
{
    temp.write("VantorUpdate.key", "not a key\n");
    // The tool exits with 1 and leaves the unreadable key file unchanged. It writes no header, so
    // the build cannot pick up a key that does not match.
    EXPECT_EQ(
        tool("ensure " + path("VantorUpdate.key") + " " + path("VantorUpdate.pub") + " " + path("Key.h")), 1);
    EXPECT_EQ(temp.read("VantorUpdate.key"), "not a key\n");
    EXPECT_FALSE(fs::exists(temp / "Key.h"));
}

TEST_F(UpdateKeyToolTest, SignWritesASignatureFileThatVerifies)
{
    const KeyPair pair = makeKeyPair();
    ASSERT_TRUE(writeSecretKeyFile(temp / "VantorUpdate.key", pair.secretKey));
    temp.write("VantorPoker", "#!/bin/sh\necho 1.3\n");
    // sign takes the key, program, version and output path.
    ASSERT_EQ(tool("sign " + path("VantorUpdate.key") + " " + path("VantorPoker") + " 1.3 " +
                   path("VantorPoker.sig")),
              0);
    EXPECT_EQ(
        verifyUpdate(pair.publicKey, "1.3", bytesOf(temp.read("VantorPoker")), temp.read("VantorPoker.sig")),
        UpdateCheck::Valid);
    // A version that cannot be published, and an empty program, are refused.
    EXPECT_NE(
        tool("sign " + path("VantorUpdate.key") + " " + path("VantorPoker") + " ' 1.3' " + path("x.sig")), 0);
    temp.write("Empty", "");
    EXPECT_NE(tool("sign " + path("VantorUpdate.key") + " " + path("Empty") + " 1.3 " + path("y.sig")), 0);
    // Neither refused signing leaves an output file behind.
    EXPECT_FALSE(fs::exists(temp / "x.sig"));
    EXPECT_FALSE(fs::exists(temp / "y.sig"));
}

} // namespace
} // namespace vantor
