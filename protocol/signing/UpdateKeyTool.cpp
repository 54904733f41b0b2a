// The build's update key tool.
//   UpdateKeyTool ensure KEYFILE PUBFILE HEADER
//       Makes an Ed25519 key pair into KEYFILE (readable by its owner only) unless the file exists,
//       then writes its public key to PUBFILE and, as a C++ header, to HEADER. Files whose content
//       would not change are left alone, so running it on every build rebuilds nothing. An existing
//       KEYFILE that is not a valid key is never replaced: the tool stops with a message.
//   UpdateKeyTool sign KEYFILE PROGRAM VERSION SIGFILE
//       Signs PROGRAM as VERSION with the secret key and writes the signature file SIGFILE.
#include "protocol/signing/SigningFiles.h"
#include "protocol/signing/SigningKeys.h"
#include "protocol/signing/UpdateSignature.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantor::signing;

int fail(const std::string& message)
{
    std::fprintf(stderr, "UpdateKeyTool: %s\n", message.c_str());
    return 1;
}

// Writes a file unless it already holds exactly this content.
bool writeIfChanged(const fs::path& path, const std::string& content, mode_t mode)
{
    const auto current = readSmallFile(path);
    if (current && *current == content) return true;
    return replaceFile(path, content, mode);
}

int ensure(const fs::path& keyFile, const fs::path& publicFile, const fs::path& header)
{
    std::error_code error;
    if (!fs::exists(keyFile, error)) {
        if (!keyFile.parent_path().empty()) fs::create_directories(keyFile.parent_path(), error);
        const KeyPair pair = makeKeyPair();
        if (!writeSecretKeyFile(keyFile, pair.secretKey)) return fail("cannot write " + keyFile.string());
        std::printf("UpdateKeyTool: made a new update key pair in %s\n", keyFile.c_str());
    }
    const auto secret = readSecretKeyFile(keyFile);
    if (!secret) return fail(keyFile.string() + " is not an update secret key file; it was left as it is");
    const PublicKey publicKey = publicKeyOf(*secret);
    if (!publicFile.parent_path().empty()) fs::create_directories(publicFile.parent_path(), error);
    if (!header.parent_path().empty()) fs::create_directories(header.parent_path(), error);
    if (!writeIfChanged(publicFile, formatPublicKeyFile(publicKey), 0644))
        return fail("cannot write " + publicFile.string());
    if (!writeIfChanged(header, formatPublicKeyHeader(publicKey, "UpdatePublicKey"), 0644))
        return fail("cannot write " + header.string());
    return 0;
}

int sign(const fs::path& keyFile, const fs::path& program, const std::string& version,
         const fs::path& signatureFile)
{
    const auto secret = readSecretKeyFile(keyFile);
    if (!secret) return fail(keyFile.string() + " is not an update secret key file");
    std::ifstream in(program, std::ios::binary);
    if (!in) return fail("cannot read " + program.string());
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.empty()) return fail(program.string() + " is empty");
    const auto signature = signUpdate(*secret, version, bytes);
    if (!signature) return fail("\"" + version + "\" cannot be published as a version");
    if (!replaceFile(signatureFile, formatSignatureFile(*signature), 0644))
        return fail("cannot write " + signatureFile.string());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && !std::strcmp(argv[1], "ensure")) return ensure(argv[2], argv[3], argv[4]);
    if (argc == 6 && !std::strcmp(argv[1], "sign")) return sign(argv[2], argv[3], argv[4], argv[5]);
    std::fprintf(stderr, "usage: UpdateKeyTool ensure KEYFILE PUBFILE HEADER\n"
                         "       UpdateKeyTool sign KEYFILE PROGRAM VERSION SIGFILE\n");
    return 2;
}
