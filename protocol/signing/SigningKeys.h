#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::signing {

// Ed25519 keys of the update publisher (libsodium). The secret key stays with the publisher; the
// public key is built into the programs that check an update before they use it. Key files are
// short text files: a heading line naming what they hold, then "ed25519-secret=" or
// "ed25519-public=" followed by the key in lower-case hex. A secret key file is readable by its
// owner only.
inline constexpr std::size_t PublicKeySize = 32;
inline constexpr std::size_t SecretKeySize = 64;
inline constexpr std::size_t SignatureSize = 64;

using PublicKey = std::array<unsigned char, PublicKeySize>;
using SecretKey = std::array<unsigned char, SecretKeySize>;

struct KeyPair
{
    PublicKey publicKey{};
    SecretKey secretKey{};
};

inline constexpr std::string_view SecretKeyHeading = "VantorPoker update secret key 1";
inline constexpr std::string_view PublicKeyHeading = "VantorPoker update public key 1";

// Starts libsodium once; false when it cannot start (then nothing verifies).
bool initialise();

// A new random key pair.
KeyPair makeKeyPair();
// The public half of a secret key.
PublicKey publicKeyOf(const SecretKey& secretKey);

std::string formatSecretKeyFile(const SecretKey& secretKey);
std::string formatPublicKeyFile(const PublicKey& publicKey);
// The key of a key file's text; nothing when the heading or the key line is missing or the key is
// not hex of the right length. A secret key whose public half does not match its stored copy is
// refused too.
std::optional<SecretKey> parseSecretKeyFile(std::string_view text);
std::optional<PublicKey> parsePublicKeyFile(std::string_view text);

// Writes a secret key file readable by its owner only, in one step (never a half-written key).
bool writeSecretKeyFile(const std::filesystem::path& path, const SecretKey& secretKey);
std::optional<SecretKey> readSecretKeyFile(const std::filesystem::path& path);
bool writePublicKeyFile(const std::filesystem::path& path, const PublicKey& publicKey);
std::optional<PublicKey> readPublicKeyFile(const std::filesystem::path& path);

// A C++ header that builds the public key into a program as
// `inline constexpr std::array<unsigned char, 32> name{...}` in namespace vantor::builtin.
std::string formatPublicKeyHeader(const PublicKey& publicKey, std::string_view name);

// Lower-case hex of bytes, and bytes of hex (nothing when the text is not hex of size bytes).
std::string toHex(const unsigned char* bytes, std::size_t size);
bool fromHex(std::string_view hex, unsigned char* bytes, std::size_t size);

} // namespace vantor::signing
