/*
 * Signs and publishes player-program updates, and provides the keygen and publish commands.
 * runPublish parses its options, loads the secret key, reads the build through readWholeFile and
 * hands the bytes to publishUpdate, which checks the version, signs, and writes the three update
 * files through signing::replaceFile. runKeygen makes a fresh key pair and writes both key files.
 * Both commands start libsodium through signing::initialise before any key is made or read. They
 * return 2 for bad arguments and 1 for any other failure, with the reason written to err.
 */
#include "maker/PublishUpdate.h"

#include "protocol/signing/SigningFiles.h"
#include "protocol/signing/UpdateSignature.h"
#include "protocol/signing/VersionOrder.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <system_error>

namespace vantor::maker {

namespace fs = std::filesystem;

namespace {

// The publisher reads program files up to this size; a player program is a few tens of MB.
constexpr std::uintmax_t MaxProgramSize = 512ull * 1024 * 1024;

// Fails, with a message in error, for a path whose size cannot be read, one that is not a regular
// file, one over MaxProgramSize, or one whose reading stops before its end; content is not to be
// used after a failure.
bool readWholeFile(const fs::path& path, std::string& content, std::string& error)
{
    std::error_code code;
    const auto size = fs::file_size(path, code);
    // The size is asked for first, so a missing path fails there with the same "not a file"
    // message as a folder.
    if (code || !fs::is_regular_file(path, code)) {
        error = "cannot read " + path.string() + ": not a file";
        return false;
    }
    if (size > MaxProgramSize) {
        error = path.string() + " is larger than 512 MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // Reading to the end sets eof together with failbit, so reaching eof counts as success; a
    // stream that stops early without eof is a read error.
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool publishUpdate(const fs::path& updateFolder, const signing::SecretKey& secretKey,
                   std::string_view version, std::string_view program, std::string& error)
{
    // The version is checked before anything is signed or written, so a bad version leaves the
    // update folder untouched.
    if (!signing::isPublishedVersion(version)) {
        error =
            "the version must be numbers joined by dots, starting with \"1\", at most 64 characters (such "
            "as 1.3 or 1.10.2; the player program takes no other), not \"" +
            std::string(version) + "\"";
        return false;
    }
    if (program.empty()) {
        error = "the program file is empty";
        return false;
    }
    // The string's bytes are viewed as unsigned bytes in place for the signer.
    const auto bytes = std::span(reinterpret_cast<const unsigned char*>(program.data()), program.size());
    const auto signature = signing::signUpdate(secretKey, version, bytes);
    if (!signature) {
        error = "cannot sign the program";
        return false;
    }
    std::error_code code;
    // create_directories also succeeds when the folder already exists, so publishing again into
    // the same folder works.
    fs::create_directories(updateFolder / "download", code);
    if (code) {
        error = "cannot make " + (updateFolder / "download").string() + ": " + code.message();
        return false;
    }
    const fs::path programFile = updateFolder / "download" / "VantorPoker";
    const fs::path signatureFile = updateFolder / "download" / "VantorPoker.sig";
    const fs::path versionFile = updateFolder / "Update-1.txt";
    if (!signing::replaceFile(programFile, program, 0644)) {
        error = "cannot write " + programFile.string();
        return false;
    }
    if (!signing::replaceFile(signatureFile, signing::formatSignatureFile(*signature), 0644)) {
        error = "cannot write " + signatureFile.string();
        return false;
    }
    // The version text ends with CR LF, so "1.3" is written as the five bytes "1.3\r\n".
    if (!signing::replaceFile(versionFile, std::string(version) + "\r\n", 0644)) {
        error = "cannot write " + versionFile.string();
        return false;
    }
    return true;
}

int runKeygen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // arguments[0] is the command word, so one or two paths follow; "keygen maker.key" writes its
    // public key to "maker.key.pub".
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << "error: keygen takes KEYFILE [PUBFILE]\n(see VantorMaker --help)\n";
        return 2;
    }
    const fs::path keyFile = arguments[1];
    const fs::path publicFile =
        arguments.size() == 3 ? fs::path(arguments[2]) : fs::path(arguments[1] + ".pub");
    std::error_code code;
    // An existing key file ends the command before libsodium starts or any key is made.
    if (fs::exists(keyFile, code)) {
        err << "error: " << keyFile.string() << " exists; a key file is never replaced\n";
        return 1;
    }
    if (!signing::initialise()) {
        err << "error: libsodium cannot start\n";
        return 1;
    }
    const signing::KeyPair pair = signing::makeKeyPair();
    if (!signing::writeSecretKeyFile(keyFile, pair.secretKey)) {
        err << "error: cannot write " << keyFile.string() << "\n";
        return 1;
    }
    if (!signing::writePublicKeyFile(publicFile, pair.publicKey)) {
        err << "error: cannot write " << publicFile.string() << "\n";
        return 1;
    }
    out << "secret key " << keyFile.string() << " (keep it with the publisher), public key "
        << publicFile.string() << "\n";
    return 0;
}

int runPublish(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::string data;
    std::string key;
    std::vector<std::string> rest;
    // Options and positionals may come in any order: "publish build 1.3 --key k --data d" gives
    // data d, key k and rest {build, 1.3}, and a repeated option keeps its last value. An argument
    // starting with "--" that is neither option is refused, while "-x" counts as a positional.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--data" || argument == "--key") {
            if (i + 1 >= arguments.size()) {
                err << "error: " << argument << " needs a value\n(see VantorMaker --help)\n";
                return 2;
            }
            (argument == "--data" ? data : key) = arguments[++i];
        } else if (argument.rfind("--", 0) == 0) {
            err << "error: unknown option " << argument << "\n(see VantorMaker --help)\n";
            return 2;
        } else {
            rest.push_back(argument);
        }
    }
    // rest[0] is the build file and rest[1] the version string, which publishUpdate checks later.
    if (data.empty() || key.empty() || rest.size() != 2) {
        err << "error: publish takes --data DIR --key KEYFILE BUILD VERSION\n(see VantorMaker --help)\n";
        return 2;
    }
    if (!signing::initialise()) {
        err << "error: libsodium cannot start\n";
        return 1;
    }
    // The key file is read only after libsodium has started, and before the build file is read.
    const auto secret = signing::readSecretKeyFile(key);
    if (!secret) {
        err << "error: " << key << " is not a publisher secret key file\n";
        return 1;
    }
    std::string program;
    std::string error;
    // Both steps write their reason into the same error string, and publishUpdate runs only when
    // the read succeeded.
    if (!readWholeFile(rest[0], program, error) ||
        !publishUpdate(fs::path(data) / "update", *secret, rest[1], program, error)) {
        err << "error: " << error << "\n";
        return 1;
    }
    out << "published " << rest[0] << " as version " << rest[1] << " in "
        << (fs::path(data) / "update").string() << "\n";
    return 0;
}

} // namespace vantor::maker
