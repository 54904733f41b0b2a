#include "protocol/signing/SigningKeys.h"

#include "protocol/signing/SigningFiles.h"

#include <sodium.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace vantor::signing {

namespace {

// The value of the line "name=value" among the text's lines, when the first line is heading.
std::optional<std::string> keyLine(std::string_view text, std::string_view heading, std::string_view name)
{
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty() || lines.front() != heading) return std::nullopt;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=')
            return line.substr(name.size() + 1);
    }
    return std::nullopt;
}

} // namespace

bool initialise()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = sodium_init() >= 0; });
    return started;
}

KeyPair makeKeyPair()
{
    KeyPair pair;
    if (!initialise() || crypto_sign_keypair(pair.publicKey.data(), pair.secretKey.data()) != 0)
        throw std::runtime_error("libsodium cannot make a key pair");
    return pair;
}

PublicKey publicKeyOf(const SecretKey& secretKey)
{
    PublicKey publicKey{};
    crypto_sign_ed25519_sk_to_pk(publicKey.data(), secretKey.data());
    return publicKey;
}

std::string toHex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

bool fromHex(std::string_view hex, unsigned char* bytes, std::size_t size)
{
    if (hex.size() != size * 2) return false;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

std::string formatSecretKeyFile(const SecretKey& secretKey)
{
    return std::string(SecretKeyHeading) + "\n" +
           "ed25519-secret=" + toHex(secretKey.data(), secretKey.size()) + "\n";
}

std::string formatPublicKeyFile(const PublicKey& publicKey)
{
    return std::string(PublicKeyHeading) + "\n" +
           "ed25519-public=" + toHex(publicKey.data(), publicKey.size()) + "\n";
}

std::optional<SecretKey> parseSecretKeyFile(std::string_view text)
{
    const auto hex = keyLine(text, SecretKeyHeading, "ed25519-secret");
    SecretKey key{};
    if (!hex || !fromHex(*hex, key.data(), key.size())) return std::nullopt;
    // An Ed25519 secret key holds its seed and then its public key; the seed decides both.
    unsigned char seed[crypto_sign_SEEDBYTES];
    crypto_sign_ed25519_sk_to_seed(seed, key.data());
    PublicKey derived{};
    SecretKey again{};
    crypto_sign_seed_keypair(derived.data(), again.data(), seed);
    sodium_memzero(seed, sizeof seed);
    const bool consistent = sodium_memcmp(again.data(), key.data(), key.size()) == 0;
    sodium_memzero(again.data(), again.size());
    if (!consistent) return std::nullopt;
    return key;
}

std::optional<PublicKey> parsePublicKeyFile(std::string_view text)
{
    const auto hex = keyLine(text, PublicKeyHeading, "ed25519-public");
    PublicKey key{};
    if (!hex || !fromHex(*hex, key.data(), key.size())) return std::nullopt;
    return key;
}

bool writeSecretKeyFile(const std::filesystem::path& path, const SecretKey& secretKey)
{
    std::string text = formatSecretKeyFile(secretKey);
    const bool written = replaceFile(path, text, 0600);
    sodium_memzero(text.data(), text.size());
    return written;
}

std::optional<SecretKey> readSecretKeyFile(const std::filesystem::path& path)
{
    auto text = readSmallFile(path);
    if (!text) return std::nullopt;
    auto key = parseSecretKeyFile(*text);
    sodium_memzero(text->data(), text->size());
    return key;
}

bool writePublicKeyFile(const std::filesystem::path& path, const PublicKey& publicKey)
{
    return replaceFile(path, formatPublicKeyFile(publicKey), 0644);
}

std::optional<PublicKey> readPublicKeyFile(const std::filesystem::path& path)
{
    const auto text = readSmallFile(path);
    return text ? parsePublicKeyFile(*text) : std::nullopt;
}

std::string formatPublicKeyHeader(const PublicKey& publicKey, std::string_view name)
{
    std::string header =
        "// The public key that update files must be signed with. Made by the build from its key\n"
        "// file; do not edit.\n"
        "#pragma once\n\n#include <array>\n\nnamespace vantor::builtin {\n\n"
        "inline constexpr std::array<unsigned char, 32> ";
    header += name;
    header += "{";
    char byte[8];
    for (std::size_t i = 0; i < publicKey.size(); ++i) {
        std::snprintf(byte, sizeof byte, "0x%02x", publicKey[i]);
        if (i % 8 == 0) header += "\n    ";
        header += byte;
        if (i + 1 < publicKey.size()) header += i % 8 == 7 ? "," : ", ";
    }
    header += "};\n\n} // namespace vantor::builtin\n";
    return header;
}

} // namespace vantor::signing
