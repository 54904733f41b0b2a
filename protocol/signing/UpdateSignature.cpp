/*
 * Signs published program files and checks them. signUpdate and verifyUpdate both build their
 * bytes through signedMessage, which joins the heading, version, size and BLAKE2b-512 hash, so the
 * signer and the checker sign identical text. The signature file carries the version, size and
 * Ed25519 signature as name=value lines, which parseSignatureFile reads back through field and
 * parseSize. The checks are layered: verifyOffer calls the version-matching verifyUpdate, which
 * calls the plain one, and each layer adds one condition.
 */
#include "protocol/signing/UpdateSignature.h"

#include "protocol/signing/SigningFiles.h"
#include "protocol/signing/VersionOrder.h"

#include <sodium.h>

#include <charconv>
#include <vector>

namespace vantor::signing {

namespace {

// This heading is part of every signed message, so changing it makes every existing signature
// fail.
constexpr std::string_view MessageHeading = "VantorPoker update 1\n";

// Starts at index 1 to skip the heading. The first matching line wins, so a repeated field keeps
// its first value, and "version=" yields an empty string.
std::optional<std::string> field(const std::vector<std::string>& lines, std::string_view name)
{
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=')
            return line.substr(name.size() + 1);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> parseSize(const std::string& text)
{
    std::uint64_t value = 0;
    // Twenty digits is the width of the largest uint64. from_chars still reports larger 20-digit
    // values as out of range, and a sign, blank or trailing text such as "12x" is refused.
    if (text.empty() || text.size() > 20) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

bool isPublishableVersion(std::string_view version)
{
    if (version.empty() || version.size() > MaxVersionLength) return false;
    // Blanks inside pass here, so "1 3" is publishable. Only verifyOffer, through isNewerVersion,
    // applies the stricter version-number rule.
    if (version.front() == ' ' || version.back() == ' ') return false;
    // Bytes above 0x7E fail too. Where char is signed they compare as negative and fail the first
    // test.
    for (const char c : version)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

std::string signedMessage(std::string_view version, std::span<const unsigned char> program)
{
    unsigned char hash[crypto_generichash_BYTES_MAX];
    // Unkeyed BLAKE2b with the 64-byte maximum output, which gives the 128 hex digits of the
    // blake2b-512 line.
    crypto_generichash(hash, sizeof hash, program.data(), program.size(), nullptr, 0);
    std::string message(MessageHeading);
    message += "version=";
    message += version;
    // Putting the size in the message ties the signature to one length as well as one hash.
    message += "\nsize=" + std::to_string(program.size());
    message += "\nblake2b-512=" + toHex(hash, sizeof hash) + "\n";
    return message;
}

std::optional<UpdateSignature> signUpdate(const SecretKey& secretKey, std::string_view version,
                                          std::span<const unsigned char> program)
{
    // An unpublishable version yields nothing before any hashing. initialise must succeed before
    // libsodium signs.
    if (!isPublishableVersion(version) || !initialise()) return std::nullopt;
    UpdateSignature signature;
    signature.version = std::string(version);
    signature.size = program.size();
    const std::string message = signedMessage(version, program);
    crypto_sign_detached(signature.signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         secretKey.data());
    return signature;
}

std::string formatSignatureFile(const UpdateSignature& signature)
{
    // Writes the same field names that parseSignatureFile looks up. The size is the program length
    // recorded by signUpdate.
    return std::string(SignatureHeading) + "\nversion=" + signature.version +
           "\nsize=" + std::to_string(signature.size) +
           "\ned25519=" + toHex(signature.signature.data(), signature.signature.size()) + "\n";
}

std::optional<UpdateSignature> parseSignatureFile(std::string_view text)
{
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty() || lines.front() != SignatureHeading) return std::nullopt;
    const auto version = field(lines, "version");
    const auto size = field(lines, "size");
    const auto hex = field(lines, "ed25519");
    // Checking the version here means verifyUpdate never builds a message from a version that
    // signUpdate would have refused.
    if (!version || !size || !hex || !isPublishableVersion(*version)) return std::nullopt;
    UpdateSignature signature;
    signature.version = *version;
    const auto bytes = parseSize(*size);
    if (!bytes) return std::nullopt;
    signature.size = *bytes;
    if (!fromHex(*hex, signature.signature.data(), signature.signature.size())) return std::nullopt;
    return signature;
}

std::string describe(UpdateCheck check)
{
    switch (check) {
    case UpdateCheck::Valid:
        return "the download is signed by the publisher";
    case UpdateCheck::EmptyProgram:
        return "the download is empty";
    case UpdateCheck::NoSignature:
        return "the download has no valid signature file";
    case UpdateCheck::VersionMismatch:
        return "the download is signed for another version";
    case UpdateCheck::NotNewer:
        return "the download is signed for a version that is not newer than the installed one";
    case UpdateCheck::SizeMismatch:
        return "the download is not as long as the signed file";
    case UpdateCheck::BadSignature:
        return "the signature does not match the download";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer;
    // the text is then empty.
    return {};
}

VerifiedUpdate verifyUpdate(const PublicKey& publicKey, std::span<const unsigned char> program,
                            std::string_view signatureFile)
{
    // The cheap checks run first. A size mismatch returns before hashing: if the signed size is
    // 1000 and the download is 999 bytes, the result is SizeMismatch.
    if (program.empty()) return {UpdateCheck::EmptyProgram, {}};
    const auto signature = parseSignatureFile(signatureFile);
    if (!signature || !initialise()) return {UpdateCheck::NoSignature, {}};
    if (signature->size != program.size()) return {UpdateCheck::SizeMismatch, {}};
    // The message is rebuilt from the signed version and the downloaded bytes, so a single changed
    // byte alters the hash and verification fails.
    const std::string message = signedMessage(signature->version, program);
    if (crypto_sign_verify_detached(signature->signature.data(),
                                    reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                    publicKey.data()) != 0)
        return {UpdateCheck::BadSignature, {}};
    return {UpdateCheck::Valid, signature->version};
}

UpdateCheck verifyUpdate(const PublicKey& publicKey, std::string_view expectedVersion,
                         std::span<const unsigned char> program, std::string_view signatureFile)
{
    if (program.empty()) return UpdateCheck::EmptyProgram;
    const auto signature = parseSignatureFile(signatureFile);
    // A file that does not parse passes this test and becomes NoSignature in the call below. A
    // parsed file signed for "1.2" when "1.3" is expected returns VersionMismatch before any
    // signature check.
    if (signature && signature->version != expectedVersion) return UpdateCheck::VersionMismatch;
    return verifyUpdate(publicKey, program, signatureFile).check;
}

UpdateCheck verifyOffer(const PublicKey& publicKey, std::string_view expectedVersion,
                        std::string_view installedVersion, std::span<const unsigned char> program,
                        std::string_view signatureFile)
{
    const UpdateCheck check = verifyUpdate(publicKey, expectedVersion, program, signatureFile);
    if (check != UpdateCheck::Valid) return check;
    // Here expectedVersion equals the signed version. "1.10" over an installed "1.9" is Valid,
    // while "1.3" over "1.3" is NotNewer.
    return isNewerVersion(expectedVersion, installedVersion) ? UpdateCheck::Valid : UpdateCheck::NotNewer;
}

} // namespace vantor::signing
