#include "lobby/PasswordFile.h"

#include "platform/TextFile.h"

#include <sodium.h>

#include <filesystem>
#include <stdexcept>

namespace vantor {

namespace {

constexpr std::string_view HashPrefix = "$argon2";
// Argon2id with 2 passes over 19 MiB: the widely recommended minimum for password storage, and
// quick enough for the lobby's check on every change of its password box. matches() reads the
// cost from the stored line, so lines written with other costs stay valid.
constexpr unsigned long long HashPasses = 2;
constexpr std::size_t HashMemory = 19u * 1024u * 1024u;

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot start");
}

} // namespace

std::string PasswordFile::storedLine() const
{
    const auto path = m_folder.resolve(std::string(FileName));
    return path.empty() ? std::string() : textfile::readFirstLine(path);
}

std::string PasswordFile::write(std::string_view password) const
{
    const std::string line = hash(password);
    const auto path = m_folder.resolve(std::string(FileName));
    if (path.empty()) return {};
    // Write beside the file and rename over it, so a failed write never leaves half a file.
    auto temporary = path;
    temporary += ".new";
    if (!textfile::writeLines(temporary, {line}, true)) return {};
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return {};
    }
    return line;
}

std::string PasswordFile::hash(std::string_view password)
{
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), HashPasses, HashMemory) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool PasswordFile::isHash(std::string_view storedLine)
{
    return storedLine.substr(0, HashPrefix.size()) == HashPrefix;
}

bool PasswordFile::matches(std::string_view storedLine, std::string_view typed)
{
    if (!isHash(storedLine)) return storedLine == typed;
    initSodium();
    const std::string line(storedLine); // crypto_pwhash_str_verify wants a terminated string
    return crypto_pwhash_str_verify(line.c_str(), typed.data(), typed.size()) == 0;
}

} // namespace vantor
