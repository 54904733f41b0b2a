#pragma once

#include "platform/ProgramFolder.h"

#include <string>
#include <string_view>

namespace vantor {

// The login password file "VantorLOC.pass" in the program folder: one line ended by CR LF,
// always written as the whole file and readable by its owner only. The line is the password's
// salted hash (a libsodium Argon2id string, "$argon2id$..."), never the password itself, so the
// file gives nobody the password. The in-memory login password of the lobby is this stored
// line; a typed password is checked against it with matches().
//
// The rules of the password stay those of the text it replaces: every text, the empty text
// included, is a valid password, and the comparison is exact (case-sensitive). A missing file
// stores the empty line, which only the empty text matches. A line that is not a hash (a file
// from an older program that held the password in the clear) is compared as text.
class PasswordFile
{
public:
    static constexpr std::string_view FileName = "VantorLOC.pass";

    explicit PasswordFile(const ProgramFolder& folder) : m_folder(folder) {}

    // The stored line; empty when the file is missing.
    std::string storedLine() const;
    // Replaces the file with the hash of password. Returns the new stored line, or empty text
    // when the file could not be written (the old file then stays as it was).
    std::string write(std::string_view password) const;

    // The line to store for a password (a fresh salt every time).
    static std::string hash(std::string_view password);
    // True when typed is the password that storedLine was made from.
    static bool matches(std::string_view storedLine, std::string_view typed);
    // True when storedLine is a hash (and not a password kept in the clear).
    static bool isHash(std::string_view storedLine);

private:
    const ProgramFolder& m_folder;
};

} // namespace vantor
