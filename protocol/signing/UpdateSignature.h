#pragma once

#include "protocol/signing/SigningKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantor::signing {

// The signature of a published program file. The publisher signs, with Ed25519, a short message
// that names the version the file is published as, its size and its BLAKE2b-512 hash, so a
// signature holds for one file as one version: an old signed build cannot be offered as a newer
// version, and a cut or changed file fails. The signature travels as a text file beside the program
// file:
//
//   VantorPoker update signature 1
//   version=1.3
//   size=1234567
//   ed25519=<128 hex digits>
//
// Lines may end in LF or CR LF; unknown lines after the heading are ignored, so later versions can
// add some.
struct UpdateSignature
{
    std::string version;
    std::uint64_t size = 0;
    std::array<unsigned char, SignatureSize> signature{};
};

inline constexpr std::string_view SignatureHeading = "VantorPoker update signature 1";
inline constexpr std::size_t MaxVersionLength = 64;

// True when a text can be published as a version: 1 to 64 printable ASCII characters, no blanks
// at either end.
bool isPublishableVersion(std::string_view version);

// The exact bytes that are signed for a program file published as version.
std::string signedMessage(std::string_view version, std::span<const unsigned char> program);

// Signs a program file as version; nothing when the version cannot be published.
std::optional<UpdateSignature> signUpdate(const SecretKey& secretKey, std::string_view version,
                                          std::span<const unsigned char> program);

std::string formatSignatureFile(const UpdateSignature& signature);
// Nothing when the heading, a line, or the version is missing or malformed.
std::optional<UpdateSignature> parseSignatureFile(std::string_view text);

// What a check of a downloaded program file found.
enum class UpdateCheck
{
    Valid,
    EmptyProgram,    // no bytes
    NoSignature,     // the signature file is missing, empty or not one
    VersionMismatch, // signed for another version than the one expected
    NotNewer,        // signed for a version that is not newer than the installed one
    SizeMismatch,    // the file is longer or shorter than the signed one
    BadSignature,    // the signature does not hold for these bytes and this key
};

// A plain sentence for the player and the log.
std::string describe(UpdateCheck check);

struct VerifiedUpdate
{
    UpdateCheck check = UpdateCheck::NoSignature;
    std::string version; // the signed version, when the check is Valid
};

// Checks a program file against its signature file's text with the publisher's public key.
VerifiedUpdate verifyUpdate(const PublicKey& publicKey, std::span<const unsigned char> program,
                            std::string_view signatureFile);
// The same, and the signed version must be expectedVersion.
UpdateCheck verifyUpdate(const PublicKey& publicKey, std::string_view expectedVersion,
                         std::span<const unsigned char> program, std::string_view signatureFile);
// The check of a download offered as expectedVersion to a program of installedVersion: the same,
// and the signed version must be newer than installedVersion (protocol/signing/VersionOrder.h), so
// an old signed build never rolls a program back, whatever the version file said.
UpdateCheck verifyOffer(const PublicKey& publicKey, std::string_view expectedVersion,
                        std::string_view installedVersion, std::span<const unsigned char> program,
                        std::string_view signatureFile);

} // namespace vantor::signing
